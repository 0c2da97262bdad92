// How animation events reach game code: a component either implements IAnimationEventReceiver, or registers its
// methods by name with AnimationEventRegistry. An event calls the method of that name on every component of the
// animator's object.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/AnimationEventReceiver.h"
#include "platform/render/AnimatorController.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::render {

class AnimationEventRegistry {
public:
    using Handler = std::function<bool(Component&, const AnimationEvent&)>;

    // Registers `method` of T under `name`. Usable at static-init time:
    //   static const bool registered = AnimationEventRegistry::Register<Chest>("OnOpened", &Chest::OnOpened);
    template <typename T> static bool Register(std::string name, void (T::*method)()) {
        return Add(std::move(name), [method](Component& c, const AnimationEvent&) { return Call<T>(c, method); });
    }
    template <typename T> static bool Register(std::string name, void (T::*method)(const AnimationEvent&)) {
        return Add(std::move(name), [method](Component& c, const AnimationEvent& e) { return Call<T>(c, method, e); });
    }
    template <typename T> static bool Register(std::string name, void (T::*method)(int)) {
        return Add(std::move(name),
                   [method](Component& c, const AnimationEvent& e) { return Call<T>(c, method, e.intParameter); });
    }
    template <typename T> static bool Register(std::string name, void (T::*method)(float)) {
        return Add(std::move(name),
                   [method](Component& c, const AnimationEvent& e) { return Call<T>(c, method, e.floatParameter); });
    }
    template <typename T> static bool Register(std::string name, void (T::*method)(const std::string&)) {
        return Add(std::move(name),
                   [method](Component& c, const AnimationEvent& e) { return Call<T>(c, method, e.stringParameter); });
    }

    // Calls the event on one component; true if something handled it.
    static bool Dispatch(Component& component, const AnimationEvent& e);

private:
    static bool Add(std::string name, Handler handler) {
        Handlers()[std::move(name)].push_back(std::move(handler));
        return true;
    }
    template <typename T, typename M, typename... A> static bool Call(Component& c, M method, A&&... args) {
        T* target = dynamic_cast<T*>(&c);
        if (!target) return false;
        (target->*method)(std::forward<A>(args)...);
        return true;
    }
    static std::unordered_map<std::string, std::vector<Handler>>& Handlers() {
        static std::unordered_map<std::string, std::vector<Handler>> handlers;
        return handlers;
    }
};

} // namespace platform::render

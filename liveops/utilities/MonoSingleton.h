// A scene component of which one instance lives for the whole session: the first one created moves to the scene
// root and survives scene loads; any later one destroys itself.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Find.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/Transform.h"
#include "platform/di/TypeName.h"
#include "platform/log/Log.h"
#include "platform/text/Format.h"

namespace liveops {

template <typename T> class MonoSingleton : public platform::Component, private platform::SingleInstance<T> {
    using Current = platform::SingleInstance<T>;

public:
    // The shared instance; nothing (with a warning) before one has been set up.
    static T* Instance() {
        T* instance = Current::Instance();
        if (!instance)
            platform::Log::Warning("MonoSingleton: the instance of " + platform::di::TypeName<T>() +
                                   " is read before its set-up ran.");
        return instance;
    }
    static void ResetInstance() { Current::ForgetInstance(); }

protected:
    void Awake() override {
        if (auto* t = transform()) t->SetParent(nullptr);
        if (Current::Instance() || platform::FindObjectsOfType<T>(true).size() > 1) {
            platform::Log::Warning(
                platform::Format("Please make sure there is only one {0} in the scene.", platform::di::TypeName<T>()));
            platform::Object::Destroy(gameObject());
            return;
        }
        Current::BecomeInstance(static_cast<T*>(this));
        platform::Object::DontDestroyOnLoad(gameObject());
    }
};

} // namespace liveops

// Process-wide registries of things others look up by predicate, one per T, in registration order. Entries that are
// scene objects are held by handle: a destroyed one is never handed out. Searches run on a snapshot under a
// recursive lock, so a predicate may register or unregister.
#pragma once

#include "foundation/Essentials.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <optional>
#include <type_traits>
#include <vector>

namespace Kettlevane::Essentials {

template <typename T> class FindableService {
public:
    using Predicate = std::function<bool(T*)>;

    static void Register(T* findable) {
        if (!findable) return;
        std::lock_guard lock(_lock);
        if (std::none_of(_findables.begin(), _findables.end(),
                         [findable](const Entry& e) { return e.item == findable; }))
            _findables.push_back(Entry::Of(findable));
    }
    static void Unregister(T* findable) {
        if (!findable) return;
        std::lock_guard lock(_lock);
        std::erase_if(_findables, [findable](const Entry& e) { return e.item == findable; });
    }

    static T* TryFind() {
        return TryFind([](T*) { return true; });
    }
    // Null for an absent predicate or when nothing matches.
    static T* TryFind(const Predicate& predicate) {
        if (!predicate) return nullptr;
        std::lock_guard lock(_lock);
        for (T* item : Live())
            if (predicate(item)) return item;
        return nullptr;
    }
    // Every match in registration order; no value for an absent predicate.
    static std::optional<std::vector<T*>> TryFindAll(const Predicate& predicate) {
        if (!predicate) return std::nullopt;
        std::lock_guard lock(_lock);
        std::vector<T*> found;
        for (T* item : Live())
            if (predicate(item)) found.push_back(item);
        return found;
    }

    static std::size_t Count() {
        std::lock_guard lock(_lock);
        return Live().size();
    }
    static void Reset() {
        std::lock_guard lock(_lock);
        _findables.clear();
    }

private:
    struct Entry {
        T* item = nullptr;
        platform::Handle<platform::Object> object;
        bool isObject = false;
        static Entry Of(T* item) {
            platform::Object* object = nullptr;
            if constexpr (std::is_base_of_v<platform::Object, T>)
                object = item;
            else if constexpr (std::is_polymorphic_v<T>)
                object = dynamic_cast<platform::Object*>(item);
            return {item, platform::Handle<platform::Object>(object), object != nullptr};
        }
        bool Alive() const { return !isObject || object.Alive(); }
    };

    // The entries still alive, as a snapshot; the destroyed ones leave the registry.
    static std::vector<T*> Live() {
        std::erase_if(_findables, [](const Entry& e) { return !e.Alive(); });
        std::vector<T*> live;
        for (const auto& e : _findables)
            live.push_back(e.item);
        return live;
    }

    static inline std::recursive_mutex _lock;
    static inline std::vector<Entry> _findables;
};

// Mixed into a findable type: registering and unregistering go to FindableService<T>.
template <typename T> class IFindable {
public:
    virtual ~IFindable() = default;
    void Register(T* obj) { FindableService<T>::Register(obj); }
    void Unregister(T* obj) { FindableService<T>::Unregister(obj); }
};

} // namespace Kettlevane::Essentials

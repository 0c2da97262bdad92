// Process-wide pools of reusable scene components of type T, one first-in first-out queue per pool id, with one
// surviving holder object ("Pool=>" + T's full name) under which resting items wait inactive. An instance carries
// nothing: derived types only name the pool of one T.
#pragma once

#include "foundation/locator/TypeName.h"
#include "foundation/pooling/IPoolable.h"
#include "foundation/session/ExecutionCallbackObserver.h"
#include "platform/core/Application.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace Kettlevane::Essentials {

template <typename T> class Pool {
    static_assert(std::is_base_of_v<platform::Component, T> && std::is_base_of_v<IPoolable, T>,
                  "pooled items are components that implement IPoolable");

public:
    using CreateFunc = std::function<T*(platform::Transform* parent)>;

    virtual ~Pool() = default;

    // A resting item of pool `id` moved under `parent` and activated, or else a copy of `templ` under `parent`
    // (surviving scene loads when there is no parent).
    static T* Get(const std::string& id, const T* templ, platform::Transform* parent = nullptr) {
        return Get(id, parent, [templ, parent]() -> T* {
            T* made = platform::Instantiate(templ, parent);
            if (made && !parent) platform::Object::DontDestroyOnLoad(made->gameObject());
            return made;
        });
    }
    // As above; a new item is made by createFunc(parent).
    static T* Get(const std::string& id, const CreateFunc& createFunc, platform::Transform* parent) {
        return Get(id, parent, [&createFunc, parent]() -> T* { return createFunc ? createFunc(parent) : nullptr; });
    }

    // Parks the item under the holder, inactive, and queues it under its pool id (none: parked for good). Ignored
    // while quitting, for absent or destroyed items and for items already resting.
    static void Despawn(T* item) {
        if (!platform::Application::isPlaying() || ExecutionCallbackObserver::IsQuitting) return;
        if (!item || item->IsDestroyed() || item->IsInPool()) return;
        item->SetIsInPool(true);
        auto* transform = item->transform();
        transform->SetParent(Holder(), true);
        item->gameObject()->SetActive(false);
        transform->SetLocalScale({1, 1, 1});
        transform->SetRotation(platform::Quaternion::Identity());
        item->OnDespawned();
        if (item->PoolId().empty()) return;
        std::lock_guard lock(_lock);
        _queues[item->PoolId()].push_back(platform::Handle<T>(item));
    }

    // Forgets every pool and the holder; resting items and the old holder stay where they are.
    static void Reset() {
        std::lock_guard lock(_lock);
        _queues.clear();
        _parent.Reset();
    }

    // The holder, made when missing.
    static platform::Transform* Holder() {
        if (auto* holder = _parent.Get()) return holder;
        std::lock_guard lock(_lock);
        if (auto* holder = _parent.Get()) return holder;
        auto* object = platform::SceneObject::Create("Pool=>" + QualifiedTypeName(typeid(T)));
        platform::Object::DontDestroyOnLoad(object);
        _parent = platform::Handle<platform::Transform>(object->transform());
        return object->transform();
    }

private:
    template <typename Make> static T* Get(const std::string& id, platform::Transform* parent, Make make) {
        T* item = Take(id);
        if (!item) {
            item = make();
            if (!item) return nullptr;
            item->SetPoolId(id);
        } else {
            item->transform()->SetParent(parent, true);
            item->gameObject()->SetActive(true);
        }
        item->SetIsInPool(false);
        item->OnSpawned();
        Holder();
        return item;
    }

    // The head of the queue; a destroyed head is dropped and nothing is handed out from this call's queue.
    static T* Take(const std::string& id) {
        std::lock_guard lock(_lock);
        auto found = _queues.find(id);
        if (found == _queues.end() || found->second.empty()) return nullptr;
        platform::Handle<T> head = found->second.front();
        found->second.pop_front();
        return head.Get();
    }

    static inline std::recursive_mutex _lock;
    static inline std::map<std::string, std::deque<platform::Handle<T>>> _queues;
    static inline platform::Handle<platform::Transform> _parent;
};

} // namespace Kettlevane::Essentials

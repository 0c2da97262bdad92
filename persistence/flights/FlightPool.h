// Pools of the reusable flight visuals (couriers, burst items, count texts), one first-in first-out queue per pool
// id. Resting items wait inactive under one holder object "Pool=>" + id that survives scene loads.
#pragma once

#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace persistence {

// T is a component with PoolId/SetPoolId, IsInPool/SetIsInPool, OnSpawned and OnDespawned.
template <typename T> class FlightPool {
public:
    using Create = std::function<T*(platform::Transform* parent)>;

    // A resting item of `id` moved under `parent` and activated, else a new one from `create`.
    static T* Get(const std::string& id, platform::Transform* parent, const Create& create) {
        T* item = Take(id);
        if (item) {
            item->transform()->SetParent(parent, true);
            item->gameObject()->SetActive(true);
        } else {
            item = create ? create(parent) : nullptr;
            if (!item) return nullptr;
            item->SetPoolId(id);
        }
        item->SetIsInPool(false);
        item->OnSpawned();
        return item;
    }
    // As above, a new item being a copy of `templ`.
    static T* Get(const std::string& id, const T* templ, platform::Transform* parent) {
        return Get(id, parent,
                   [templ](platform::Transform* p) -> T* { return templ ? platform::Instantiate(templ, p) : nullptr; });
    }

    // Parks the item inactive under the holder; absent, destroyed or resting items are ignored.
    static void Despawn(T* item) {
        if (!item || item->IsDestroyed() || item->IsInPool()) return;
        item->SetIsInPool(true);
        item->transform()->SetParent(Holder(item->PoolId()), true);
        item->gameObject()->SetActive(false);
        item->transform()->SetLocalScale({1, 1, 1});
        item->transform()->SetRotation(platform::Quaternion::Identity());
        item->OnDespawned();
        Queues()[item->PoolId()].push_back(platform::Handle<T>(item));
    }

    static std::size_t RestingCount(const std::string& id) {
        auto it = Queues().find(id);
        return it == Queues().end() ? 0 : it->second.size();
    }
    static void Reset() {
        Queues().clear();
        Holders().clear();
    }

private:
    static std::map<std::string, std::deque<platform::Handle<T>>>& Queues() {
        static std::map<std::string, std::deque<platform::Handle<T>>> queues;
        return queues;
    }
    static std::map<std::string, platform::Handle<platform::Transform>>& Holders() {
        static std::map<std::string, platform::Handle<platform::Transform>> holders;
        return holders;
    }
    static platform::Transform* Holder(const std::string& id) {
        auto& holder = Holders()[id];
        if (auto* t = holder.Get()) return t;
        auto* object = platform::SceneObject::Create("Pool=>" + id);
        platform::Object::DontDestroyOnLoad(object);
        holder = platform::Handle<platform::Transform>(object->transform());
        return object->transform();
    }
    // The first resting item still alive.
    static T* Take(const std::string& id) {
        auto& queue = Queues()[id];
        while (!queue.empty()) {
            T* item = queue.front().Get();
            queue.pop_front();
            if (item) return item;
        }
        return nullptr;
    }
};

} // namespace persistence

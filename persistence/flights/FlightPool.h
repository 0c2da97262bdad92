// The pools of the reusable flight visuals (couriers, burst items, count texts): the process-wide pools of the
// foundation, one queue per pool id, with a count of the resting items for tests and diagnostics.
#pragma once

#include "foundation/pooling/Pool.h"
#include "platform/core/SceneObject.h"

#include <functional>
#include <string>

namespace persistence {

template <typename T> class FlightPool {
public:
    using Create = std::function<T*(platform::Transform* parent)>;

    static T* Get(const std::string& id, platform::Transform* parent, const Create& create) {
        return Kettlevane::Essentials::Pool<T>::Get(id, create, parent);
    }
    static T* Get(const std::string& id, const T* templ, platform::Transform* parent) {
        if (!templ) return nullptr;
        return Kettlevane::Essentials::Pool<T>::Get(id, templ, parent);
    }
    static void Despawn(T* item) { Kettlevane::Essentials::Pool<T>::Despawn(item); }

    // Items of `id` resting under the pool's holder.
    static std::size_t RestingCount(const std::string& id) {
        std::size_t n = 0;
        for (platform::Transform* child : Kettlevane::Essentials::Pool<T>::Holder()->children())
            if (T* item = child->gameObject()->template GetComponent<T>();
                item && item->IsInPool() && item->PoolId() == id)
                ++n;
        return n;
    }
    static void Reset() { Kettlevane::Essentials::Pool<T>::Reset(); }
};

} // namespace persistence

// Process-wide registry of services keyed by the type the caller names, for static helpers that cannot be injected.
// One recursive lock guards every access: a missing service is reported while the lock is held, and the report
// itself looks the exception bridge up here on the same thread.
#pragma once

#include "foundation/Essentials.h"
#include "foundation/locator/TypeName.h"
#include "platform/core/Exceptions.h"

#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace Kettlevane::Essentials {

class ServiceLocator {
public:
    // Adds `service` under T. Raises ArgumentNullException for null; a second registration of T is reported and
    // raised as InvalidOperationException, and the first entry stays.
    template <typename T> static void Register(std::shared_ptr<T> service) {
        RequireService(service != nullptr);
        std::lock_guard lock(mutex_);
        auto [it, added] = services_.try_emplace(std::type_index(typeid(T)), std::move(service));
        if (!added) RaiseAlreadyRegistered(ShortTypeName<T>());
    }

    // Stores `service` under T, overwriting any earlier entry. Raises ArgumentNullException for null.
    template <typename T> static void RegisterOrReplace(std::shared_ptr<T> service) {
        RequireService(service != nullptr);
        std::lock_guard lock(mutex_);
        services_[std::type_index(typeid(T))] = std::move(service);
    }

    // The entry of T exactly as registered; a missing T is reported and gives null.
    template <typename T> static std::shared_ptr<T> Get() {
        std::lock_guard lock(mutex_);
        auto it = services_.find(std::type_index(typeid(T)));
        if (it != services_.end()) return std::static_pointer_cast<T>(it->second);
        ReportNotRegistered(ShortTypeName<T>());
        return nullptr;
    }

    // True and the entry when T is registered; false and null otherwise. Reports nothing.
    template <typename T> static bool TryGet(std::shared_ptr<T>& service) {
        std::lock_guard lock(mutex_);
        auto it = services_.find(std::type_index(typeid(T)));
        service = it != services_.end() ? std::static_pointer_cast<T>(it->second) : nullptr;
        return service != nullptr;
    }

    template <typename T> static bool IsRegistered() {
        std::lock_guard lock(mutex_);
        return services_.count(std::type_index(typeid(T))) != 0;
    }

    template <typename T> static bool Unregister() {
        std::lock_guard lock(mutex_);
        return services_.erase(std::type_index(typeid(T))) != 0;
    }

    static void Clear();
    static void Reset() { Clear(); }

private:
    static void RequireService(bool present);
    [[noreturn]] static void RaiseAlreadyRegistered(const std::string& shortName);
    static void ReportNotRegistered(const std::string& shortName);

    static inline std::recursive_mutex mutex_;
    static inline std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
};

} // namespace Kettlevane::Essentials

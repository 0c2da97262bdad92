// How game code reads a feature's configuration: GetData<ReviveData, ReviveConfig>() gives the remote record in
// force, the designer's copy before start-up applied it, or the built-in defaults when the machinery is missing.
#pragma once

#include "foundation/locator/ServiceLocator.h"
#include "foundation/logging/LoggerUtils.h"
#include "persistence/remoteconfig/RemoteConfigInitializer.h"

#include <memory>

namespace persistence {

class RemoteConfigsExtensions {
public:
    // The initializer found so far; looked up again at every call while none was found.
    static std::shared_ptr<RemoteConfigInitializer> Initializer() {
        if (_initializer) return _initializer;
        _initializer = Kettlevane::Essentials::ServiceLocator::Get<RemoteConfigInitializer>();
        if (!_initializer) Report("RemoteConfig::RemoteConfigInitializer is null through ServiceLocator");
        return _initializer;
    }
    static bool IsValid() { return _initializer != nullptr; }
    static void Reset() { _initializer.reset(); }

    template <typename TConfig, typename TData> static std::shared_ptr<TData> GetData() {
        auto initializer = Initializer();
        if (!initializer) {
            Report("RemoteConfig::RemoteConfigInitializer is null while getting " + platform::di::TypeName<TConfig>() +
                   " Config!");
            return std::make_shared<TData>();
        }
        auto asset = initializer->GetConfig<TConfig>();
        if (!asset) {
            Report("RemoteConfig::" + platform::di::TypeName<TConfig>() + " Config is null!");
            return std::make_shared<TData>();
        }
        return asset->GetData();
    }

private:
    static void Report(const std::string& message) {
        Kettlevane::Essentials::LoggerUtils::LogException(platform::Exception(message));
    }
    static inline std::shared_ptr<RemoteConfigInitializer> _initializer;
};

} // namespace persistence

// Every remote-configuration asset of the game, applied in order at start-up. The designer copies are read from
// assets/remote_config/RemoteConfigsContainer.json, one member per asset type name.
#pragma once

#include "foundation/logging/LoggerUtils.h"
#include "persistence/remoteconfig/ARemoteConfig.h"

#include <memory>
#include <string>
#include <vector>

namespace persistence {

class RemoteConfigsContainer {
public:
    std::vector<std::shared_ptr<ARemoteConfig>> remoteConfigs;

    void ApplyRemote() {
        for (const auto& config : remoteConfigs)
            if (config) config->ApplyRemote();
    }
    // The first asset of type TConfig; absent (with an error line) when there is none.
    template <typename TConfig> std::shared_ptr<TConfig> GetConfig() const {
        for (const auto& config : remoteConfigs)
            if (auto typed = std::dynamic_pointer_cast<TConfig>(config)) return typed;
        Kettlevane::Essentials::LoggerUtils::LogError("Config of type " + platform::di::TypeName<TConfig>() +
                                                      " not found!");
        return nullptr;
    }

    // Fills each asset's designer copy from the file's member named after the asset; missing or bad members keep
    // the built-in defaults and are reported with the file's name.
    void LoadDesignerCopies(const std::string& path = "remote_config/RemoteConfigsContainer.json");

    // The game's assets (one of each feature of this layer), with built-in defaults.
    static std::shared_ptr<RemoteConfigsContainer> CreateDefault();
};

} // namespace persistence

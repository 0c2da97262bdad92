/*
 * Builds the game's list of configuration assets and overlays them with the designers' values from
 * one JSON file. CreateDefault makes the assets, and LoadDesignerCopies then offers each one the
 * member that carries its name. Only assets already in the list are visited, so the list has to be
 * filled before the file is read.
 */
#include "persistence/remoteconfig/RemoteConfigsContainer.h"

#include "persistence/assets/AssetFile.h"
#include "persistence/remoteconfig/LevelRemoteConfigs.h"
#include "persistence/remoteconfig/RemoteConfigs.h"

namespace persistence {

void RemoteConfigsContainer::LoadDesignerCopies(const std::string& path) {
    auto text = ReadAssetText(path);
    if (!text) return;
    std::string error;
    auto document = platform::json::TryParse(*text, &error);
    // Text can parse and still be unusable: an array such as [1, 2] has no named members to look
    // up.
    if (!document || !document->is_object()) {
        Kettlevane::Essentials::LoggerUtils::LogException(platform::FormatException(error),
                                                          "Asset " + path + " is not a JSON object");
        return;
    }
    for (const auto& config : remoteConfigs) {
        if (!config) continue;
        auto member = document->find(config->AssetName());
        if (member == document->end()) continue;
        // A bad member is reported and the loop goes on, so it does not cost the other assets
        // their values.
        if (!config->ReadDesignerCopy(*member))
            Kettlevane::Essentials::LoggerUtils::LogException(
                platform::FormatException("Asset " + path + ": " + config->AssetName() + " is not a record"));
    }
}

std::shared_ptr<RemoteConfigsContainer> RemoteConfigsContainer::CreateDefault() {
    auto container = std::make_shared<RemoteConfigsContainer>();
    // ApplyRemote follows this order.
    container->remoteConfigs = {
        std::make_shared<CoinRewardsData>(),
        std::make_shared<InterstitialAdsData>(),
        std::make_shared<ItemPricesData>(),
        std::make_shared<LevelProgressionData>(),
        std::make_shared<ReviveData>(),
        std::make_shared<OocData>(),
        std::make_shared<LobbyFlowData>(),
        std::make_shared<AdaptiveRenderingData>(),
        std::make_shared<IAPData>(),
        std::make_shared<Kettlevane::Tessaloop::SeedSystem::SeedOverrideData>(),
        std::make_shared<Kettlevane::Tessaloop::LevelOverrideSystem::LevelOverrideConfigData>(),
    };
    return container;
}

} // namespace persistence

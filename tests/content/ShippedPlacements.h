// The rewarded-video placements as the game's start-up publishes them: the game's remote-configuration assets with
// their designer copies, the placements and segment rules taken from the shipped remote configuration
// (assets/sdk/remote_config.json), over a rewarded-video state kept in memory, with no campaign
// captured, registered in the service locator for the screens' video buttons. Unregistered when it goes.
#pragma once

#include "content/shell/GameRemoteConfigs.h"
#include "foundation/locator/ServiceLocator.h"
#include "persistence/remoteconfig/RemoteConfigInitializer.h"
#include "persistence/remoteconfig/RemoteConfigsContainer.h"
#include "persistence/remoteconfig/RemoteConfigsExtensions.h"
#include "platform/sdk/TolmicBrask.h"
#include "services/AdsFixture.h"
#include "services/ads/CampaignSegmentation.h"
#include "services/ads/RvPlacements.h"

#include <memory>
#include <string>

namespace content_tests {

class ShippedPlacements {
public:
    ShippedPlacements() {
        remote = content::shell::BuildGameRemoteConfigs();
        placements = remote->GetConfig<services::RvPlacementsData>();
        segments = remote->GetConfig<services::CampaignSegmentationConfigData>();
        platform::sdk::TolmicBrask::Backend().Remote().LoadFromFile(std::string(TESSALOOP_SOURCE_DIR) +
                                                                    "/assets/sdk/remote_config.json");
        placements->ApplyRemote();
        segments->ApplyRemote();
        initializer = std::make_shared<persistence::RemoteConfigInitializer>(remote);
        Kettlevane::Essentials::ServiceLocator::RegisterOrReplace(initializer);
        persistence::RemoteConfigsExtensions::Reset();
        tracker = std::make_shared<shell::RvStateTracker>(nullptr);
        tracker->Initialize({}).Forget();
        segmentation = std::make_shared<services::CampaignSegmentationService>(attribution, initializer);
        service = std::make_shared<services::RvPlacementService>(tracker, segmentation);
        Kettlevane::Essentials::ServiceLocator::RegisterOrReplace<shell::IRvPlacementService>(service);
    }
    ~ShippedPlacements() {
        Kettlevane::Essentials::ServiceLocator::Unregister<shell::IRvPlacementService>();
        Kettlevane::Essentials::ServiceLocator::Unregister<persistence::RemoteConfigInitializer>();
        persistence::RemoteConfigsExtensions::Reset();
    }
    ShippedPlacements(const ShippedPlacements&) = delete;
    ShippedPlacements& operator=(const ShippedPlacements&) = delete;

    std::shared_ptr<persistence::RemoteConfigsContainer> remote;
    std::shared_ptr<services::RvPlacementsData> placements;
    std::shared_ptr<services::CampaignSegmentationConfigData> segments;
    std::shared_ptr<persistence::RemoteConfigInitializer> initializer;
    std::shared_ptr<ads_tests::FixedAttribution> attribution = std::make_shared<ads_tests::FixedAttribution>();
    std::shared_ptr<shell::RvStateTracker> tracker;
    std::shared_ptr<services::CampaignSegmentationService> segmentation;
    std::shared_ptr<services::RvPlacementService> service;
};

} // namespace content_tests

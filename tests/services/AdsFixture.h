// The ads services over an initialised inventory: a fresh SDK, the remote-configuration assets of segmentation,
// placements and interstitials at their built-in defaults, an attribution service that can be told a campaign, and
// the UTC clock fixed at 2026-03-01 12:00.
#pragma once

#include "persistence/inventory/InventoryFixture.h"
#include "persistence/remoteconfig/RemoteConfigInitializer.h"
#include "persistence/remoteconfig/RemoteConfigsContainer.h"
#include "persistence/remoteconfig/RemoteConfigsExtensions.h"
#include "persistence/settings/GeneralSettings.h"
#include "persistence/settings/Progression.h"
#include "platform/sdk/TolmicBrask.h"
#include "services/ads/CampaignSegmentation.h"
#include "services/ads/FSStrategy.h"
#include "services/ads/RvPlacements.h"

#include <memory>
#include <string>

namespace ads_tests {

// A captured campaign set by the test.
class FixedAttribution : public services::ICampaignAttributionService {
public:
    // Empty stands for a player whose campaign has not been captured; IsCaptured is derived from
    // this text, so the two cannot disagree.
    std::string campaign;
    std::string Campaign() const override { return campaign; }
    bool IsCaptured() const override { return !campaign.empty(); }
};

// Segmentation reads its campaign from the FixedAttribution member, so a test changes the player's
// segment by changing that one string.
class AdsTest : public fixture::InventoryTest {
protected:
    // Static caches are emptied before any service is built, so nothing is read from the previous
    // test. The container is given its three assets before the initializer wraps it, and
    // segmentation comes last because it needs the initializer.
    void SetUp() override {
        InventoryTest::SetUp();
        platform::sdk::TolmicBrask::Reset();
        persistence::Progression::ResetCache();
        persistence::GeneralSettings::ResetCache();
        remote = std::make_shared<persistence::RemoteConfigsContainer>();
        segmentationAsset = std::make_shared<services::CampaignSegmentationConfigData>();
        placementsAsset = std::make_shared<services::RvPlacementsData>();
        fsAsset = std::make_shared<services::FSStrategyData>();
        remote->remoteConfigs = {segmentationAsset, placementsAsset, fsAsset};
        initializer = std::make_shared<persistence::RemoteConfigInitializer>(remote);
        // Registered as well as passed on by hand, so that code looking it up through the
        // ServiceLocator gets the same instance as the services built here.
        Kettlevane::Essentials::ServiceLocator::RegisterOrReplace(initializer);
        persistence::RemoteConfigsExtensions::Reset();
        segmentation = std::make_shared<services::CampaignSegmentationService>(attribution, initializer);
    }
    // The derived state is cleared before the base fixture takes down what lies beneath it.
    void TearDown() override {
        persistence::RemoteConfigsExtensions::Reset();
        platform::sdk::TolmicBrask::Reset();
        persistence::Progression::ResetCache();
        persistence::GeneralSettings::ResetCache();
        InventoryTest::TearDown();
    }
    // Segmentation switched on with the default key rules parsed, and the player's campaign.
    void Segment(const std::string& campaign) {
        // The asset is switched on and then parsed. Passing true matters: with false even the
        // built-in key rules stay unparsed and a campaign such as "ROAS-IAA_test" would match
        // nothing.
        segmentationAsset->Data->IsActive = true;
        segmentationAsset->OnRemoteLoaded(true);
        attribution->campaign = campaign;
    }
    // Runs frames until the initialisation has ended and hands back the same pointer, so a service
    // can be built and loaded in one expression.
    template <typename T> std::shared_ptr<T> Loaded(std::shared_ptr<T> service) {
        auto init = service->Initialize({});
        FramesUntil(init);
        return service;
    }
    // Day, hour and minute fall in March 2026, UTC, with seconds at zero, so At(1, 10, 0) is 14
    // hours before the next midnight.
    static void At(int day, int hour, int minute) {
        platform::Clock::SetTestTime(platform::DateTime(2026, 3, day, hour, minute, 0, 0, platform::DateTimeKind::Utc));
    }
    // Runs the work the SDK has queued for the main thread, so a test can check its effects on the
    // next line.
    static void Drain() { platform::sdk::TolmicBrask::MainThread().DrainAll(); }

    std::shared_ptr<persistence::RemoteConfigsContainer> remote;
    std::shared_ptr<services::CampaignSegmentationConfigData> segmentationAsset;
    std::shared_ptr<services::RvPlacementsData> placementsAsset;
    std::shared_ptr<services::FSStrategyData> fsAsset;
    std::shared_ptr<persistence::RemoteConfigInitializer> initializer;
    // Made with the fixture object and so before SetUp, which passes it to segmentation. The
    // concrete type is kept so that tests can write the campaign.
    std::shared_ptr<FixedAttribution> attribution = std::make_shared<FixedAttribution>();
    std::shared_ptr<services::CampaignSegmentationService> segmentation;
};

} // namespace ads_tests

/*
 * Exercises the decision to show an interstitial and the win and loss counters behind it, over a
 * remote-config asset that tests edit in place. Ask counts the event before it puts the question,
 * so the win or loss being asked about is already in the counter when the service decides. The
 * service works on the same tracker the tests read, which is how they see what was counted.
 * Install hour and level come from the settings stores, so a test can change them between two
 * questions.
 */
#include "services/ads/FSStrategy.h"

#include "foundation/messaging/MessageBusStatic.h"
#include "foundation/shared/GameUtils.h"
#include "persistence/inventory/InventoryFixture.h"
#include "persistence/remoteconfig/RemoteConfigInitializer.h"
#include "persistence/remoteconfig/RemoteConfigsContainer.h"
#include "persistence/remoteconfig/RemoteConfigsExtensions.h"
#include "persistence/settings/GeneralSettings.h"
#include "persistence/settings/Progression.h"

#include <gtest/gtest.h>

namespace {

using namespace services;
using shell::InterstitialPointEnum;

// Every player Blended, as without a captured campaign.
class BlendedPlayers : public ICampaignSegmentationService {
public:
    SegmentType GetUserSegment() const override { return SegmentType::Blended; }
};

class FSStrategyTest : public fixture::InventoryTest {
protected:
    void SetUp() override {
        InventoryTest::SetUp();
        // The two caches are static and would carry a level or an install hour from one test into
        // the next, so they are dropped here and again in TearDown.
        persistence::Progression::ResetCache();
        persistence::GeneralSettings::ResetCache();
        auto container = std::make_shared<persistence::RemoteConfigsContainer>();
        asset = std::make_shared<FSStrategyData>();
        container->remoteConfigs.push_back(asset);
        Kettlevane::Essentials::ServiceLocator::RegisterOrReplace(
            std::make_shared<persistence::RemoteConfigInitializer>(container));
        persistence::RemoteConfigsExtensions::Reset();
        tracker = std::make_shared<FSStrategyTracker>(repo);
        auto init = tracker->Initialize({});
        // The tracker finishes loading before the service is built on it.
        FramesUntil(init);
        service = std::make_unique<FSStrategyService>(tracker, std::make_shared<BlendedPlayers>());
        // Places the default player beyond the grace period: 48 hours, where 24 are already
        // enough.
        InstalledHoursAgo(48);
    }
    void TearDown() override {
        service.reset();
        tracker.reset();
        persistence::RemoteConfigsExtensions::Reset();
        persistence::Progression::ResetCache();
        persistence::GeneralSettings::ResetCache();
        InventoryTest::TearDown();
    }
    // Saves a newly made settings object instead of changing the loaded one, so the other general
    // settings fall back to their defaults.
    static void InstalledHoursAgo(int hours) {
        auto settings = std::make_shared<persistence::GeneralSettings>();
        settings->InstallHour = Kettlevane::Essentials::GameUtils::CurrentHour() - hours;
        persistence::GeneralSettings::Save(settings);
    }
    // The index is zero-based: SetLevel(4) puts the player on level 5.
    static void SetLevel(int index) {
        auto progression = persistence::Progression::Load();
        progression->CurrentLevel = index;
        persistence::Progression::Save(progression);
    }
    bool Ask(InterstitialPointEnum point) {
        service->CountEvent(point);
        return service->ShouldShowFS(point);
    }

    std::shared_ptr<FSStrategyData> asset;
    std::shared_ptr<FSStrategyTracker> tracker;
    std::unique_ptr<FSStrategyService> service;
};

TEST_F(FSStrategyTest, NoInterstitialInTheGracePeriodButTheWinsStillCount) {
    InstalledHoursAgo(0);
    // The grace period holds back the interstitial, not the counting: three refused wins leave the
    // counter at 3.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(Ask(InterstitialPointEnum::Complete));
    EXPECT_EQ(tracker->WinsSinceLastFS, 3);
    InstalledHoursAgo(24);
    EXPECT_TRUE(Ask(InterstitialPointEnum::Complete));
    // Recording the show is what starts the count of wins over.
    service->RecordFSShown(InterstitialPointEnum::Complete);
    EXPECT_EQ(tracker->WinsSinceLastFS, 0);
}

TEST_F(FSStrategyTest, BlendedPlayersNeverSeeOneOnALossAndUndefinedPointsAreIgnored) {
    EXPECT_FALSE(Ask(InterstitialPointEnum::Fail));
    EXPECT_FALSE(Ask(InterstitialPointEnum::Restart));
    // A restart counts as a loss just as a fail does, hence 2.
    EXPECT_EQ(tracker->LossesSinceLastFS, 2);
    EXPECT_FALSE(Ask(static_cast<InterstitialPointEnum>(3)));
    EXPECT_EQ(tracker->LossesSinceLastFS, 2);
    EXPECT_EQ(tracker->WinsSinceLastFS, 0);
    // With the loss frequency left at its default, a win frequency of 0 turns interstitials off
    // for the segment.
    asset->Data->BlendedWinFrequency = 0;
    EXPECT_FALSE(service->IsFSEnabledForCurrentSegment());
}

TEST_F(FSStrategyTest, TheLevelGateCountsOneBasedLevels) {
    // Index 4 is level 5, so a gate of 5 lets the player through and a gate of 6 does not. The win
    // counter is not reset in between, so the refusal does not come from having fewer wins.
    asset->Data->BlendedLevelsBeforeShowingAds = 5;
    SetLevel(4);
    EXPECT_TRUE(Ask(InterstitialPointEnum::Complete));
    asset->Data->BlendedLevelsBeforeShowingAds = 6;
    EXPECT_FALSE(Ask(InterstitialPointEnum::Complete));
}

TEST_F(FSStrategyTest, ARevivedLossIsTakenBackButNeverBelowZero) {
    asset->Data->BlendedLossFrequency = 2;
    service->CountEvent(InterstitialPointEnum::Fail);
    // The counter goes from 1 to 0 on the first revive and stays there on the second. Had it
    // reached -1, the two losses below would bring it to 1 instead of the required 2, and the last
    // question would be refused.
    Kettlevane::Essentials::MessageBusStatic::Bus().Send(Kettlevane::Essentials::GameEvents::Revive{});
    Kettlevane::Essentials::MessageBusStatic::Bus().Send(Kettlevane::Essentials::GameEvents::Revive{});
    EXPECT_EQ(tracker->LossesSinceLastFS, 0);
    EXPECT_FALSE(Ask(InterstitialPointEnum::Fail));
    EXPECT_TRUE(Ask(InterstitialPointEnum::Fail));
}

TEST_F(FSStrategyTest, TheCountersSurviveARestart) {
    service->CountEvent(InterstitialPointEnum::Complete);
    service->CountEvent(InterstitialPointEnum::Fail);
    // The frames give the changed counters time to be saved before a second tracker reads the same
    // repository.
    Frame();
    Frame();
    auto again = std::make_shared<FSStrategyTracker>(repo);
    auto init = again->Initialize({});
    FramesUntil(init);
    EXPECT_EQ(again->WinsSinceLastFS, 1);
    EXPECT_EQ(again->LossesSinceLastFS, 1);
}

} // namespace

// The testers' pages of the ads services over the real services in a project container: what each shows, the
// resets they make in memory, and the test campaigns stored for the next start.
#include "services/ads/AdsDebuggerPages.h"

#include "AdsFixture.h"
#include "persistence/repository/LocalRepositoryService.h"
#include "platform/debugger/DebuggerRegistry.h"

#include <gtest/gtest.h>

namespace ads_tests {
namespace {

using platform::debugger::DebuggerScreen;

class AdsDebuggerPagesTest : public AdsTest {
protected:
    // The base fixture comes first because it makes the segmentation service, the initializer and
    // the assets used here. The clock is set before the trackers load, and the container is filled
    // before a test builds its first page.
    void SetUp() override {
        AdsTest::SetUp();
        platform::debugger::DebuggerRegistry::Reset();
        // 10:00 UTC leaves exactly 14 hours to midnight, the figure the reset countdown is checked
        // against.
        At(1, 10, 0);
        tracker = Loaded(std::make_shared<shell::RvStateTracker>(repo));
        fsTracker = Loaded(std::make_shared<services::FSStrategyTracker>(repo));
        // The placement service shares this tracker with the container, so views recorded through
        // the service are what the tracker's own page shows.
        placements = std::make_shared<services::RvPlacementService>(tracker, segmentation);
        container.BindInstance<shell::RvStateTracker>(tracker);
        container.BindInstance<services::FSStrategyTracker>(fsTracker);
        container.BindInstance<services::ICampaignSegmentationService>(segmentation);
        container.BindInstance<services::ICampaignAttributionService>(attribution);
        container.BindInstance<persistence::RemoteConfigInitializer>(initializer);
        container.BindInstance<shell::IRvPlacementService>(placements);
        // ExtraLife has a cap and a cooldown but no reward; shop_free_coins has a reward but no
        // cap or cooldown. Together they give both reward texts, "None" and "Coins x50".
        placementsAsset->Data->PlacementsJson =
            R"([{"PlacementId":"ExtraLife","EnabledBlended":true,"EnabledIAA":true,"DailyCap":3,"CooldownMinutes":30},)"
            R"({"PlacementId":"shop_free_coins","EnabledBlended":true,"RewardType":0,"RewardAmount":50}])";
        placementsAsset->Data->TotalDailyCapBlended = 20;
        // The values are put into Data first, because this call is what turns the JSON text into
        // placements.
        placementsAsset->OnRemoteLoaded(true);
    }
    void TearDown() override {
        platform::debugger::DebuggerRegistry::Reset();
        AdsTest::TearDown();
    }
    // The page is a local and is gone when Show returns, while tests go on pressing buttons and
    // opening foldouts on the screen. What SetupScreen registers must therefore not rely on the
    // page object. Without a container the accessor yields null, which a page has to answer with a
    // message instead of its content.
    template <typename Page> std::string Show(DebuggerScreen& screen, bool withContainer = true) {
        Page page(withContainer ? services::ProjectContainerAccess([this] { return &container; })
                                : services::ProjectContainerAccess([] { return nullptr; }));
        page.SetupScreen(screen);
        screen.Refresh();
        return screen.Dump();
    }
    // Matches any part of the dump, so a short expected text may also be found inside a longer
    // line.
    static bool Has(const std::string& dump, const std::string& line) { return dump.find(line) != std::string::npos; }

    platform::di::DiContainer container;
    std::shared_ptr<shell::RvStateTracker> tracker;
    std::shared_ptr<services::FSStrategyTracker> fsTracker;
    std::shared_ptr<services::RvPlacementService> placements;
};

// Three views of a placement with a cap of 3 leave 0, and take the shared cap of 20 down to 17.
// The cooldown of 30 minutes appears as "30m 0s" on one page and as 1800.0 seconds on the other,
// because the clock stands still.
TEST_F(AdsDebuggerPagesTest, TheRvPagesShowCapsCooldownsAndTheTimeToMidnightAndResetInMemory) {
    DebuggerScreen before;
    // Shown before anything is watched, so the container is present but the tracker has no state
    // to list.
    EXPECT_TRUE(Has(Show<services::RvStateTrackerDebugger>(before), "No RV placements tracked yet"));
    DebuggerScreen missing;
    EXPECT_TRUE(Has(Show<services::RvStateTrackerDebugger>(missing, false), "RvStateTracker not available"));

    // Three views use up the whole daily cap of ExtraLife and also start its cooldown.
    placements->OnPlacementWatched("ExtraLife");
    placements->OnPlacementWatched("ExtraLife");
    placements->OnPlacementWatched("ExtraLife");
    DebuggerScreen states;
    std::string dump = Show<services::RvStateTrackerDebugger>(states);
    // The heading goes through title casing, which lowers the inner capital of "ExtraLife".
    EXPECT_TRUE(Has(dump, "Extralife")) << dump;
    EXPECT_TRUE(Has(dump, "Rv_Total"));
    EXPECT_TRUE(Has(dump, "Cooldown: 30m 0s"));
    EXPECT_TRUE(Has(dump, "Daily Cap: 0/3 remaining"));
    EXPECT_TRUE(Has(dump, "Resets in: 14h 0m")) << "to the next UTC midnight";
    EXPECT_TRUE(Has(dump, "Daily Cap: 17/20 remaining"));

    DebuggerScreen page;
    dump = Show<services::RvPlacementsDebugger>(page);
    EXPECT_TRUE(Has(dump, "Segment: Blended")) << dump;
    EXPECT_TRUE(Has(dump, "Total Daily Cap: 20"));
    EXPECT_TRUE(Has(dump, "Total Remaining Today: 17"));
    EXPECT_FALSE(Has(dump, "Reward:")) << "each placement in a closed foldout";
    // Foldouts are opened by placement id, and the screen has to be dumped again because the
    // earlier text was taken while they were closed.
    page.SetFoldoutOpen("ExtraLife", true);
    page.SetFoldoutOpen("shop_free_coins", true);
    dump = page.Dump();
    EXPECT_TRUE(Has(dump, "Reward: Coins x50"));
    EXPECT_TRUE(Has(dump, "Reward: None"));
    EXPECT_TRUE(Has(dump, "Seconds Until Available: 1800.0"));
    // Resetting one placement gives back its 3 views and ends its cooldown, which is why it
    // becomes visible again at the same clock time.
    ASSERT_TRUE(page.PressButton("Reset 'ExtraLife'"));
    EXPECT_EQ(tracker->GetRvState("ExtraLife")->RemainingCount, 3);
    EXPECT_TRUE(placements->IsPlacementVisible("ExtraLife"));
    // The shared cap has a button of its own and goes back to the full 20.
    ASSERT_TRUE(page.PressButton("Reset Total Cap"));
    EXPECT_EQ(placements->GetTotalRemainingToday(), 20);
}

// The page is built while ROAS-IAA_test is the player's campaign. The test button then writes a
// different campaign to storage, so the checks after it look at the stored record and not at the
// current segment.
TEST_F(AdsDebuggerPagesTest, TheCampaignPageShowsTheMatchAndStoresATestCampaignForTheNextStart) {
    Segment("ROAS-IAA_test");
    DebuggerScreen screen;
    const std::string dump = Show<services::CampaignSegmentationDebugger>(screen);
    EXPECT_TRUE(Has(dump, "Config Active: Yes")) << dump;
    EXPECT_TRUE(Has(dump, "Current Segment: IAA"));
    EXPECT_TRUE(Has(dump, "Match Reason: key:ROAS-IAA"));
    EXPECT_TRUE(Has(dump, "Key Rules: 3"));
    ASSERT_TRUE(screen.PressButton("Test IAP Segment"));
    // Saving proceeds with the frames, so a few are run before the record is read back.
    for (int i = 0; i < 5; ++i)
        Frame();
    // A repository service of its own reads the record, which shows that the campaign reached
    // storage and not just the memory of another service.
    persistence::LocalRepositoryService files;
    auto stored = files.LoadSync<services::CampaignAttributionSaveData>();
    EXPECT_EQ(stored->Campaign, "iap_test_campaign");
    EXPECT_TRUE(stored->IsCaptured);
    // Asserted first because the next line dereferences the popup.
    ASSERT_TRUE(platform::debugger::DebuggerRegistry::Instance().popup());
    EXPECT_EQ(platform::debugger::DebuggerRegistry::Instance().popup()->title, "Campaign Test Set");
    ASSERT_TRUE(screen.PressButton("Clear All Campaign Data"));
    // After clearing, the record still loads as an object, with an empty campaign.
    EXPECT_TRUE(files.LoadSync<services::CampaignAttributionSaveData>()->Campaign.empty());
    DebuggerScreen none;
    EXPECT_TRUE(
        Has(Show<services::CampaignSegmentationDebugger>(none, false), "Campaign Segmentation not initialized"));
}

// Moving the install hour carries the player across the grace period: at 0 hours it is active, at
// 25 hours a win would show an interstitial. A loss still would not, since the loss frequency is 2
// and no loss has been counted.
TEST_F(AdsDebuggerPagesTest, TheFsPageShowsTheRuleInForceAndMovesTheInstallHour) {
    Segment("ROAS-IAA_test");
    DebuggerScreen screen;
    Show<services::FSStrategyDebugger>(screen);
    // Pressed before the first dump is read, so the grace check does not depend on the install
    // hour the fixture happens to leave.
    ASSERT_TRUE(screen.PressButton("Set Install Hour to Now (0h)"));
    std::string dump = screen.Dump();
    EXPECT_TRUE(Has(dump, "Segment: IAA")) << dump;
    EXPECT_TRUE(Has(dump, "Loss Frequency: 2"));
    EXPECT_TRUE(Has(dump, "Grace Active: <color=#CC0000>Yes</color>")) << "installed this hour";
    ASSERT_TRUE(screen.PressButton("Set Install Hour to 25h Ago"));
    dump = screen.Dump();
    EXPECT_TRUE(Has(dump, "Hours Since Install: 25"));
    EXPECT_TRUE(Has(dump, "Would Show on Win: <color=#00CC00>Yes</color>"));
    EXPECT_TRUE(Has(dump, "Would Show on Loss: <color=#CC0000>No</color>")) << "two losses are needed";
}

// Two units at most are shown and the rest is cut off: 3 * 3600 + 125 seconds is 3 hours and 125
// seconds, so "3h 2m" drops the last 5. A fraction is cut and not rounded, 9.7 giving "9s", and a
// negative time becomes "0s".
TEST(AdsDebuggerTexts, TimeLeftAndTitleCase) {
    EXPECT_EQ(services::FormatTimeLeft(3 * 3600 + 125), "3h 2m");
    EXPECT_EQ(services::FormatTimeLeft(125), "2m 5s");
    EXPECT_EQ(services::FormatTimeLeft(9.7), "9s");
    EXPECT_EQ(services::FormatTimeLeft(-4), "0s");
    // A letter after an underscore or a space starts a new word. The rest of a word is lowered,
    // except that a word wholly in capitals such as "IAA" is kept.
    EXPECT_EQ(services::ToTitleCase("shop_free_coins"), "Shop_Free_Coins");
    EXPECT_EQ(services::ToTitleCase("DoublePayout"), "Doublepayout");
    EXPECT_EQ(services::ToTitleCase("IAA revive"), "IAA Revive");
}

} // namespace
} // namespace ads_tests

// The rewarded-video placements over the rewarded-video state on a fixed UTC clock: visibility with the segment
// switches, caps, cooldowns and the daily total; used-up caps coming back when their time has come, also across a
// restart; and the shipped configuration.
#include "AdsFixture.h"

#include <gtest/gtest.h>
#include <limits>

namespace ads_tests {
namespace {

using services::RvPlacementService;

// The tests play out days of watching: At moves the clock, Configure replaces the placements,
// Watch records videos and Restart reloads the saved state.
class RvPlacementsTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        // The arguments are day, hour and minute, so the start is 10:00 UTC on 1 March 2026. The
        // clock is set before the state is first loaded.
        At(1, 10, 0);
        // Also builds the first tracker and service, which are null until then.
        Restart();
    }
    // The placements list and the totals as remote configuration gives them.
    void Configure(const std::string& placementsJson, int totalIAA = 0, int totalBlended = 0, int totalIAP = 0) {
        auto& config = *placementsAsset->Data;
        // A total of 0 means that the segment has no daily cap.
        config.PlacementsJson = placementsJson;
        config.TotalDailyCapIAA = totalIAA;
        config.TotalDailyCapBlended = totalBlended;
        config.TotalDailyCapIAP = totalIAP;
        // The fields are filled first, because this call announces them as freshly loaded.
        placementsAsset->OnRemoteLoaded(true);
    }
    // The state file is written, then read back by a new tracker and service, as at the next start.
    void Restart() {
        // Lets pending changes be written; without these frames the new tracker could read an
        // older state.
        for (int i = 0; i < 3; ++i)
            Frame();
        service.reset();
        tracker = Loaded(std::make_shared<shell::RvStateTracker>(repo));
        service = std::make_unique<RvPlacementService>(tracker, segmentation);
    }
    // Records the watches directly, without asking whether the placement is visible.
    void Watch(const char* id, int times = 1) {
        for (int i = 0; i < times; ++i)
            service->OnPlacementWatched(id);
    }
    // A cap of 0 sets no limit on the number of watches. Segments are found by substring, which
    // works because none of the three names contains another.
    static std::string Placement(const char* id, int cap, int cooldown, const char* segments = "IAA,Blended,IAP") {
        const std::string s = segments;
        auto on = [&](const char* name) { return s.find(name) != std::string::npos ? "true" : "false"; };
        return std::string(R"({"PlacementId":")") + id + R"(","EnabledIAA":)" + on("IAA") + R"(,"EnabledBlended":)" +
               on("Blended") + R"(,"EnabledIAP":)" + on("IAP") + R"(,"DailyCap":)" + std::to_string(cap) +
               R"(,"CooldownMinutes":)" + std::to_string(cooldown) + "}";
    }

    std::shared_ptr<shell::RvStateTracker> tracker;
    std::unique_ptr<RvPlacementService> service;
};

TEST_F(RvPlacementsTest, WithTheDefaultEmptyListNothingIsOfferedAndBadJsonOffersNothing) {
    placementsAsset->OnRemoteLoaded(false);
    EXPECT_FALSE(service->IsPlacementVisible("revive"));
    Configure("[" + Placement("revive", 0, 0) + "]");
    EXPECT_TRUE(service->IsPlacementVisible("revive"));
    // The wrongly typed DailyCap spoils the whole list. The placement offered a moment ago
    // disappears; the earlier list is not kept.
    Configure("[{\"PlacementId\":\"revive\",\"DailyCap\":\"five\"}]");
    EXPECT_FALSE(service->IsPlacementVisible("revive"));
}

TEST_F(RvPlacementsTest, ACooldownHidesAPlacementAndACapHidesItAfterItsLastWatch) {
    // "capped" is listed twice with different limits. The first entry, 3 watches in 60 minutes,
    // applies; under the second it would be hidden after one watch.
    Configure("[" + Placement("rest", 0, 30) + "," + Placement("capped", 3, 60) + "," + Placement("capped", 1, 1) +
              "]");
    Watch("rest");
    EXPECT_FALSE(service->IsPlacementVisible("rest"));
    // The 30 minutes of cooldown are 1800 seconds, and the clock has not moved since the watch.
    EXPECT_NEAR(service->GetSecondsUntilAvailable("rest"), 1800, 1e-6);
    // Exactly 30 minutes later the placement is back, so the end of the cooldown is inclusive.
    At(1, 10, 30);
    EXPECT_TRUE(service->IsPlacementVisible("rest"));

    // With a cap, the minutes do not hide the placement between watches as they did for "rest"; it
    // disappears once the third watch uses up the cap.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(service->IsPlacementVisible("capped")) << "watch " << i + 1 << " (the first entry counts)";
        Watch("capped");
    }
    EXPECT_FALSE(service->IsPlacementVisible("capped"));
    // The watches took place at 10:30, and 60 minutes more give 11:30.
    EXPECT_EQ(tracker->GetRvState("capped")->CooldownTime,
              platform::DateTime(2026, 3, 1, 11, 30, 0, 0, platform::DateTimeKind::Utc))
        << "an hour after the window's first watch";
}

TEST_F(RvPlacementsTest, TheDailyTotalHidesEveryPlacementUntilTheNextUtcMidnight) {
    // The 5 is the Blended total, the one that applies to this player. Neither placement has a
    // limit of its own, so the total alone can hide them.
    Configure("[" + Placement("a", 0, 0) + "," + Placement("b", 0, 0) + "]", 0, 5);
    EXPECT_EQ(service->GetTotalRemainingToday(), 5);
    // Watches of different placements draw on the same total: 3 and 2 use up the 5.
    Watch("a", 3);
    Watch("b", 2);
    EXPECT_EQ(service->GetTotalRemainingToday(), 0);
    EXPECT_FALSE(service->IsPlacementVisible("a"));
    EXPECT_FALSE(service->IsPlacementVisible("b"));
    // A minute before midnight the total still holds; at 00:00 it is full again.
    At(1, 23, 59);
    EXPECT_FALSE(service->IsPlacementVisible("a"));
    At(2, 0, 0);
    EXPECT_TRUE(service->IsPlacementVisible("a"));
    EXPECT_EQ(service->GetTotalRemainingToday(), 5);

    // Leaves 3 of 5, so the next check shows that a total which was not used up is also renewed on
    // a new day.
    Watch("a", 2);
    At(3, 8, 0);
    EXPECT_EQ(service->GetTotalRemainingToday(), 5) << "a total begun yesterday starts again today";

    Segment("ROAS-IAA_test");
    EXPECT_EQ(service->GetTotalRemainingToday(), 5) << "set up once, with the segment of that moment";
    // Removing the stored states makes the next question set up the total again, now for the IAA
    // segment with its total of 0.
    tracker->GetAllRvStates()->clear();
    EXPECT_EQ(service->GetTotalRemainingToday(), std::numeric_limits<std::int32_t>::max())
        << "IAA players have no total cap here";
}

TEST_F(RvPlacementsTest, APlacementForOneSegmentIsHiddenFromTheOthers) {
    Configure("[" + Placement("whales", 0, 0, "IAP") + "]");
    struct Case {
        const char* campaign;
        bool visible;
    } cases[] = {{"ROAS-IAP_spring", true}, {"ROAS-IAA_spring", false}, {"", false}, {"brand_search", false}};
    // Neither an empty campaign nor one without a segment name counts as IAP, so the placement
    // stays hidden for both.
    for (const Case& c : cases) {
        Segment(c.campaign);
        EXPECT_EQ(service->IsPlacementEnabled("whales"), c.visible) << c.campaign;
        EXPECT_EQ(service->IsPlacementVisible("whales"), c.visible) << c.campaign;
    }
    // An id missing from the list is simply not visible.
    EXPECT_FALSE(service->IsPlacementVisible("missing"));
}

TEST_F(RvPlacementsTest, AUsedUpCapComesBackAfterItsRestAcrossARestartWhileAPartlyUsedOneStaysPartlyUsed) {
    Configure("[" + Placement("ExtraLife", 3, 30) + "]", 0, 10);
    Watch("ExtraLife", 3);
    ASSERT_FALSE(service->IsPlacementVisible("ExtraLife"));
    // The clock stands still here, so the used-up cap must come back from the saved state and keep
    // the placement hidden.
    Restart();
    EXPECT_FALSE(service->IsPlacementVisible("ExtraLife"));
    // Exactly the 30 minutes after the watches at 10:00, which is enough for the cap to be
    // refilled.
    At(1, 10, 30);
    Restart();
    EXPECT_TRUE(service->IsPlacementVisible("ExtraLife")) << "re-armed once the window's rest is over";
    EXPECT_EQ(tracker->GetRvState("ExtraLife")->RemainingCount, 3);

    Watch("ExtraLife");
    Restart();
    EXPECT_TRUE(service->IsPlacementVisible("ExtraLife"));
    EXPECT_EQ(tracker->GetRvState("ExtraLife")->RemainingCount, 2) << "a partly used cap is not refilled";
    // Refilling the placement's cap gives nothing back to the daily total: 3 watches before and 1
    // after leave 6 of 10.
    EXPECT_EQ(service->GetTotalRemainingToday(), 6);
}

TEST_F(RvPlacementsTest, TheShippedConfigurationOffersEveryVideoButtonToEverySegment) {
    platform::sdk::SdkConfig config;
    config.remoteConfigPath = std::string(TESSALOOP_SOURCE_DIR) + "/assets/sdk/remote_config.json";
    auto backend = std::make_shared<platform::sdk::SdkBackend>(config);
    // Replaces the backend with one that reads the shipped file, before it is started and its
    // values are applied.
    platform::sdk::TolmicBrask::SetBackend(backend);
    backend->Start();
    remote->ApplyRemote();
    const auto& placements = placementsAsset->GetData()->Placements;
    ASSERT_TRUE(placements);
    EXPECT_EQ(placements->size(), 4u);
    EXPECT_TRUE(segmentationAsset->GetData()->IsActive);
    for (const char* campaign : {"ROAS-IAA_a", "ROAS-IAP_a", "ROAS-Hybrid_a", ""}) {
        attribution->campaign = campaign;
        for (const char* id : {"revive", "ExtraLife", "DoublePayout", "shop_free_coins"}) {
            EXPECT_TRUE(service->IsPlacementVisible(id)) << id << " for '" << campaign << "'";
            EXPECT_TRUE(service->IsPlacementAvailable(id)) << id;
        }
        // The total is set up once, for the segment of that moment. Without this erase the
        // following campaigns would be checked against the first one's total.
        tracker->GetAllRvStates()->erase(RvPlacementService::TotalStateKey);
        EXPECT_GT(service->GetTotalRemainingToday(), 5) << campaign;
    }
    ASSERT_TRUE(service->GetReward("shop_free_coins"));
    EXPECT_EQ(service->GetReward("shop_free_coins")->Amount, 50);
    // A listed placement need not carry a reward, so a caller has to expect an empty result.
    EXPECT_FALSE(service->GetReward("ExtraLife"));
    backend->GetAds().SetRewardedVideoAvailable(false);
    EXPECT_TRUE(service->IsPlacementVisible("revive"));
    EXPECT_FALSE(service->IsPlacementAvailable("revive")) << "visible but no video loaded";
}

} // namespace
} // namespace ads_tests

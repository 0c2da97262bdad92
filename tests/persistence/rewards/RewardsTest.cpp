/*
 * Checks how reward lists are merged and turned into requests, how requests are granted singly or
 * in batches, and what gets reported when a reward cannot be built or granted. The granting tests
 * look for the effect in the inventory, in the repository's save counter and in the sizes
 * collected from the granted event. The fixture puts the items and a RewardContext into the
 * service locator before a test body runs, and one test swaps in a context without a bridge. The
 * reward service and its events are static, so both are reset before and after a test.
 */
#include "persistence/inventory/InventoryFixture.h"
#include "persistence/rewards/RewardLogger.h"
#include "persistence/rewards/RewardServiceExtensions.h"
#include "persistence/rewards/Rewardables.h"

namespace {

using namespace persistence;
using Rewards = RewardServiceExtensions;

class RewardsTest : public fixture::InventoryTest {
protected:
    // The base SetUp and Start come before the registrations, which hand over the fixture's items,
    // inventory and bridge. The subscription comes last, after RewardEvents::Reset, so that the
    // reset cannot affect it.
    void SetUp() override {
        InventoryTest::SetUp();
        RewardEvents::Reset();
        Rewards::Reset();
        Start();
        Kettlevane::Essentials::ServiceLocator::RegisterOrReplace(items);
        Kettlevane::Essentials::ServiceLocator::RegisterOrReplace(std::make_shared<RewardContext>(inventory, bridge));
        RewardEvents::OnRewardsGranted += [this](const std::vector<RewardReceipt>& r) { granted.push_back(r.size()); };
    }
    // The handler added in SetUp captures this, so the events are reset while the fixture still
    // exists; a handler left behind would write into a destroyed object.
    void TearDown() override {
        RewardEvents::Reset();
        Rewards::Reset();
        InventoryTest::TearDown();
    }
    // Holds one entry per raised event, the entry being the number of receipts it carried. {2}
    // therefore means one event for two rewards, while {1, 1} would mean two events.
    std::vector<std::size_t> granted;
};

TEST_F(RewardsTest, RewardsOfOneTypeMergeInOrderOfFirstAppearance) {
    const std::vector<RewardMinimal> in{
        {RewardType::Coins, 100}, {RewardType::InfiniteLives, 30}, {RewardType::Coins, 50}};
    // The two Coins entries add up to 100 + 50 = 150 and stay in the first place, although the
    // second of them comes after InfiniteLives.
    EXPECT_EQ(Rewards::GetMergedRewards(in),
              (std::vector<RewardMinimal>{{RewardType::Coins, 150}, {RewardType::InfiniteLives, 30}}));
    EXPECT_TRUE(Rewards::GetMergedRewards({}).empty());
}

TEST_F(RewardsTest, ABatchChangesEveryItemSavesOnceAndRaisesOneEvent) {
    auto requests = Rewards::GetRewardRequests({{RewardType::Coins, 100}, {RewardType::Shuffle, 2}}, "level_win");
    // The receipts are indexed further down, so a wrong count has to end the test here.
    ASSERT_EQ(requests.size(), 2u);
    auto receipts = Rewards::GrantRequests(requests, "level_win");
    EXPECT_EQ(receipts.size(), 2u);
    // The fixture's inventory starts with 100 coins and one Shuffle, which gives 100 + 100 = 200
    // and 1 + 2 = 3.
    EXPECT_EQ(inventory->GetCoinsAmount(), 200);
    EXPECT_EQ(inventory->GetBoosterAmount("Shuffle"), 3);
    // Two items changed but one save is expected: a batch writes once for all its requests, not
    // once per request.
    EXPECT_EQ(repo->saves, 1);
    EXPECT_EQ(granted, std::vector<std::size_t>{2});
    EXPECT_TRUE(Rewards::WereRewardsApplied(&receipts, &requests));
    EXPECT_EQ(RewardLogger::Describe(receipts[0]),
              "[coins] Modify: Balance 100 \u2192 200 (value: +100). Placement: level_win (Free). Reason: level_win");
    // A null list counts as not applied instead of being dereferenced.
    EXPECT_FALSE(Rewards::WereRewardsApplied(&receipts, nullptr));
}

TEST_F(RewardsTest, InfiniteLivesCountMinutesAndBecomeAnUnlimitedChangeInSeconds) {
    auto requests = Rewards::GetRewardRequests({{RewardType::InfiniteLives, 30}}, "event");
    ASSERT_EQ(requests.size(), 1u);
    // A request holds its reward through a base pointer, so the inventory fields are reachable
    // only after the downcast; a different reward type would give null and stop the test.
    auto item = std::dynamic_pointer_cast<RewardInventoryItem>(requests[0].Reward);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->Field, InventoryField::UnlimitedTill);
    // 30 minutes times 60 is 1800 seconds.
    EXPECT_EQ(item->Amount, 1800);
    auto receipt = Rewards::GrantRequest(requests[0]);
    ASSERT_TRUE(receipt);
    EXPECT_EQ(std::get<std::int32_t>(receipt->Value), 1800);
    // An exact match needs Now() to return the same time here as during the grant, so this relies
    // on the clock standing still in between.
    EXPECT_EQ(inventory->GetLifeUnlimitedTill(), Now() + platform::TimeSpan::FromSeconds(1800));
    EXPECT_EQ(repo->saves, 1); // a single grant saves at once
    EXPECT_EQ(granted, std::vector<std::size_t>{1});
}

TEST_F(RewardsTest, RewardsThatCannotBeBuiltAreSkippedAndTheOthersKept) {
    // Three of these seven entries yield no request. The zero Coins entry is one of them and is
    // reported with the placement name while the requests are being built, before anything is
    // granted.
    auto requests = Rewards::GetRewardRequests({{RewardType::Coins, 0},
                                                {RewardType::NoAdsNonConsumable, 1},
                                                {RewardType::FreePlayOn, 1},
                                                {RewardType::Magnet, 1},
                                                {RewardType::BattlePass, 1},
                                                {RewardType::BattlePassTokens, 4},
                                                {RewardType::NoAds, 1}},
                                               "redeem");
    EXPECT_EQ(requests.size(), 4u);
    EXPECT_EQ(bridge->Count("Rewards::Value is 0 for [redeem]"), 1);
    auto receipts = Rewards::GrantRequests(requests, "redeem");
    ASSERT_EQ(receipts.size(), 4u);
    EXPECT_EQ(inventory->GetBoosterAmount("Magnet"), 1);
    // Receipts follow the order of the requests. With Magnet and BattlePass in front, index 2
    // belongs to BattlePassTokens and carries its amount of 4.
    EXPECT_EQ(std::get<std::int32_t>(receipts[2].Value), 4);
    EXPECT_EQ(bridge->premiumCalls, 1);
    EXPECT_EQ(inventory->GetCoinsAmount(), 100);
}

TEST_F(RewardsTest, ABatchWithNothingGrantedNeitherSavesNorRaises) {
    // Requests without a reward can be constructed; they are turned down only when granted. The
    // report names the batch's placement "offer", not the "a" or "b" stored in the requests.
    std::vector<RewardRequest> requests{RewardRequest(nullptr, "a"), RewardRequest(nullptr, "b")};
    EXPECT_TRUE(Rewards::GrantRequests(requests, "offer").empty());
    EXPECT_EQ(bridge->Count("Rewards::reward is null for [offer]"), 2);
    EXPECT_EQ(repo->saves, 0);
    EXPECT_TRUE(granted.empty());
}

TEST_F(RewardsTest, AFailingGrantIsReportedAndTheBatchGoesOn) {
    // The two Coins entries stay separate requests, unlike in GetMergedRewards. The factory is
    // asked per reward and returns a throwing callback for the amount 10 and none for 20, so
    // exactly one of the two grants fails.
    auto requests = Rewards::GetRewardRequests({{RewardType::Coins, 10}, {RewardType::Coins, 20}}, "streak",
                                               [](const RewardMinimal& r) -> OnPostRewardGranted {
                                                   if (r.Amount != 10) return nullptr;
                                                   return [](const RewardRequest&, const RewardReceipt&) {
                                                       throw std::runtime_error("callback failed");
                                                   };
                                               });
    auto receipts = Rewards::GrantRequests(requests, "streak");
    // The request whose callback threw leaves no receipt, and the event counts only the one that
    // succeeded.
    EXPECT_EQ(receipts.size(), 1u);
    EXPECT_EQ(bridge->Count("Rewards::Failed to grant individual reward in streak"), 1);
    EXPECT_EQ(granted, std::vector<std::size_t>{1});
}

TEST_F(RewardsTest, WithoutAValidContextNothingIsGranted) {
    // A context with a null bridge counts as invalid. The reset after the swap keeps the service
    // from working on with state from the context registered in SetUp.
    Kettlevane::Essentials::ServiceLocator::RegisterOrReplace(std::make_shared<RewardContext>(inventory, nullptr));
    Rewards::Reset();
    // Building requests still works without a valid context; only granting needs one.
    auto requests = Rewards::GetRewardRequests({{RewardType::Coins, 10}}, "win");
    EXPECT_TRUE(Rewards::GrantRequests(requests, "win").empty());
    EXPECT_FALSE(Rewards::GrantRequest(requests[0]));
    // One report comes from the batch and one from the single grant. GrantRequest is given no
    // placement, so "win" has to come from the request itself.
    EXPECT_EQ(bridge->Count("Rewards::RewardContext is invalid for [win]"), 2);
    EXPECT_EQ(inventory->GetCoinsAmount(), 100);
    EXPECT_TRUE(granted.empty());
}

TEST_F(RewardsTest, FakeAmountsAreAnnouncedPerMergedType) {
    std::vector<std::pair<RewardType, int>> seen;
    RewardEvents::OnFakeAmountChanged += [&](RewardType t, std::int32_t a) { seen.emplace_back(t, a); };
    Rewards::SetFakeRewards({{RewardType::Coins, 5}, {RewardType::Magnet, 1}, {RewardType::Coins, 5}});
    Rewards::ResetFakeAmounts();
    // Setting announces the merged sums, so Coins appears once with 5 + 5 = 10. Resetting then
    // announces zero for Coins and InfiniteLives, but nothing for Magnet.
    EXPECT_EQ(
        seen,
        (std::vector<std::pair<RewardType, int>>{
            {RewardType::Coins, 10}, {RewardType::Magnet, 1}, {RewardType::Coins, 0}, {RewardType::InfiniteLives, 0}}));
}

} // namespace

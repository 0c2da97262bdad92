/*
 * Exercises a spin wheel at two levels: the static weighted draw with numbers given by hand, and
 * the wheel offer loaded from a document through a client. Wheel() edits a fresh copy of the
 * document and loads it, so a second call within a test plays a restart over the same stored
 * values. Script() fixes the numbers the draws receive, while StatusLog and Granting record which
 * statuses follow and what is paid out.
 */
#include "liveops/features/Spin.h"

#include "ClientHelpers.h"
#include "LiveOpsFixture.h"
#include "OfferDocuments.h"
#include "liveops/conditions/ConditionDates.h"
#include "platform/core/Exceptions.h"

#include <deque>

using namespace liveops;
using namespace liveops::testing;
using platform::json::Json;
using Statuses = std::vector<std::string>;

namespace {

class SpinTest : public LiveOpsTest {
protected:
    void SetUp() override {
        LiveOpsTest::SetUp();
        granting_ = std::make_unique<Granting>();
    }
    void TearDown() override {
        // The random source is static and outlives the test, so a script left in place would feed
        // its remaining numbers to wheels of later tests.
        Spin::SetRandomSource({});
        LiveOpsTest::TearDown();
    }
    // Draws answer these values in turn.
    void Script(std::deque<std::int64_t> values) {
        // std::function copies its target, so the queue sits behind a shared pointer and every
        // copy uses up the same numbers. An empty queue is not checked for: a test must script at
        // least one value for each draw it causes.
        auto queue = std::make_shared<std::deque<std::int64_t>>(std::move(values));
        Spin::SetRandomSource([queue](std::int64_t) {
            const auto value = queue->front();
            queue->pop_front();
            return value;
        });
    }
    // Gives null when the changed wheel is rejected as invalid, which several tests rely on.
    // client_ holds the latest client, so its other features and its invalid list can be checked
    // after the call.
    std::shared_ptr<Spin> Wheel(const std::function<void(Json&)>& change = {}) {
        Json document = EveryTypeJson();
        if (change) change(OfferIn(document, "wheel"));
        client_ = ClientOf(platform::json::WriteCompact(document));
        return Find<Spin>(*client_, "wheel");
    }
    std::unique_ptr<Granting> granting_;
    std::shared_ptr<FeatureClient> client_;
};

TEST_F(SpinTest, TheWeightedDrawTakesTheFirstRunningSumAboveTheNumber) {
    const std::vector<std::int32_t> weights{50, 30, 20};
    // The running sums are 50, 80 and 100. 49 is below 50 and gives index 0; 50 is not, so it
    // moves on to 80 and gives index 1; 80 gives index 2.
    const std::pair<std::int64_t, std::int32_t> cases[] = {{0, 0}, {49, 0}, {50, 1}, {79, 1}, {80, 2}, {99, 2}};
    for (const auto& [r, index] : cases)
        EXPECT_EQ(Spin::DrawWeighted(weights, r), index) << r;
    EXPECT_EQ(Spin::DrawWeighted({0, 0}, 0), -1);
    EXPECT_EQ(Spin::DrawWeighted({}, 0), -1);
    // A negative weight counts as 0, both in the total and in the draw: number 0 passes over index
    // 0 and lands on index 1.
    EXPECT_EQ(Spin::TotalWeight({-5, 10}), 10);
    EXPECT_EQ(Spin::DrawWeighted({-5, 10}, 0), 1);
}

TEST_F(SpinTest, DrawingWithoutReplacementNeverRepeatsTheLastReward) {
    const std::vector<std::int32_t> weights{50, 30, 20};
    struct Case {
        std::int32_t previous;
        DrawMode mode;
        std::int64_t r;
        std::int32_t expected;
    };
    // With reward 1 taken out, weights 50 and 20 remain, with running sums 50 and 70. Number 50
    // therefore gives the last reward, reported by its index 2 in the full list, and 69 is the
    // highest number that can come up.
    const Case cases[] =
        {
            {1, DrawMode::NoReplacement, 0, 0},   {1, DrawMode::NoReplacement, 49, 0},
            {1, DrawMode::NoReplacement, 50, 2},  {1, DrawMode::NoReplacement, 69, 2},
            {-1, DrawMode::NoReplacement, 79, 1}, // nothing drawn yet: an ordinary draw
            {1, DrawMode::Replacement, 79, 1},
        };
    for (const auto& c : cases) {
        const std::int64_t r = c.r;
        EXPECT_EQ(Spin::Draw(weights, c.previous, c.mode, [r](std::int64_t) { return r; }), c.expected)
            << c.previous << " " << c.r;
    }
    auto any = [](std::int64_t) -> std::int64_t { return 0; };
    // When nothing else has a weight above 0, the previous reward is drawn again instead of the
    // draw failing.
    EXPECT_EQ(Spin::Draw({10}, 0, DrawMode::NoReplacement, any), 0);
    EXPECT_EQ(Spin::Draw({10, 0}, 0, DrawMode::NoReplacement, any), 0);
    // Draw throws on a total of 0, where DrawWeighted answers -1.
    EXPECT_THROW(Spin::Draw({0, 0}, -1, DrawMode::Replacement, any), platform::InvalidOperationException);
    // Without a source each draw takes a fresh generator and stays within the wheel.
    for (int i = 0; i < 50; ++i) {
        const auto index = Spin::Draw(weights, -1, DrawMode::Replacement, {});
        EXPECT_TRUE(index >= 0 && index < 3);
    }
}

TEST_F(SpinTest, ASpinFirstWheelIsDrawnThenPaidAndRerolledUpToItsLimit) {
    // One number per draw: 79 for the spin, then 10, 95 and 0 for the three rerolls.
    Script({79, 10, 95, 0});
    auto wheel = Wheel();
    ASSERT_TRUE(wheel);
    EXPECT_EQ(wheel->GetReward(), nullptr);
    StatusLog log(*wheel);
    wheel->SpinWheel();
    EXPECT_EQ(wheel->RewardIndex(), 1);
    EXPECT_TRUE(wheel->SpinUsed());
    EXPECT_EQ(log.statuses, Statuses{"SpinCompleted"});

    wheel->Reroll();
    wheel->Reroll();
    wheel->Reroll();
    // SpinLimitedReached comes once, in the second reroll, between its purchase and its draw. The
    // third reroll still pays and draws, which is why the count ends at 3.
    EXPECT_EQ(log.statuses, (Statuses{"SpinCompleted", "RerollStarted", "RerollPurchased", "SpinCompleted",
                                      "RerollStarted", "RerollPurchased", "SpinLimitedReached", "SpinCompleted",
                                      "RerollStarted", "RerollPurchased", "SpinCompleted"}));
    EXPECT_EQ(wheel->RerollCount(), 3);
    EXPECT_EQ(wheel->RewardIndex(), 0);

    wheel->Purchase();
    ASSERT_EQ(granting_->lines.back().size(), 1u);
    EXPECT_EQ(granting_->lines.back()[0].quantity, 10);
    EXPECT_EQ(wheel->Status(), "PurchaseRewarded");
}

TEST_F(SpinTest, APayFirstWheelCompletesOnlyOnAPaidPurchase) {
    Script({0, 0});
    auto wheel = Wheel([](Json& record) { record["spinType"] = "PAY_FIRST"; });
    StatusLog log(*wheel);
    wheel->SpinWheel();
    EXPECT_EQ(log.statuses, (Statuses{"PurchaseStarted", "PurchaseRewarded", "SpinCompleted"}));
    // A refused grant ends in PurchaseFailed and Idle without SpinCompleted, so a pay-first wheel
    // does not report a spin that was not paid.
    granting_->refuse = true;
    log.statuses.clear();
    wheel->SpinWheel();
    EXPECT_EQ(log.statuses, (Statuses{"PurchaseStarted", "PurchaseFailed", "Idle"}));
}

TEST_F(SpinTest, AWheelWithNothingDrawnHasNoRewardAndCannotBeBought) {
    auto wheel = Wheel();
    StatusLog log(*wheel);
    EXPECT_EQ(wheel->RewardObtained(), nullptr);
    wheel->Purchase();
    EXPECT_EQ(log.statuses, (Statuses{"PurchaseFailed", "Idle"}));
    EXPECT_TRUE(granting_->purchaseIds.empty());
    // The key is "rewardIndex" followed by the offer id. A stored index beyond the wheel's rewards
    // must read as no reward, not as an access past the end of the list.
    ConditionStore::SetInt("rewardIndexwheel", 9);
    EXPECT_EQ(Wheel()->RewardObtained(), nullptr);

    EXPECT_EQ(Wheel([](Json& record) { record["probabilities"] = {1, 1}; }), nullptr);
    EXPECT_EQ(client_->GetFeatureById("wheels"), nullptr); // a spin set has no reward of its own
}

TEST_F(SpinTest, AWheelThatCannotDrawOrRerollFairlyIsNotValidData) {
    struct Case {
        const char* what;
        std::function<void(Json&)> change;
    };
    const Case cases[] = {
        {"all weights 0",
         [](Json& r) {
             r["probabilities"] = {0, 0, 0};
         }},
        {"a negative weight",
         [](Json& r) {
             r["probabilities"] = {-10, 30, 20};
         }},
        {"a negative reroll price",
         [](Json& r) {
             r["rerollPrice"] = {{"type", "VIRTUAL_CURRENCY"}, {"currencyType", "Coins"}, {"amount", -5}};
         }},
        {"a reroll price of no coins",
         [](Json& r) {
             r["rerollPrice"] = {{"type", "VIRTUAL_CURRENCY"}, {"currencyType", "Coins"}, {"amount", 0}};
         }},
        {"a negative reward quantity", [](Json& r) { r["rewards"][1]["items"][0]["quantity"] = -20; }},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Wheel(c.change), nullptr) << c.what;
        EXPECT_EQ(client_->GetInvalidFeatures().size(), 2u) << c.what; // with the spin set
    }
    // A weight of 0 is allowed as long as the total stays above 0, and the reroll price may be
    // absent although a price of 0 coins is refused.
    EXPECT_NE(Wheel([](Json& r) { r["probabilities"] = {0, 1, 0}; }), nullptr);
    EXPECT_NE(Wheel([](Json& r) { r.erase("rerollPrice"); }), nullptr);
}

TEST_F(SpinTest, TheDrawRerollsAndUseSurviveARestartAndAPendingRerollIsLinkedBack) {
    Script({50, 0});
    auto wheel = Wheel();
    wheel->SpinWheel();
    wheel->Reroll();
    auto restarted = Wheel();
    EXPECT_EQ(restarted->RewardIndex(), 0);
    EXPECT_EQ(restarted->RerollCount(), 1);
    EXPECT_TRUE(restarted->SpinUsed());

    // Stands for a reroll whose payment was still open at the restart. Raising its completion by
    // hand finishes the reroll, so the log has no RerollStarted, and as the second reroll it
    // reaches the limit.
    auto pending = std::make_shared<Transaction>("wheel", std::make_shared<FreePrice>(),
                                                 std::make_shared<Reward>(Reward::Empty()));
    StatusLog log(*restarted);
    restarted->LinkTransaction(pending);
    // Must come before the completion is raised, because the draw happens inside that event.
    Script({90});
    pending->transactionCompleted.Raise(*pending, true);
    EXPECT_EQ(log.statuses, (Statuses{"RerollPurchased", "SpinLimitedReached", "SpinCompleted"}));
    EXPECT_EQ(restarted->RewardIndex(), 2);

    restarted->ResetRerollCount();
    auto reset = Wheel();
    EXPECT_EQ(reset->RewardIndex(), -1);
    EXPECT_EQ(reset->RerollCount(), 0);
    EXPECT_FALSE(reset->SpinUsed());
}

} // namespace

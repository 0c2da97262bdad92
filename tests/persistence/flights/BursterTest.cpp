/*
 * Exercises bursts of small items that fly from spawn points to a target, both through CoinBurster
 * and through Burster directly. A burst takes items from a pool keyed by its id, launches them and
 * reports landings, then finishes when they have landed or its time-out has passed. CoinBurster
 * adds the shared window, the count text and the held-back coin amount that is released as coins
 * land. The tests step time by hand, and the pools outlive a single burst, so later bursts can
 * receive items used by earlier ones.
 */
#include "persistence/flights/FlightFixture.h"
#include "platform/core/SceneManager.h"
#include "platform/tasks/Waits.h"

namespace {

using namespace persistence;
using platform::Vector3;

class BursterTest : public fixture::FlightTest {
protected:
    void SetUp() override {
        FlightTest::SetUp();
        auto prototype = std::make_shared<UICoinBursterWindow>();
        prototype->itemTemplate = Template<BurstItem>("Coin");
        prototype->textTemplate = Template<BurstItemText>("CoinText");
        // No stagger and no wait before the move, so the coins launch together and land after the
        // 0.5 s flight, within six steps of 0.1 s.
        prototype->burstIntervals = 0;
        prototype->delayBeforeMove = 0;
        prototype->courierParams = Flight(0.5f);
        opener->prototype = prototype;
    }
    // Builds a burst that bypasses the coin window. A new layer is made per call and replaces
    // parent, so ActiveItems looks at the latest burst only. A time-out of 0 sets no limit.
    BurstArgs Plain(int count, float duration, float timeout) {
        parent = platform::SceneObject::Create("Layer");
        BurstArgs args;
        args.Id = "Tokens";
        args.ItemTemplate = Template<BurstItem>("Token");
        args.Count = count;
        args.SpawnPositions = {{0, 0, 0}};
        args.TargetPosition = {0, 5, 0};
        args.CourierParams = Flight(duration);
        args.Parent = platform::Handle<platform::Transform>(parent->transform());
        args.OnItemReached = [this](BurstItem&) { ++arrived; };
        args.OnFinished = [this] { ++finished; };
        args.Timeout = timeout;
        return args;
    }
    std::vector<BurstItem*> ActiveItems() {
        std::vector<BurstItem*> items;
        // Items that went back to the pool may still be children of the layer, so they are
        // filtered out by their pool state.
        for (auto* t : parent->transform()->children())
            if (auto* item = t->gameObject()->GetComponent<BurstItem>(); item && !item->IsInPool())
                items.push_back(item);
        return items;
    }

    std::shared_ptr<fixture::FakeOpener<UICoinBursterWindow>> opener =
        std::make_shared<fixture::FakeOpener<UICoinBursterWindow>>();
    platform::SceneObject* parent = nullptr;
    int arrived = 0;
    int finished = 0;
};

// The counter rises as coins land: a capped number of coins carries the whole amount back to it.
TEST_F(BursterTest, ACappedCoinBurstReleasesTheAmountAsCoinsLand) {
    Target({RewardType::Coins});
    CoinBurster burster(opener);
    int done = 0;
    auto task = burster.BurstAsync({25, {0, 0, 0}, nullptr, true, nullptr, [&] { ++done; }}, {});
    Step(6);
    EXPECT_EQ(reached, 10);
    EXPECT_EQ(done, 1);
    // The 25 coins are carried by 10 items, so the k-th landing has released 25 * k / 10. The
    // values match rounding halves to the even number: 2.5 gives 2 and leaves 23, 7.5 gives 8 and
    // leaves 17. The last landing must leave exactly 0, or part of the amount would stay hidden.
    EXPECT_EQ(HeldCoins(), (std::vector<std::int32_t>{23, 20, 17, 15, 13, 10, 7, 5, 3, 0}));
    EXPECT_FALSE(task.IsCompleted()); // the count text lingers 2 s
    FramesUntil(task, 0.1);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(HeldCoins().back(), 0);
    ASSERT_EQ(opener->windows.size(), 1u);
    EXPECT_TRUE(opener->windows[0]->closed);
    EXPECT_EQ(FlightPool<BurstItem>::RestingCount("CoinBurster"), 10u);
}

TEST_F(BursterTest, AnEmptyCoinBurstFliesOneCoinAndHoldsNothingBack) {
    Target({RewardType::Coins});
    CoinBurster burster(opener);
    std::string text;
    auto task = burster.BurstAsync({0, {0, 0, 0}, nullptr, true, nullptr, nullptr}, {});
    Step(1);
    for (auto* t : opener->windows[0]->Content()->children())
        if (t->gameObject()->GetComponent<BurstItemText>()) text = t->name();
    Step(6);
    // An amount of 0 still sends one coin, so the target reacts once, but the held amount is 0
    // from its first entry.
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(HeldCoins()[0], 0);
    FramesUntil(task, 0.1);
}

TEST_F(BursterTest, OverlappingBurstsShareTheWindowUntilTheLastEnds) {
    Target({RewardType::Coins});
    CoinBurster burster(opener);
    auto first = burster.BurstAsync({3, {0, 0, 0}, nullptr, false, nullptr, nullptr}, {});
    Step(2);
    // Starts while the first burst is in the air and flies for 2 s, so it outlasts the first. The
    // window may close only when the count of ongoing bursts falls to zero.
    auto second = burster.BurstAsync({3, {0, 0, 0}, nullptr, false, Flight(2.0f), nullptr}, {});
    EXPECT_EQ(opener->opened, 1);
    FramesUntil(first, 0.1);
    EXPECT_FALSE(opener->windows[0]->closed);
    FramesUntil(second, 0.1);
    EXPECT_TRUE(opener->windows[0]->closed);
    EXPECT_EQ(burster.OngoingCount(), 0);
}

TEST_F(BursterTest, ASceneUnloadEndsTheBurstWithoutFinishing) {
    Target({RewardType::Coins});
    CoinBurster burster(opener);
    int done = 0;
    auto task = burster.BurstAsync({5, {0, 0, 0}, nullptr, true, Flight(3.0f), [&] { ++done; }}, {});
    Step(2);
    // Forgets the holds made at launch, so the single 0 expected below can only come from the
    // unload.
    held.clear();
    platform::SceneManager::sceneUnloaded.Raise(platform::Scene());
    Step(1);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    // The burst ends without its finish callback, since the scene that asked for it is gone. The
    // task still completes, the held coins are released, and the five coins and the text return to
    // their pools.
    EXPECT_EQ(done, 0);
    EXPECT_EQ(HeldCoins(), std::vector<std::int32_t>{0});
    EXPECT_TRUE(opener->windows[0]->closed);
    EXPECT_EQ(FlightPool<BurstItem>::RestingCount("CoinBurster"), 5u);
    EXPECT_EQ(FlightPool<BurstItemText>::RestingCount("CoinBurster_Text"), 1u);

    // The next burst works normally.
    auto next = burster.BurstAsync({2, {0, 0, 0}, nullptr, false, nullptr, nullptr}, {});
    FramesUntil(next, 0.1);
    EXPECT_EQ(reached, 2);
}

TEST_F(BursterTest, MissingPartsAreReportedAndStillFinish) {
    CoinBurster burster(opener);
    int done = 0;
    // GetResult is called without stepping a frame, so a burst that cannot start has to complete
    // at once. The finish callback still runs, or a caller waiting for it would hang.
    burster.BurstAsync({5, {}, nullptr, true, nullptr, [&] { ++done; }}, {}).GetResult();
    EXPECT_EQ(bridge->Count("[CoinBurster] no UIDistributableTarget found!"), 1);
    Target({RewardType::Coins});
    opener->refuse = true;
    burster.BurstAsync({5, {}, nullptr, true, nullptr, [&] { ++done; }}, {}).GetResult();
    EXPECT_EQ(bridge->Count("[CoinBurster] UICoinBursterWindow not opened!"), 1);
    EXPECT_EQ(done, 2);

    // A count of 0 makes the arguments invalid. The burst flies nothing and still finishes once.
    BurstArgs invalid = Plain(0, 1, 0);
    EXPECT_TRUE(Burster::Burst(invalid, {}).IsCompletedSuccessfully());
    EXPECT_EQ(finished, 1);
}

TEST_F(BursterTest, ItemsSpawnAroundTheirEntriesInTurn) {
    BurstArgs args = Plain(7, 5, 0);
    args.SpawnPositions = {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}};
    auto task = Burster::Burst(args, {});
    std::vector<float> xs;
    for (auto* item : ActiveItems())
        xs.push_back(item->transform()->position().x);
    // Item i starts at entry i % 3, so seven items over three positions wrap round twice and end
    // on the first. The positions are read before a step moves them.
    EXPECT_EQ(xs, (std::vector<float>{0, 10, 20, 0, 10, 20, 0}));
    FramesUntil(task, 0.1);
    EXPECT_EQ(arrived, 7);
}

// At the time-out the burst finishes; flights still under way keep their items and land them later, and items
// despawned before they flew are never moved by their old flight after another burst took them again.
TEST_F(BursterTest, TheTimeOutFinishesAndNoOldFlightMovesAReusedItem) {
    BurstArgs slow = Plain(3, 3.0f, 1.0f);
    auto task = Burster::Burst(slow, {});
    Step(11);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(arrived, 0);
    // 1.1 s have passed and 2.5 s more make 3.6 s, beyond the 3 s flights. The late landings are
    // counted, but the burst must not finish a second time.
    FramesUntil(platform::DelayUnscaled(2.5), 0.1);
    EXPECT_EQ(arrived, 3);
    EXPECT_EQ(finished, 1);

    BurstArgs waiting = Plain(2, 0.5f, 1.0f);
    // The 3 s wait is longer than the 1 s time-out, so the moves are still pending when the items
    // go back to the pool.
    waiting.DelayBeforeMove = 3;
    waiting.Id = "Tokens";
    auto late = Burster::Burst(waiting, {});
    Step(11); // timed out before any item flew: both are despawned
    EXPECT_TRUE(late.IsCompletedSuccessfully());
    BurstArgs other = Plain(2, 5.0f, 0);
    other.TargetPosition = {0, -5, 0};
    other.OnItemReached = [](BurstItem&) {};
    auto reuse = Burster::Burst(other, {});
    // Three items were resting. The waiting burst took two and gave them back, and this one took
    // two again, so one is left and the flying pair includes a reused item.
    EXPECT_EQ(FlightPool<BurstItem>::RestingCount("Tokens"), 1u);
    // By now 1.1 + 2.5 = 3.6 s have passed since the waiting burst began, past its 3 s delay. The
    // new target lies at y -5 and the old one at +5, so a height above 0 would show a stale move
    // at work.
    Step(25); // the old delayed moves come due during the new flights
    for (auto* item : ActiveItems()) {
        EXPECT_LE(item->transform()->position().y, 0.0f) << "moved toward the old target";
    }
    EXPECT_EQ(arrived, 3);
    FramesUntil(reuse, 0.1);
}

} // namespace

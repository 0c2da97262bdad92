/*
 * Covers how the level handler starts and how it takes in remote settings, bus messages and level
 * data. Most tests let the fixture build the board and then query the handler. Those that must
 * change the handler before it starts step one frame, build the scene themselves into refs_, set
 * its fields and only then run frames. Unusable values are expected to fall back to a default or
 * be logged, while the level still starts.
 */
#include "BoardFixture.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "gameplay/grid/GridSlotManager.h"
#include "gameplay/level/SeedStrategyType.h"

namespace gameplay_tests {
namespace {

using LevelHandling = BoardFixture;
namespace ge = Kettlevane::Essentials::GameEvents;

TEST_F(LevelHandling, SecondHandlerDestroysItself) {
    Build(MakeLevel({"1"}));
    auto* other = platform::SceneObject::Create("second");
    // The handle is taken before the component is added, so the test can later ask whether the
    // object still exists without touching a pointer to a destroyed one.
    platform::Handle<platform::SceneObject> handle(other);
    other->AddComponent<LevelHandler>();
    EXPECT_EQ(LevelHandler::Instance(), &Level());
    Frames(1);
    EXPECT_FALSE(handle.Alive());
}

TEST_F(LevelHandling, RemoteLimitsAreRangeChecked) {
    Build(MakeLevel({"1"}));
    struct Case {
        long long value;
        // The valid 80 comes first, so the 50 after it shows that a rejected value brings back the
        // default and does not keep the last good one. 1LL << 40 does not fit in 32 bits and would
        // become 0 if cut down to them, so the range has to be checked on the wide value.
        int expected;
    } cases[] = {{80, 80}, {0, 50}, {-5, 50}, {1LL << 40, 50}};
    for (const auto& c : cases) {
        Level().ApplyFreeBallMaxCount(c.value);
        EXPECT_EQ(Level().MaxBalls, c.expected) << c.value;
    }
    Level().ApplySeedOverride(-1, false);
    EXPECT_FALSE(Level().AppliedSeedOverride().has_value());
    Level().ApplySeedOverride(42, false);
    ASSERT_TRUE(Level().AppliedSeedOverride().has_value());
    EXPECT_EQ(Level().AppliedSeedOverride()->Seed, 42);
}

TEST_F(LevelHandling, BoosterMessagesCount) {
    Build(MakeLevel({"1"}));
    auto& bus = Kettlevane::Essentials::MessageBusStatic::Bus();
    bus.Send(ge::PowerUpPurchased{ge::PowerUpTypeEnum::Magnet, 900});
    bus.Send(ge::PowerUpUsed{ge::PowerUpTypeEnum::Shuffle});
    EXPECT_EQ(Level().SoftCurrencyUsed, 900);
    EXPECT_EQ(Level().Booster2Used, 1);
    // The Magnet was bought but not used, so the purchase must add to the currency and leave the
    // use counters alone.
    EXPECT_EQ(Level().Booster1Used + Level().Booster3Used, 0);
}

TEST_F(LevelHandling, ANewLevelHandlerClearsReservationsAndSpawns) {
    // Reservations and active spawners are static state that outlives a board. Both are set before
    // any handler exists, so building the level has to clear them.
    GridSlotManager::TryReserve({0.75f, 0.75f, 0});
    GridSlotManager::BeginSpawning(SpawnerType::GiftBox);
    Build(MakeLevel({"1"}));
    EXPECT_FALSE(GridSlotManager::IsReserved({0.75f, 0.75f, 0}));
    EXPECT_FALSE(GridSlotManager::IsSpawnerActive(SpawnerType::GiftBox));
}

TEST_F(LevelHandling, StartAnalyticsNeedsALife) {
    int sent = 0;
    // The handler captures a local by reference, so it must be unbound before the test returns.
    // The checks in between are EXPECTs, which let the test run on to the UnBind.
    Kettlevane::Essentials::MessageHandler<ge::StartAnalytics> handler([&sent](ge::StartAnalytics&) { ++sent; });
    Kettlevane::Essentials::MessageBusStatic::Bus().Bind(handler);
    harness_.StepFrames(1);
    auto level = MakeLevel({"1"});
    refs_ = GameplayScene::Build(level);
    // Set before the first frames run, because the handler would announce the start during them.
    refs_.level->LifeAmount = 0;
    Frames(2);
    EXPECT_EQ(sent, 0);
    EXPECT_EQ(Lanes().GetCustomerCount(), 3) << "the level still starts";
    Kettlevane::Essentials::MessageBusStatic::Bus().UnBind(handler);
}

TEST_F(LevelHandling, LevelNumberSeedAndOverride) {
    harness_.StepFrames(1);
    refs_ = GameplayScene::Build(MakeLevel({"?"}));
    refs_.level->SeedStrategy = static_cast<int>(SeedStrategyType::LevelNumberAsSeed);
    refs_.level->SavedLevel = 41;
    Frames(2);
    EXPECT_EQ(Level().Seed, 41);
    Level().ApplySeedOverride(99, false);
    // The seed was already resolved to 41 during start, so it is resolved again for the override
    // to show in Seed.
    Level().ResolveSeed();
    EXPECT_EQ(Level().Seed, 99) << "a remote override wins over the level number";
}

TEST_F(LevelHandling, PrePlacedBallsStartOnTheDock) {
    auto level = MakeLevel({"12"});
    for (auto& cell : level.Cells)
        cell.PrePlacedBalls = true;
    Build(level);
    int onDock = 0, taken = 0;
    for (BallComponent* ball : platform::FindObjectsOfType<BallComponent>()) {
        // rfind with position 0 can match only at the start of the name, which makes this a prefix
        // test.
        EXPECT_EQ(ball->gameObject()->name().rfind("preball_", 0), 0u);
        // A ball taken by a customer may still have InDock set, so it is counted as taken only.
        // Two boxes of nine balls give the 18 below.
        onDock += ball->InDock && !ball->InCustomer;
        taken += ball->InCustomer;
    }
    EXPECT_EQ(onDock + taken, 18);
    EXPECT_EQ(Dock().GetBallsCount(), onDock);
    EXPECT_EQ(Level().GetBoxesCount(), 6) << "their colours stay in the level's list";
    // They ride the loop like launched balls, so the front customers take them and the level can be won.
    Seconds(20);
    EXPECT_EQ(Count("Completed level"), 1);
}

} // namespace
} // namespace gameplay_tests

namespace gameplay_tests {
namespace {

TEST_F(LevelHandling, BadLevelIndicesAreReportedNamingTheLevel) {
    auto level = MakeLevel({"1234"});
    for (auto& cell : level.Cells)
        cell.PrePlacedBalls = true;
    harness_.StepFrames(1);
    refs_ = GameplayScene::Build(level);
    // Lane 0 mixes good and bad indices: locked customer 7 and connected customer 9 do not exist,
    // while connected customer 0 does. The bad ones must be logged without losing the good one.
    refs_.level->CustomerLaneDatas = {{0, {7}, {0, 9}, {}, {}}, {}, {}};
    Frames(2);
    EXPECT_EQ(platform::FindObjectsOfType<BallComponent>().size(), 30u) << "36 pre-placed balls, the dock holds 30";
    EXPECT_TRUE(harness_.log().Contains("level Fixture: more pre-placed balls than the dock holds"));
    EXPECT_TRUE(harness_.log().Contains("level Fixture: locked customer index 7 is outside lane 0"));
    EXPECT_TRUE(harness_.log().Contains("level Fixture: connected customer 9 of lane 0"));
    ASSERT_NE(Lanes().GetCustomer(0), nullptr);
    EXPECT_TRUE(Lanes().GetCustomer(0)->ConnectedCustomer.Alive()) << "the valid connection is made";
}

} // namespace
} // namespace gameplay_tests

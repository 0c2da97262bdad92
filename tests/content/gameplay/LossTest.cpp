/*
 * Tests the rule that loses a level: a dock with all 30 places taken and no ball a front customer
 * wants runs a timer, and the level fails once after 1.5 seconds of game time. Each test fills the
 * dock directly, lets simulated time pass and checks the timer or the number of failures.
 */
#include "BoardFixture.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "gameplay/level/IBoosterState.h"

namespace gameplay_tests {
namespace {

using Loss = BoardFixture;

// A component whose in-use state the test switches by hand, so the level meets a running booster
// through IBoosterState without a real one.
class FakeBooster : public platform::Component, public IBoosterState {
public:
    bool inUse = false;
    bool PowerUpInUse() const override { return inUse; }
    std::string BoosterName() const override { return "Magnet"; }
};

// Customers want red (the only box); the dock holds blue balls nobody takes.
BoardLevel Board() {
    return MakeLevel({"1"}, 3);
}

TEST_F(Loss, TwentyNineBallsNeverStartTheTimer) {
    Build(Board());
    FillDock(29, ItemTypesEnum::Color2_LightBlue);
    Seconds(3);
    EXPECT_EQ(Level().FailTimer(), 0.0f);
    EXPECT_EQ(Count("Failed"), 0);
}

TEST_F(Loss, FullDockWithoutAMatchFailsOnceAfterOneAndAHalfSeconds) {
    Build(Board());
    FillDock(30, ItemTypesEnum::Color2_LightBlue);
    Seconds(1.4);
    EXPECT_EQ(Count("Failed"), 0);
    Seconds(0.2);
    EXPECT_EQ(Count("Failed"), 1);
    Seconds(3);
    EXPECT_EQ(Count("Failed"), 1) << "nothing more until a revive";
    Level().Revive(0);
    EXPECT_FALSE(Level().Failed());
    EXPECT_EQ(Level().RevivesUsed, 1);
    Seconds(1.6);
    EXPECT_EQ(Dock().GetBallsCount(), 21) << "the revive packed nine dock balls into a revive box";
    EXPECT_EQ(Count("Failed"), 1) << "the revive made room on the dock";
}

TEST_F(Loss, AMatchKeepsTheTimerAtZero) {
    Build(Board());
    FillDock(30, ItemTypesEnum::Color1_Red);
    // With the dock stopped the red balls should stay where they are, so the timer is held at zero
    // by the match and not by places coming free.
    Dock().SetRunning(false);
    Seconds(2);
    EXPECT_EQ(Level().FailTimer(), 0.0f);
    EXPECT_EQ(Count("Failed"), 0);
}

TEST_F(Loss, WaitsWhileABoosterRuns) {
    FakeBooster* booster = nullptr;
    // The callback runs during Build, so the booster is already in the scene when the level
    // starts, and the pointer is set before it is used below.
    Build(Board(), [&booster] { booster = platform::SceneObject::Create("magnet")->AddComponent<FakeBooster>(); });
    booster->inUse = true;
    FillDock(30, ItemTypesEnum::Color2_LightBlue);
    // Well past the 1.5 seconds, so the level would have failed by now if the booster did not hold
    // the timer.
    Seconds(2.5);
    EXPECT_EQ(Count("Failed"), 0);
    booster->inUse = false;
    Seconds(1.6);
    EXPECT_EQ(Count("Failed"), 1);
}

TEST_F(Loss, GameTimeCountsAtTheRaisedTimeScale) {
    Build(Board());
    FillDock(30, ItemTypesEnum::Color2_LightBlue);
    platform::Time::SetTimeScale(1.2f);
    // 1.2 seconds at scale 1.2 are 1.44 of game time, just short of 1.5. The next 0.1 brings it to
    // 1.56.
    Seconds(1.2);
    EXPECT_EQ(Count("Failed"), 0);
    Seconds(0.1);
    EXPECT_EQ(Count("Failed"), 1);
}

TEST_F(Loss, LockedDockPlacesCountAndMatchNobody) {
    Build(Board());
    Dock().AddLockedSpots(30);
    Seconds(1.6);
    EXPECT_EQ(Count("Failed"), 1);
}

} // namespace
} // namespace gameplay_tests

/*
 * Drives the dock's conveyor on a small board and checks its places, its admission queue, the
 * order and spacing of its balls, and its speed. Positions on the loop are fractions of one lap,
 * so distances wrap past 1 back to 0. The ball list runs from the leader backwards: entry 0 is
 * furthest ahead and each later entry follows the one before it. Most tests put balls in directly
 * with FillDock or AddLockedSpots and then step frames; the admission tests hand loose balls to
 * AddToDock, where they wait until the running dock takes them.
 */
#include "BoardFixture.h"
#include "gameplay/dock/DockLoop.h"
#include "gameplay/dock/LightweightSplineFollower.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace gameplay_tests {
namespace {

using DockConveyor = BoardFixture;

// Makes a ball that belongs to no box. StopMotion comes after Init, so the ball is halted once it
// has been set up, and a test can hand it to the dock from a known place.
BallComponent* LooseBall(ItemTypesEnum colour, platform::Vector3 at) {
    auto* object = platform::SceneObject::Create("loose");
    object->transform()->SetPosition(at);
    auto* ball = object->AddComponent<BallComponent>();
    ball->Init(colour);
    ball->StopMotion();
    return ball;
}

TEST_F(DockConveyor, ThirtyPlacesAlternateDarkAndLightInThrees) {
    Build(MakeLevel({"1"}));
    std::vector<std::string> looks;
    for (int i = 0; i < 30; ++i) {
        platform::Transform* spot = Dock().transform()->Find("Spot_" + std::to_string(i));
        ASSERT_NE(spot, nullptr) << i;
        auto* renderer = spot->gameObject()->GetComponentInChildren<platform::render::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        looks.push_back(renderer->sharedMaterial()->name());
    }
    // Integer division groups the places: 0 to 2 give 0 and are dark, 3 to 5 give 1 and are light,
    // and 27 to 29 give 9 and are light. Ten groups in all, so the last light group meets the
    // first dark one and the pattern also holds where the loop closes.
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(looks[static_cast<std::size_t>(i)], (i / 3) % 2 == 0 ? "DockSpotDark" : "DockSpotLight") << i;
}

// Forward from 0.9 to 0.1 crosses the seam: 0.1 - 0.9 is -0.8, and one lap added gives 0.2.
// Backward from 0.1 to 0.9 covers the same stretch the other way. From 0.2 to 0.5 no lap is added.
TEST_F(DockConveyor, LoopDistancesWrap) {
    EXPECT_DOUBLE_EQ(DockHandler::CalculateForwardDistance(0.9, 0.1), 0.2 + 1e-16 - 1e-16);
    EXPECT_NEAR(DockHandler::CalculateForwardDistance(0.9, 0.1), 0.2, 1e-12);
    EXPECT_NEAR(DockHandler::CalculateBackwardDistance(0.1, 0.9), 0.2, 1e-12);
    EXPECT_DOUBLE_EQ(DockHandler::CalculateForwardDistance(0.2, 0.5), 0.3);
}

TEST_F(DockConveyor, WaitingBallsAreAdmittedLowestFirstEveryFiftyMilliseconds) {
    Build(MakeLevel({"1"}));
    // Entering balls queue in arrival order; the admission sorts by height at its turn.
    BallComponent* high = LooseBall(ItemTypesEnum::Color2_LightBlue, {0, 1.0f, 0});
    BallComponent* low = LooseBall(ItemTypesEnum::Color3_Yellow, {0, -0.5f, 0});
    // The dock stands still while both balls queue, so neither is admitted before the other has
    // arrived. The higher ball is queued first on purpose: admission in arrival order would put it
    // into the dock and fail the test.
    Dock().SetRunning(false);
    Dock().AddToDock(high);
    Dock().AddToDock(low);
    // The heights are set again after queueing, so the sort sees 1.0 and -0.5 whatever joining the
    // queue did to the positions.
    high->transform()->SetPosition({0, 1.0f, 0});
    low->transform()->SetPosition({0, -0.5f, 0});
    Dock().SetRunning(true);
    Frames(1);
    ASSERT_EQ(Dock().GetBallsCount(), 1);
    EXPECT_EQ(Dock().GetBalls()[0], low);
    EXPECT_TRUE(low->InDock);
    Frames(1);
    EXPECT_EQ(Dock().GetBallsCount(), 1) << "the next admission waits 0.05 s";
}

TEST_F(DockConveyor, ThirtyBallsFillTheDockAndShowTheBlocker) {
    Build(MakeLevel({"1"}));
    FillDock(30, ItemTypesEnum::Color4_Purple);
    // The ball over capacity stays queued outside: half a second gives the dock ample turns to
    // admit it, yet the count stays 30 and InDock stays false.
    BallComponent* waiting = LooseBall(ItemTypesEnum::Color4_Purple, Dock().EntryPosition());
    Dock().AddToDock(waiting);
    Seconds(0.5);
    EXPECT_EQ(Dock().GetBallsCount(), 30);
    EXPECT_FALSE(waiting->InDock);
    EXPECT_TRUE(Dock().BallBlockerShown());
    // A full dock turns a loose ball away at the call itself, unlike AddToDock above, which leaves
    // the ball waiting.
    EXPECT_FALSE(Dock().TryEnqueueLooseBallForDock(LooseBall(ItemTypesEnum::Color4_Purple, {})));
    // No frame is stepped after the removal, so the blocker has to go within RemoveFromDock and
    // not on a later update.
    Dock().RemoveFromDock(Dock().GetBalls()[5]);
    EXPECT_FALSE(Dock().BallBlockerShown());
}

TEST_F(DockConveyor, RemovingTheLeaderPromotesTheNextBall) {
    Build(MakeLevel({"1"}));
    FillDock(3, ItemTypesEnum::Color4_Purple);
    // A copy of the list, since auto drops any reference. The old leader and its follower stay at
    // entries 0 and 1 here after the dock's own list has shifted.
    auto balls = Dock().GetBalls();
    Dock().RemoveFromDock(balls[0]);
    auto after = Dock().GetBalls();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0], balls[1]);
    // Leaving the dock also clears the ball's place on the loop; a position left behind would
    // describe a ball that no longer rides.
    EXPECT_FALSE(balls[0]->HasLoopPosition());
}

TEST_F(DockConveyor, FollowersKeepTheirSpacingAndNeverOvertake) {
    Build(MakeLevel({"111111"}));
    FillDock(12, ItemTypesEnum::Color4_Purple);
    std::vector<double> previous;
    for (int step = 0; step < 240; ++step) {
        Frames(1);
        auto balls = Dock().GetBalls();
        std::vector<double> gaps;
        for (std::size_t i = 1; i < balls.size(); ++i) {
            // Measured from the follower forward to the ball ahead of it, which is the entry
            // before it in the list. The other way round would give the rest of the lap.
            double gap = DockHandler::CalculateForwardDistance(balls[i]->GetPosition(), balls[i - 1]->GetPosition());
            ASSERT_GE(gap, Dock().MinimumBallOffset - 0.0051) << "step " << step << " ball " << i;
            // Overtaking would turn a small gap into almost a whole loop from one step to the next.
            if (previous.size() == balls.size() - 1) {
                // With numbers: a follower 0.03 behind that slips 0.01 past its leader would
                // measure 0.99, a jump of 0.96 against the allowed 0.25. The comparison runs when
                // the number of balls equals that of the last step; after a change the same index
                // could pair different balls. The first step has nothing to compare with.
                ASSERT_LT(std::abs(gap - previous[i - 1]), 0.25) << "step " << step << " ball " << i;
            }
            gaps.push_back(gap);
        }
        previous = gaps;
    }
}

TEST_F(DockConveyor, LockedSpotsRideTheLoopAndCount) {
    Build(MakeLevel({"1"}));
    Dock().AddLockedSpots(3);
    auto balls = Dock().GetBalls();
    ASSERT_EQ(balls.size(), 3u);
    // The first lock is placed furthest ahead and the others follow at equal steps of 0.0285:
    // 0.062, 0.0335, 0.005.
    EXPECT_NEAR(balls[0]->GetPosition(), 0.062, 1e-6);
    EXPECT_NEAR(balls[1]->GetPosition(), 0.0335, 1e-6);
    EXPECT_NEAR(balls[2]->GetPosition(), 0.005, 1e-6);
    for (auto* b : balls)
        EXPECT_EQ(b->ItemType, ItemTypesEnum::DockLock);
    // Asking for more locks than there are is allowed: six requested, the three present returned,
    // and the dock left empty.
    EXPECT_EQ(Dock().RemoveLockedSpots(6).size(), 3u);
    EXPECT_EQ(Dock().GetBallsCount(), 0);
}

TEST_F(DockConveyor, SpeedsUpHalfASecondAfterTheBoardEmpties) {
    Build(MakeLevel({"1"}));
    EXPECT_GT(Level().GetBoxesCount(), 0);
    FillDock(2, ItemTypesEnum::Color2_LightBlue);
    Seconds(1.0);
    // A full second is twice the half second the dock waits, so the box still on the board is what
    // holds the speed-up back.
    EXPECT_FALSE(Dock().SpeedOverrideEnabled()) << "boxes left on the board";
    TapCell(0, 0);
    EXPECT_EQ(Level().GetBoxesCount(), 0);
    // The dock counts physics time only while no box is left and no ball is loose; the loose stretch in between
    // (the launched balls rolling down) does not count.
    bool sawLoose = false;
    double counted = 0;
    // At most 600 frames, so a dock that never speeds up ends the loop and fails the assertion
    // below instead of hanging the run.
    for (int f = 0; f < 600 && !Dock().SpeedOverrideEnabled(); ++f) {
        // Sampled before the frame is stepped, while the box count is read after it. A frame that
        // began with a loose ball adds nothing to the counted time, even when the ball reaches the
        // dock within it.
        const bool loose = !platform::FindObjectOfType<BallManager>()->GetBallsInPlayNonAlloc().empty();
        sawLoose = sawLoose || loose;
        const double before = platform::Time::fixedTime();
        Frames(1);
        if (!loose && Level().GetBoxesCount() == 0) counted += platform::Time::fixedTime() - before;
    }
    EXPECT_TRUE(sawLoose);
    ASSERT_TRUE(Dock().SpeedOverrideEnabled());
    // The time is known no finer than one 60 Hz frame plus one physics step, which is the
    // tolerance on the half second; the last term absorbs rounding.
    EXPECT_NEAR(counted, 0.5, 1.0 / 60 + platform::Time::fixedDeltaTime() + 1e-6);
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.2f);
}

TEST_F(DockConveyor, SpotFollowerWrapsAndKeepsItsAdvanceOnAnEmptyLoop) {
    Build(MakeLevel({"1"}));
    auto* object = platform::SceneObject::Create("spot");
    auto* follower = object->AddComponent<LightweightSplineFollower>();
    follower->Initialize(Dock().Loop(), 5, 1.2);
    // A start of 1.2 laps is reduced to 0.2, and -0.25 below comes out as 0.75: the percent is
    // kept within one lap from either side.
    EXPECT_NEAR(follower->GetPercent(), 0.2, 1e-9);
    follower->SetPercent(-0.25);
    EXPECT_NEAR(follower->GetPercent(), 0.75, 1e-9);
    auto* empty = platform::SceneObject::Create("empty loop")->AddComponent<DockLoop>();
    auto* other = object->AddComponent<LightweightSplineFollower>();
    other->Initialize(Dock().Loop(), 5, 0);
    float before = other->percentPerSecond();
    // Moves the follower from a real loop to one with nothing laid out. A new speed set there must
    // not change the advance worked out on the real loop, so the rate read before has to come back
    // unchanged.
    other->Initialize(empty, 5, 0);
    other->SetFollowSpeed(10);
    EXPECT_FLOAT_EQ(other->percentPerSecond(), before);
}

TEST_F(DockConveyor, SpeedOverrideSwitchNeedsDebugAccess) {
    Build(MakeLevel({"1"}));
    float speed = Dock().Spots()[0]->followSpeed();
    // Without debug access the request is dropped whole: the flag stays off and the places keep
    // the speed read before the call.
    Dock().SetSpeedOverride(true);
    EXPECT_FALSE(Dock().SpeedOverrideEnabled());
    EXPECT_FLOAT_EQ(Dock().Spots()[0]->followSpeed(), speed);
}

} // namespace
} // namespace gameplay_tests

// The board's collision geometry and the steering of loose balls through it to the dock entry.
#include "BoardFixture.h"
#include "gameplay/board/BoardCollision.h"
#include "gameplay/board/BoardLayers.h"
#include "gameplay/dock/BallDetectorTrigger.h"
#include "gameplay/grid/GridKey.h"
#include "gameplay/registry/GridHelpers.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>

namespace gameplay_tests {
namespace {

using BoardCollisionTest = BoardFixture;

BallComponent* BallAt(platform::Vector3 at) {
    auto* object = platform::SceneObject::Create("loose");
    object->transform()->SetPosition(at);
    auto* ball = object->AddComponent<BallComponent>();
    ball->Init(ItemTypesEnum::Color1_Red);
    return ball;
}

BoardCollision& Collision() {
    BoardCollision* collision = BoardCollision::Instance();
    EXPECT_NE(collision, nullptr);
    return *collision;
}

// Frames until every ball of the list is on the dock (or the limit); answers the frames taken.
template <typename Step> int UntilAllInDock(const std::vector<BallComponent*>& balls, int limit, Step step) {
    for (int f = 0; f < limit; ++f) {
        if (std::all_of(balls.begin(), balls.end(), [](BallComponent* b) { return b->InDock || b->InCustomer; }))
            return f;
        step();
    }
    return limit;
}

TEST_F(BoardCollisionTest, BlockingBoxesGetCellCollidersThatGoWhenTheyLaunch) {
    Build(MakeLevel({"12", "34"}));
    ASSERT_TRUE(Collision().Built());
    for (BoxComponent* box : GridHelpers::CopyAllRegisteredBoxesToNewArray()) {
        platform::BoxCollider2D* collider = Collision().CellColliderOf(box);
        ASSERT_NE(collider, nullptr);
        EXPECT_TRUE(collider->enabled());
        EXPECT_EQ(collider->layer(), BoardLayers::BoardCollider);
        EXPECT_FLOAT_EQ(collider->size().x, BoardCollision::CellSize);
    }
    BoxComponent* played = BoxAt(0, 0);
    TapCell(0, 0);
    Frames(1);
    ASSERT_TRUE(played->Launching);
    EXPECT_FALSE(Collision().CellColliderOf(played)->enabled()) << "a launching box lets the balls through";
    EXPECT_TRUE(Collision().CellColliderOf(BoxAt(1, 0))->enabled());
}

TEST_F(BoardCollisionTest, WallsAndFunnelEncloseTheBoardDownToTheDockEntry) {
    Build(MakeLevel({"111", "111"}));
    const auto& chain = Collision().ChainPoints();
    ASSERT_GE(chain.size(), 4u);
    const platform::Vector2 entry = Dock().EntryPosition().xy();
    const float left = GridKeys::CellCenter(0, 0).x - 0.75f, right = GridKeys::CellCenter(2, 0).x + 0.75f;
    const float bottom = GridKeys::CellCenter(0, 0).y - 0.75f, top = GridKeys::CellCenter(0, 1).y + 0.75f;
    EXPECT_LE(chain.front().x, left);
    EXPECT_GE(chain.back().x, right);
    EXPECT_GT(chain.front().y, top);
    EXPECT_GT(chain.back().y, top);
    float lowest = chain.front().y;
    for (platform::Vector2 p : chain)
        lowest = std::min(lowest, p.y);
    EXPECT_LE(lowest, bottom - BoardCollision::ChannelHeight) << "room for a ball under the board";
    EXPECT_LT(lowest, entry.y) << "the funnel's floor lies under the entry";
    ASSERT_NE(Dock().EntryTrigger(), nullptr);
    EXPECT_EQ(Dock().EntryTrigger()->transform()->position().xy(), entry);
}

TEST_F(BoardCollisionTest, FlowDistancesFollowTheFreeCellsToTheOutlet) {
    // Bottom row first: a free column in the middle leads up to the free cell in the top row's corner.
    Build(MakeLevel({"1.1", "1.1", "1.."}));
    struct Case {
        int column, row, distance;
    } cases[] = {
        {1, -1, 0},          // the outlet row under the board
        {1, 0, 1}, {1, 1, 2}, // up the free column
        {1, 2, 3}, {2, 2, 4}, // round the corner into the free top cell
        {0, 0, -1},           // a box's cell
        {5, 5, -1},           // off the board
    };
    for (const Case& c : cases)
        EXPECT_EQ(Collision().FlowDistance(c.column, c.row), c.distance) << c.column << "," << c.row;
    bool reachable = false;
    platform::Vector2 target = Collision().SteerTarget(GridKeys::CellCenter(2, 2).xy(), reachable);
    EXPECT_TRUE(reachable);
    EXPECT_EQ(target, GridKeys::CellCenter(1, 2).xy()) << "from the top corner the way goes left first";
    target = Collision().SteerTarget(GridKeys::CellCenter(1, 1).xy(), reachable);
    EXPECT_EQ(target, GridKeys::CellCenter(1, 0).xy());
    target = Collision().SteerTarget(GridKeys::CellCenter(1, -1).xy(), reachable);
    EXPECT_EQ(target, Dock().EntryPosition().xy()) << "under the board the funnel leads to the entry";
}

TEST_F(BoardCollisionTest, BallsOfAPlayedBoxRollThroughTheBoardOntoTheDock) {
    // The top-left box opens only once the one under it is played; its balls must wind their way down.
    Build(MakeLevel({"1.22", "1..2", "3333"}));
    TapCell(0, 0);
    Seconds(0.6);
    TapCell(0, 1);
    Seconds(0.4);
    std::vector<BallComponent*> balls;
    for (BallComponent* b : platform::FindObjectsOfType<BallComponent>())
        balls.push_back(b);
    ASSERT_EQ(balls.size(), 18u);
    int frames = UntilAllInDock(balls, 60 * 8, [&] { Frames(1); });
    EXPECT_LT(frames, 60 * 8) << "every ball reaches the dock";
    Frames(6); // the last admission flights land
    for (BallComponent* b : balls) {
        EXPECT_FALSE(b->Roll.Ghost) << "an open way needs no last resort";
        EXPECT_EQ(b->gameObject()->layer(), BoardLayers::DockBall);
    }
}

TEST_F(BoardCollisionTest, ABallWithNoWayOutStillArrives) {
    Build(MakeLevel({"111", "1.1", "111"}));
    // Walled in on all four sides: no free way to the outlet.
    BallComponent* ball = BallAt(GridKeys::CellCenter(1, 1));
    int frames = UntilAllInDock({ball}, 60 * 6, [&] { Frames(1); });
    EXPECT_LT(frames, 60 * 6);
    EXPECT_TRUE(ball->Roll.Ghost);
}

TEST_F(BoardCollisionTest, ABallHeldBackTooLongTakesTheLastResort) {
    Build(MakeLevel({"1.1", "111"}));
    BallComponent* ball = BallAt(GridKeys::CellCenter(1, 0));
    // Something keeps the ball from moving on: it is held in place every step.
    const platform::Vector3 held = ball->transform()->position();
    int frames = 0;
    while (!ball->Roll.Ghost && frames < 60 * 5) {
        ball->RB()->SetPosition(held.xy());
        ball->RB()->SetVelocity({});
        Frames(1);
        ++frames;
    }
    EXPECT_TRUE(ball->Roll.Ghost);
    EXPECT_GE(frames, static_cast<int>(BoardCollision::GhostAfterSeconds * 60) - 1);
    EXPECT_LT(UntilAllInDock({ball}, 60 * 5, [&] { Frames(1); }), 60 * 5);
}

TEST_F(BoardCollisionTest, TheEntryTriggerQueuesLooseBallsAndForgetsThoseThatLeave) {
    Build(MakeLevel({"1"}));
    Dock().SetRunning(false);
    BallComponent* ball = BallAt(Dock().EntryPosition());
    Frames(2);
    EXPECT_TRUE(Dock().IsPending(ball));
    // Carried out of the entry (held there by hand) it is no longer waiting.
    ball->RB()->SetPosition(Dock().EntryPosition().xy() + platform::Vector2{0, 3});
    ball->RB()->SetIsKinematic(true);
    Frames(2);
    EXPECT_FALSE(Dock().IsPending(ball));
    ball->RB()->SetIsKinematic(false);
    Dock().SetRunning(true);
    EXPECT_LT(UntilAllInDock({ball}, 60 * 4, [&] { Frames(1); }), 60 * 4) << "it rolls back in and is admitted";
}

} // namespace
} // namespace gameplay_tests

namespace gameplay_tests {
namespace {

using BallDetector = BoardFixture;

TEST_F(BallDetector, ReportsEmptyATenthOfASecondAfterTheLastBallLeftOrAtOnceInNonStopMode) {
    Build(MakeLevel({"1"}));
    auto* area = platform::SceneObject::Create("Detector", Dock().transform());
    area->transform()->SetPosition({20, 20, 0});
    auto* collider = area->AddComponent<platform::BoxCollider2D>();
    collider->SetIsTrigger(true);
    collider->SetSize({2, 2});
    auto* detector = area->AddComponent<BallDetectorTrigger>();
    FillDock(1, ItemTypesEnum::Color1_Red);
    BallComponent* ball = Dock().GetBalls()[0];
    Dock().SetRunning(false);
    EXPECT_TRUE(detector->IsEmpty());
    for (bool nonStop : {false, true}) {
        Dock().NonStopMode = nonStop;
        ball->transform()->SetPosition({20, 20, 0});
        Frames(2);
        EXPECT_FALSE(detector->IsEmpty()) << "non-stop " << nonStop;
        ball->transform()->SetPosition({30, 20, 0});
        Frames(2);
        EXPECT_EQ(detector->BallCount(), 0);
        EXPECT_EQ(detector->IsEmpty(), nonStop) << "non-stop " << nonStop;
        Seconds(0.1);
        EXPECT_TRUE(detector->IsEmpty()) << "non-stop " << nonStop;
    }
}

} // namespace
} // namespace gameplay_tests

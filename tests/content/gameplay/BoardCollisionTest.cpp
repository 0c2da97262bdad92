// The board's collision geometry and the steering of loose balls through it to the dock entry.
#include "gameplay/board/BoardCollision.h"

#include "BoardFixture.h"
#include "gameplay/board/BoardLayers.h"
#include "gameplay/dock/BallDetectorTrigger.h"
#include "gameplay/grid/GridKey.h"
#include "gameplay/grid/Helpers.h"
#include "gameplay/registry/GridHelpers.h"
#include "levels/builder/LevelBuilder.h"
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

// Frames until every ball of the list is on the dock, seated or gone with its customer (or the limit); answers the
// frames taken.
template <typename Step> int UntilAllInDock(const std::vector<BallComponent*>& balls, int limit, Step step) {
    std::vector<platform::Handle<BallComponent>> handles(balls.begin(), balls.end());
    for (int f = 0; f < limit; ++f) {
        if (std::all_of(handles.begin(), handles.end(), [](const platform::Handle<BallComponent>& h) {
                const BallComponent* b = h.Get();
                return !b || b->InDock || b->InCustomer;
            }))
            return f;
        step();
    }
    return limit;
}

TEST_F(BoardCollisionTest, ClosedCellsGetCollidersThatGoWhenTheyOpen) {
    // The middle cell of the top row holds no box and no empty slot: it stays closed.
    Build(MakeLevel({"12", "3.4"}));
    ASSERT_TRUE(Collision().Built());
    for (BoxComponent* box : GridHelpers::CopyAllRegisteredBoxesToNewArray()) {
        platform::BoxCollider2D* collider = Collision().CellColliderOf(box);
        ASSERT_NE(collider, nullptr);
        EXPECT_TRUE(collider->enabled());
        EXPECT_EQ(collider->layer(), BoardLayers::BoardCollider);
        EXPECT_FLOAT_EQ(collider->size().x, BoardCollision::CellSize);
    }
    ASSERT_NE(Collision().CellCollider(1, 1), nullptr);
    EXPECT_TRUE(Collision().CellCollider(1, 1)->enabled()) << "a cell without an empty slot is closed";
    BoxComponent* played = BoxAt(0, 0);
    TapCell(0, 0);
    Frames(1);
    ASSERT_TRUE(played->Launching);
    EXPECT_FALSE(Collision().CellColliderOf(played)->enabled()) << "a launching box lets the balls through";
    EXPECT_TRUE(Collision().CellColliderOf(BoxAt(1, 0))->enabled());
    Seconds(0.8);
    ASSERT_EQ(BoxAt(0, 0), nullptr);
    EXPECT_TRUE(Collision().IsOpenCell(0, 0)) << "the placeholder tile keeps the vacated cell open";
    EXPECT_FALSE(Collision().CellCollider(0, 0)->enabled());
}

TEST_F(BoardCollisionTest, WallsAndChannelEncloseTheBoardDownToTheDockEntry) {
    Build(MakeLevel({"111", "111"}));
    const auto& chain = Collision().ChainPoints();
    ASSERT_GE(chain.size(), 5u);
    EXPECT_EQ(chain.front(), chain.back()) << "a closed chain";
    const platform::Vector2 entry = Dock().EntryPosition().xy();
    // The side walls stand on the inner edges of the drawn walls, beside the level grid's outer columns.
    const int columns = levels::LevelBuilder::GridColumns();
    const float left = GridKeys::CellCenter(0, 0).x - 0.75f;
    const float right = GridKeys::CellCenter(columns - 1, 0).x + 0.75f;
    const float bottom = GridKeys::CellCenter(0, 0).y - 0.75f, top = GridKeys::CellCenter(0, 1).y + 0.75f;
    float lowest = chain.front().y, highest = chain.front().y, leftmost = chain.front().x, rightmost = leftmost;
    for (platform::Vector2 p : chain) {
        lowest = std::min(lowest, p.y), highest = std::max(highest, p.y);
        leftmost = std::min(leftmost, p.x), rightmost = std::max(rightmost, p.x);
    }
    EXPECT_FLOAT_EQ(highest, top);
    EXPECT_NEAR(leftmost, std::min(left, entry.x - BoardCollision::MouthHalfWidth), 1e-4f);
    EXPECT_NEAR(rightmost, std::max(right, entry.x + BoardCollision::MouthHalfWidth), 1e-4f);
    EXPECT_LE(lowest, bottom - BoardCollision::ChannelHeight) << "room for a ball under the board";
    EXPECT_LT(lowest, entry.y) << "the channel's floor lies under the entry";
    ASSERT_NE(Dock().EntryTrigger(), nullptr);
    EXPECT_EQ(Dock().EntryTrigger()->transform()->position().xy(), entry);
}

TEST_F(BoardCollisionTest, FlowDistancesFollowTheOpenCellsToTheOutlet) {
    // Bottom row first: empty slots up the middle column lead to the one in the top row's corner; the other cell
    // without a box ((2, 1)) holds no slot and stays closed.
    Build(MakeLevel({"1.1", "1..", "1.."}));
    for (auto [c, r] : {std::pair{1, 0}, {1, 1}, {1, 2}, {2, 2}})
        Helpers::AddEmptyPlaceHolderTile(LevelHandler::Instance(), GridKeys::CellCenter(c, r), r == 0, "fixture");
    Frames(1);
    struct Case {
        int column, row, distance;
    } cases[] = {
        {1, -1, 0},            // the outlet row under the board
        {1, 0, 1},  {1, 1, 2}, // up the open column
        {1, 2, 3},  {2, 2, 4}, // round the corner into the open top cell
        {2, 1, -1},            // no box, but no empty slot either
        {0, 0, -1},            // a box's cell
        {9, 9, -1},            // off the board
    };
    for (const Case& c : cases)
        EXPECT_EQ(Collision().FlowDistance(c.column, c.row), c.distance) << c.column << "," << c.row;
    bool reachable = false;
    platform::Vector2 target = Collision().SteerTarget(GridKeys::CellCenter(2, 2).xy(), reachable);
    EXPECT_TRUE(reachable);
    EXPECT_EQ(target, GridKeys::CellCenter(1, 2).xy()) << "from the top corner the way goes left first";
    target = Collision().SteerTarget(GridKeys::CellCenter(1, 1).xy(), reachable);
    EXPECT_EQ(target, GridKeys::CellCenter(1, 0).xy());
    // Under the board the channel leads along its floor to the entry's mouth, and there to the entry, no higher than
    // a ball fits under the closed cells (balls pushed up at a higher entry wedge against their corners).
    const platform::Vector2 entry = Dock().EntryPosition().xy();
    const float floorLane = Collision().ChannelFloor() + BallComponent::Radius;
    const float underTheBoard = GridKeys::CellCenter(0, 0).y - 0.75f - BallComponent::Radius;
    target = Collision().SteerTarget(GridKeys::CellCenter(1, -1).xy(), reachable);
    EXPECT_EQ(target, platform::Vector2(entry.x, floorLane));
    target = Collision().SteerTarget({entry.x + 0.4f, floorLane + 0.1f}, reachable);
    EXPECT_FLOAT_EQ(target.x, entry.x);
    EXPECT_FLOAT_EQ(target.y, std::clamp(entry.y, floorLane, underTheBoard));
}

TEST_F(BoardCollisionTest, BallsOfAPlayedBoxRollThroughTheBoardOntoTheDock) {
    // The box above the bottom-left one opens only once that one is played; its balls leave through its cell.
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
    for (BallComponent* b : balls)
        EXPECT_EQ(b->gameObject()->layer(), BoardLayers::DockBall);
}

TEST_F(BoardCollisionTest, BallsHeapedUnderAnOpenCellBesideTheClosedOneOverTheEntryStillReachTheDock) {
    // The entry lies under the closed bottom-left cell, higher than a ball fits there; the cell beside it is open.
    // A ball come down from the open cell rests against the closed cell's corner on a ball on the floor, the heap
    // above it and the balls behind press on: the wedge random play found holding for good.
    Build(MakeLevel({"1.1"}));
    Helpers::AddEmptyPlaceHolderTile(LevelHandler::Instance(), GridKeys::CellCenter(1, 0), true, "fixture");
    Frames(1);
    const platform::Vector2 corner = GridKeys::CellCenter(0, 0).xy() + platform::Vector2{0.75f, -0.75f};
    ASSERT_LT(Dock().EntryPosition().x, corner.x - BallComponent::Radius);
    const float floorLane = Collision().ChannelFloor() + BallComponent::Radius;
    std::vector<platform::Vector2> at = {corner + platform::Vector2{0.29f, -0.10f}, {corner.x + 0.56f, floorLane}};
    for (float x : {1.16f, 1.76f, 2.36f, 2.96f})
        at.push_back({corner.x + x, floorLane});
    for (float x : {0.86f, 1.46f, 2.06f})
        at.push_back({corner.x + x, corner.y - 0.08f});
    for (float x : {0.32f, 0.92f})
        for (float y : {0.42f, 0.98f})
            at.push_back(corner + platform::Vector2{x, y});
    std::vector<BallComponent*> balls;
    for (platform::Vector2 p : at)
        balls.push_back(BallAt({p.x, p.y, 0}));
    EXPECT_LT(UntilAllInDock(balls, 60 * 15, [&] { Frames(1); }), 60 * 15) << "every ball reaches the dock";
}

TEST_F(BoardCollisionTest, ALaunchIsMeteredSoThatBallsLeaveTheirSlotsApart) {
    Build(MakeLevel({"1"}));
    TapCell(0, 0);
    std::vector<BallComponent*> released, seen;
    for (int f = 0; f < 60 * 3; ++f) {
        Frames(1);
        for (BallComponent* b : platform::FindObjectsOfType<BallComponent>()) {
            // A ball made during this frame's update is metered from the next physics step on.
            const bool old = std::find(seen.begin(), seen.end(), b) != seen.end();
            if (!old) seen.push_back(b);
            if (!b->Roll.Released) {
                if (!old) continue;
                EXPECT_TRUE(b->Kinematic());
                EXPECT_FALSE(b->ColliderEnabled()) << "a waiting ball touches nothing";
                continue;
            }
            if (std::find(released.begin(), released.end(), b) != released.end()) continue;
            // Just let go: no rolling ball overlaps it.
            for (BallComponent* other : released) {
                if (!other->IsLoose() || Dock().IsPending(other)) continue;
                EXPECT_GE((other->transform()->position() - b->transform()->position()).Magnitude(),
                          2 * BallComponent::Radius - 0.05f);
            }
            released.push_back(b);
        }
    }
    EXPECT_EQ(released.size(), 9u);
}

TEST_F(BoardCollisionTest, TheEntryTriggerQueuesLooseBallsAndForgetsThoseThatLeave) {
    Build(MakeLevel({"111"}));
    Dock().SetRunning(false);
    BallComponent* ball = BallAt(Dock().EntryPosition());
    Frames(2);
    EXPECT_TRUE(Dock().IsPending(ball));
    // Carried out of the entry (held there by hand) it is no longer waiting.
    ball->RB()->SetPosition(Dock().EntryPosition().xy() + platform::Vector2{2.5f, 0});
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

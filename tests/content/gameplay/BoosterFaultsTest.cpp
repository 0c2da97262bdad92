// Faults random play with boosters and revives found, each pinned on a small board by the state that shows it: the
// magnet's balls, the cannon's balls, a ball taken from the dock's queue, and a board on which nothing can move.
#include "BoosterFixture.h"
#include "foundation/conditions/IConditionCollectionExtensions.h"
#include "gameplay/registry/BallManager.h"
#include "mechanics/customers/CustomerObstacles.h"
#include "mechanics/magnet/PowerUpMagnet.h"

namespace gameplay_tests {
namespace {

using BoosterFaults = BoosterFixture;
using Kettlevane::Essentials::ConditionType;
using Kettlevane::Essentials::IConditionCollectionExtensions;
using mechanics::PowerUpMagnet;

std::vector<BallComponent*> MagnetBalls() {
    std::vector<BallComponent*> out;
    for (BallComponent* b : platform::FindObjectsOfType<BallComponent>())
        if (!b->IsDestroyed() && !b->RemovedByRule && b->ComingFromMagnet) out.push_back(b);
    return out;
}

// The only customer of the box's colour is iced. Its balls flew with their colliders on (and knocked rolling balls
// through the channel's floor), and found no free taker: they lay in the box's cell for good. Now they fly touching
// nothing, the iced customer is found by the second search, its ice breaks, it takes three in a 0.5 s flight, and
// the balls no customer has room for are taken away.
TEST_F(BoosterFaults, MagnetBallsFlyTouchingNothingToAHeldCustomerWhoseObstacleBreaks) {
    Build(MakeLevel({"1"}, 1));
    BoxComponent* box = BoxAt(0, 0);
    ASSERT_NE(box, nullptr);
    SetLanes({{0, {box->ItemType}}});
    CustomerComponent* iced = Lanes().GetCustomer(0);
    ASSERT_TRUE(mechanics::customers::BuildCustomerObstacle(iced, ConditionType::IceCustomer));
    ASSERT_TRUE(IConditionCollectionExtensions::HasConditionFromList(iced, iced->ConditionsThatPreventAddingBalls));
    auto& magnet = Find<PowerUpMagnet>();
    ASSERT_TRUE(magnet.Launch());
    magnet.Choose(box);
    Frames(3);
    const auto flying = MagnetBalls();
    ASSERT_FALSE(flying.empty());
    for (BallComponent* b : flying) {
        EXPECT_FALSE(b->ColliderEnabled()) << "a flying ball touches nothing";
        EXPECT_TRUE(b->Kinematic());
        EXPECT_TRUE(b->InCustomer) << "handed to the iced customer";
    }
    platform::Handle<BallComponent> first(flying.front());
    Seconds(0.45);
    ASSERT_TRUE(first.Alive());
    EXPECT_TRUE(first->Flying()) << "the seat flight takes 0.5 s";
    platform::Handle<CustomerComponent> icedHandle(iced);
    Seconds(1.5);
    // Served in full, the customer may already have left its lane.
    if (icedHandle.Alive()) {
        EXPECT_FALSE(IConditionCollectionExtensions::HasConditionFromList(icedHandle.Get(),
                                                                          icedHandle->ConditionsThatPreventAddingBalls))
            << "its ice broke for the magnet";
        EXPECT_EQ(icedHandle->currentCapacity(), icedHandle->Capacity);
    }
    for (BallComponent* b : MagnetBalls())
        EXPECT_TRUE(b->InCustomer) << "no magnet ball stops short of a seat";
    EXPECT_EQ(BallManager::Instance()->Counts().Vanished, 0);
    EXPECT_FALSE(magnet.PowerUpInUse());
}

// The cannon's balls rested in its hopper as free bodies: the board steered them into its closed cells.
TEST_F(BoosterFaults, TheCannonHoldsItsBallsUntilItShootsThem) {
    Build(MakeLevel({"1"}, 1));
    SetLanes({{0, {ItemTypesEnum::Color1_Red}}});
    Dock().SetRunning(false);
    const auto balls = PlaceOnDock({ItemTypesEnum::Color2_LightBlue, ItemTypesEnum::Color2_LightBlue});
    ASSERT_TRUE(Find<PowerUpCannon>().Launch());
    Seconds(0.9);
    for (BallComponent* b : balls) {
        EXPECT_FALSE(b->InDock);
        EXPECT_TRUE(b->Kinematic()) << "no body the board steers";
        EXPECT_FALSE(b->ColliderEnabled());
        EXPECT_GT(b->HeldByRules, 0) << "the cannon's, not a loose ball";
    }
}

// A customer took a ball that waited at the dock's entry: it was in the customer and in the dock's queue at once.
TEST_F(BoosterFaults, ABallACustomerTakesLeavesTheDocksQueue) {
    Build(MakeLevel({"1"}, 1));
    SetLanes({{0, {ItemTypesEnum::Color1_Red}}});
    BallComponent* ball = InFlight(ItemTypesEnum::Color1_Red);
    ball->SetKinematic(false);
    ball->SetColliderEnabled(true);
    Dock().SetRunning(false);
    ASSERT_TRUE(Dock().TryEnqueueLooseBallForDock(ball));
    ASSERT_TRUE(Dock().IsPending(ball));
    ASSERT_TRUE(Lanes().GetCustomer(0)->AddBall(ball, 0.5f, true));
    EXPECT_FALSE(Dock().IsPending(ball));
}

// The only box is played, its balls reach the dock, and no customer wants their colour: nothing can move any more
// with room on the dock. The level was neither won nor lost; now it is lost, once, after the board stood still.
TEST_F(BoosterFaults, ABoardOnWhichNothingCanMoveIsLost) {
    Build(MakeLevel({"1"}, 1));
    BoxComponent* box = BoxAt(0, 0);
    ASSERT_NE(box, nullptr);
    SetLanes(
        {{0,
          {box->ItemType == ItemTypesEnum::Color1_Red ? ItemTypesEnum::Color2_LightBlue : ItemTypesEnum::Color1_Red}}});
    Seconds(LevelHandler::StillDelaySeconds + 1);
    EXPECT_EQ(Count("Failed"), 0) << "a box a tap launches is no still board";
    TapCell(0, 0);
    Seconds(3);
    ASSERT_EQ(Dock().GetBallsCount(), 9);
    EXPECT_EQ(Count("Failed"), 0) << "not before it has stood still long enough";
    Seconds(LevelHandler::StillDelaySeconds + 1);
    EXPECT_EQ(Count("Failed"), 1);
    EXPECT_TRUE(Level().Failed());
    Seconds(LevelHandler::StillDelaySeconds + 1);
    EXPECT_EQ(Count("Failed"), 1) << "once, until a revive";
}

} // namespace
} // namespace gameplay_tests

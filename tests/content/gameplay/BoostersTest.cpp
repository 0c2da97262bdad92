/*
 * Launches the cannon and shuffle boosters and steps a booster tutorial, checking what each does
 * to lanes, dock and controls. Most tests build a small level, set lanes and dock by hand with the
 * dock stopped, launch, and then advance simulated time to read the result. A launch takes effect
 * in two stages: the call itself accepts or refuses and may reorder lanes at once, while balls,
 * customers and lids move over the following seconds. Launch returns false when a needed piece is
 * absent or a run is under way, and a refused start must leave the controls enabled.
 */
#include "BoosterFixture.h"
#include "gameplay/boosters/TutorialBoosters.h"
#include "platform/core/Templates.h"
#include "platform/random/Random.h"

namespace gameplay_tests {
namespace {

using Boosters = BoosterFixture;
namespace ge = Kettlevane::Essentials::GameEvents;
constexpr auto Red = ItemTypesEnum::Color1_Red, Blue = ItemTypesEnum::Color2_LightBlue,
               Yellow = ItemTypesEnum::Color3_Yellow, Green = ItemTypesEnum::Color5_Green;

TEST_F(Boosters, TheCannonServesEveryLanesFrontThenEverySecondCustomer) {
    Build(MakeLevel({"1"}, 1));
    auto customer = [](const char* name) {
        return platform::SceneObject::Create(name)->AddComponent<CustomerComponent>();
    };
    CustomerComponent *a0 = customer("a0"), *a1 = customer("a1"), *a2 = customer("a2"), *b0 = customer("b0"),
                      *b2 = customer("b2"), *c0 = customer("c0");
    // The lanes are passed as 2, 0, 1, yet the result runs by lane number. The first pass takes
    // index 0 of each lane (a0, b0, c0), the next index 1, then index 2. Lane 1's null is skipped
    // but keeps its place: b2 stays in the third pass, after a2, instead of moving up beside a1.
    const auto order = PowerUpCannon::CustomerOrder({{2, {c0}}, {0, {a0, a1, a2}}, {1, {b0, nullptr, b2}}});
    EXPECT_EQ(order, (std::vector<CustomerComponent*>{a0, b0, c0, a1, a2, b2}));
    EXPECT_TRUE(PowerUpCannon::CustomerOrder({}).empty());
}

TEST_F(Boosters, TheCannonClearsTheDockIntoCustomersAndLeaves) {
    Build(MakeLevel({"1"}, 2));
    SetLanes({{0, {Red, Blue, Red}}, {1, {Blue, Red}}});
    Dock().SetRunning(false);
    // Four red, two blue and one yellow ball; the lanes hold no yellow customer, so one ball is
    // certain to be left over.
    PlaceOnDock({Red, Blue, Red, Yellow, Blue, Red, Red});
    auto& cannon = Find<PowerUpCannon>();
    auto& controls = Find<Controls>();
    // This customer is expected to be destroyed during the run, so it is held by a handle that can
    // still be asked Alive() afterwards. The customers below survive and are read through plain
    // pointers at the end.
    platform::Handle<CustomerComponent> laneZeroFront(Lanes().GetCustomer(0));
    CustomerComponent* laneOneFront = Lanes().GetCustomer(1);
    CustomerComponent* laneZeroSecond = Lanes().GetSlot(0, 1);
    CustomerComponent* laneOneSecond = Lanes().GetSlot(1, 1);
    CustomerComponent* laneZeroThird = Lanes().GetSlot(0, 2);
    ASSERT_TRUE(cannon.HasUsableBalls());
    ASSERT_TRUE(cannon.Launch());
    EXPECT_FALSE(cannon.Launch()) << "a run is under way";
    EXPECT_TRUE(cannon.PowerUpInUse());
    EXPECT_TRUE(controls.ControlsDisabled());
    ASSERT_NE(cannon.Cannon(), nullptr);
    // 0.7 s is enough for the lift but not the whole run; the four seconds after it cover the
    // shots, the departure and the return of the controls.
    Seconds(0.7);
    EXPECT_EQ(Dock().GetBallsCount(), 0) << "every free ball is lifted into the cannon";
    Seconds(4);
    EXPECT_FALSE(cannon.PowerUpInUse());
    EXPECT_FALSE(controls.ControlsDisabled());
    EXPECT_EQ(cannon.Cannon(), nullptr);
    EXPECT_EQ(Level().Booster3Used, 1) << "PowerUpUsed once";
    // Four red: lane 0's front (3 seats) is filled first and leaves; the fourth goes to the next red in the order,
    // lane 1's second, before lane 0's third. The two blue go to lane 1's front, none to lane 0's second.
    EXPECT_FALSE(laneZeroFront.Alive());
    // currentCapacity counts the balls a customer has taken, not the seats left: two blue balls
    // read as 2, and an untouched customer reads 0.
    EXPECT_EQ(laneOneFront->currentCapacity(), 2);
    EXPECT_EQ(laneZeroSecond->currentCapacity(), 0);
    EXPECT_EQ(laneOneSecond->currentCapacity(), 1);
    EXPECT_EQ(laneZeroThird->currentCapacity(), 0);
    int yellow = 0;
    // The whole scene is searched, not the dock, because the dock was already empty once the balls
    // were lifted and would not show a yellow ball left behind.
    for (BallComponent* b : platform::FindObjectsOfType<BallComponent>())
        if (b->ItemType == Yellow) ++yellow;
    EXPECT_EQ(yellow, 0) << "a ball no customer takes leaves with the cannon";
}

// The template's root has a child named Cannon and nothing below it. The dock holds three balls,
// so the refusal comes from the incomplete template and not from a lack of balls.
TEST_F(Boosters, ACannonWithoutItsBarrelDoesNotStartAndLeavesTheDockAlone) {
    platform::Templates::RegisterIfMissing("Test/CannonWithoutBarrel", [](platform::SceneObject& root) {
        platform::SceneObject::Create("Cannon", root.transform());
    });
    Build(MakeLevel({"1"}, 1));
    Dock().SetRunning(false);
    PlaceOnDock({Blue, Blue, Blue});
    auto& cannon = Find<PowerUpCannon>();
    cannon.CannonPrefab = "Test/CannonWithoutBarrel";
    EXPECT_FALSE(cannon.Launch());
    // Two seconds pass before the checks so that a lift or a use count arriving late would also be
    // caught.
    Seconds(2);
    EXPECT_EQ(Dock().GetBallsCount(), 3);
    EXPECT_FALSE(cannon.PowerUpInUse());
    EXPECT_FALSE(Find<Controls>().ControlsDisabled());
    EXPECT_EQ(Level().Booster3Used, 0);
}

TEST_F(Boosters, BoostersWithoutADockDoNotStart) {
    Build(MakeLevel({"1"}, 1));
    // The dock has to be gone at once: no frame is stepped between this line and the launches.
    platform::Object::DestroyImmediate(Dock().gameObject());
    EXPECT_FALSE(Find<PowerUpCannon>().Launch());
    EXPECT_FALSE(Find<PowerUpShuffle>().Launch());
    EXPECT_FALSE(Find<PowerUpCannon>().PowerUpInUse());
    EXPECT_FALSE(Find<PowerUpShuffle>().PowerUpInUse());
}

// The parameter is the random seed, so each seed runs as a test of its own on a fresh board.
class ShuffleSeeds : public BoosterFixture, public ::testing::WithParamInterface<int> {};

TEST_P(ShuffleSeeds, PrefersPlentifulDockColoursWithOneSeededDrawPerLane) {
    {
        const int seed = GetParam();
        Build(MakeLevel({"1"}, 2));
        SetLanes({{0, {Green, Red, Blue}}, {1, {Green, Red, Blue}}});
        Dock().SetRunning(false);
        PlaceOnDock({Red, Red, Red, Blue, Blue});
        // Replays the shuffle's draws ahead of time. Lane 0 has one preferred candidate, so its
        // draw is Range(0, 1), which must be spent although it can only give 0. Lane 1 then draws
        // from two candidates, and adding 1 skips the front slot, giving slot 1 or 2. Seeding
        // again lets the shuffle consume the same sequence; an extra draw inside it, or a missing
        // one, would shift lane 1's result.
        platform::Random::InitState(seed);
        platform::Random::Range(0, 1);
        const int secondLaneDraw = 1 + platform::Random::Range(0, 2);
        platform::Random::InitState(seed);
        auto& shuffle = Find<PowerUpShuffle>();
        ASSERT_TRUE(shuffle.Launch());
        // Red weighs 3: lane 0 draws among its red customers only, and red drops to 0.
        EXPECT_EQ(LaneColours(0), (std::vector<ItemTypesEnum>{Red, Green, Blue})) << seed;
        // Only the colour brought to the front loses its weight: red goes from 3 to 0 and blue
        // keeps its 2. Lane 1 may still draw red after this, so a weight of 2 is not enough to be
        // preferred.
        EXPECT_EQ(shuffle.Weights().at(Red), 0);
        EXPECT_EQ(shuffle.Weights().at(Blue), 2);
        // Nothing is preferred any more: lane 1 draws among all its candidates.
        EXPECT_EQ(LaneColours(1)[0], secondLaneDraw == 1 ? Red : Blue) << seed;
        // The shuffle swaps two slots and does not rotate the lane. A draw of 1 turns green, red,
        // blue into red, green, blue; a draw of 2 gives blue, red, green. Either way the old front
        // lands in the drawn slot.
        EXPECT_EQ(LaneColours(1)[static_cast<std::size_t>(secondLaneDraw)], Green) << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Boosters, ShuffleSeeds, ::testing::Values(1, 2, 3, 4, 5, 6));

TEST_F(Boosters, TheShuffleMovesTheSwappedCustomersAndOpensTheNewFront) {
    Build(MakeLevel({"1"}, 1));
    SetLanes({{0, {Green, Red}}});
    Dock().SetRunning(false);
    PlaceOnDock({Red});
    CustomerComponent* oldFront = Lanes().GetCustomer(0);
    CustomerComponent* newFront = Lanes().GetSlot(0, 1);
    // Read before the launch, since the old front starts to leave this spot once the shuffle runs.
    const platform::Vector3 frontPos = oldFront->transform()->position();
    auto& shuffle = Find<PowerUpShuffle>();
    ASSERT_TRUE(shuffle.Launch());
    EXPECT_FALSE(shuffle.Launch());
    // The lane's order changes inside Launch, before any frame is stepped; the customers'
    // positions catch up later. Code that reads the lane during the animation therefore already
    // sees the new front.
    EXPECT_EQ(Lanes().GetCustomer(0), newFront);
    Seconds(0.3);
    EXPECT_FALSE(Lanes().GetSlot(0, 1)->LidOpen) << "gathered with their lids shut";
    Seconds(1.0);
    EXPECT_TRUE((newFront->transform()->position() - frontPos).Magnitude() < 0.01f);
    EXPECT_TRUE(newFront->LidOpen);
    EXPECT_FALSE(oldFront->LidOpen);
    EXPECT_EQ(Level().Booster2Used, 1) << "PowerUpUsed once";
    // The swap has been counted as used by 1.3 s, but PowerUpInUse and the controls are only
    // checked at 1.7 s, after the closing part of the animation.
    Seconds(0.4);
    EXPECT_FALSE(shuffle.PowerUpInUse());
    EXPECT_FALSE(Find<Controls>().ControlsDisabled());
}

TEST_F(Boosters, ATutorialHidesItsFirstPhaseOnAnyBoosterAndEndsWithTheFirstBox) {
    Build(MakeLevel({"1"}, 1));
    auto* root = platform::SceneObject::Create("Tutorial");
    auto* first = platform::SceneObject::Create("First", root->transform());
    auto* second = platform::SceneObject::Create("Second", root->transform());
    auto* tutorial = root->AddComponent<TutorialBoosters>();
    tutorial->PowerUpType = Dravelin::Common::PowerUpTypeEnum::Magnet;
    tutorial->FirstPhaseObjects.emplace_back(first);
    tutorial->SecondPhaseObjects.emplace_back(second);
    // One frame lets the tutorial set its starting state, with the first phase shown and the
    // second hidden.
    Frames(1);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf());
    // The tutorial is set to Magnet but a Shuffle message is sent, which shows that the first
    // phase ends on a booster of another type too.
    Send(ge::PowerUpActivated{ge::PowerUpTypeEnum::Shuffle});
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(second->activeSelf()) << "a magnet tutorial goes on to its second phase";
    Send(ge::BoxActivated{});
    EXPECT_TRUE(tutorial->TutorialDone());
    EXPECT_FALSE(second->activeSelf());
    // Sends the tutorial's own type this time, so staying hidden is due to the tutorial being done
    // and not to a mismatched type.
    Send(ge::PowerUpActivated{ge::PowerUpTypeEnum::Magnet});
    EXPECT_FALSE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf()) << "nothing comes back once done";
}

} // namespace
} // namespace gameplay_tests

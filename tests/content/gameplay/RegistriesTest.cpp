/*
 * Checks the lookups that board rules share: the box and ball registries, ball-spawn overrides
 * found through a box's conditions, cell reservations with their spawner counters, and neighbour
 * rays. The fixture tests build a tiny level, and several then change fields on live objects and
 * query again with no frame in between, so the answers must follow the current fields.
 * Reservations and counters are shared static state, which is why the one test without the fixture
 * resets them at both ends.
 */
#include "BoardFixture.h"
#include "foundation/conditions/ICondition.h"
#include "gameplay/grid/EmptyGridSlot.h"
#include "gameplay/grid/GridSlotManager.h"
#include "gameplay/grid/Helpers.h"
#include "gameplay/registry/GridHelpers.h"
#include "gameplay/registry/TessaloopConditionsExtensions.h"

namespace gameplay_tests {
namespace {

using Registries = BoardFixture;
using Kettlevane::Essentials::ConditionState;
using Kettlevane::Essentials::ConditionType;

TEST_F(Registries, BoxesRegisterOnceAndDestroyedOnesLeaveTheCopies) {
    Build(MakeLevel({"12"}));
    BoxComponent* box = BoxAt(0, 0);
    const auto before = GridHelpers::AllBoxes().size();
    GridHelpers::Register(box);
    EXPECT_EQ(GridHelpers::AllBoxes().size(), before);
    // No frame runs between this and the next call, so the copy itself has to leave out a box that
    // is destroyed but still registered.
    platform::Object::Destroy(box->gameObject());
    EXPECT_EQ(GridHelpers::CopyAllRegisteredBoxesToNewArray().size(), before - 1) << "even before it unregisters";
}

TEST_F(Registries, PlayableBoxNeedsAnOpenIdleBoxWithBalls) {
    // Rows are listed bottom first and the bottom row starts open, so the "2" box is shut in
    // behind the one at (0, 0).
    Build(MakeLevel({"1", "2"}));
    EXPECT_TRUE(GridHelpers::HasPlayableBox());
    BoxComponent* open = BoxAt(0, 0);
    std::vector<BoxComponent*> exclude = {open};
    EXPECT_FALSE(GridHelpers::HasPlayableBox(&exclude)) << "the other box is closed";
    open->IsLocked = 1;
    EXPECT_FALSE(GridHelpers::HasPlayableBox());
    // The lock is undone first, so the last check fails on Launching alone.
    open->IsLocked = 0;
    open->Launching = true;
    EXPECT_FALSE(GridHelpers::HasPlayableBox());
}

TEST_F(Registries, BallsOnTheDockOrInACustomerAreNotInPlay) {
    Build(MakeLevel({"1"}));
    FillDock(2, ItemTypesEnum::Color1_Red);
    auto* loose = platform::SceneObject::Create("loose")->AddComponent<BallComponent>();
    auto& inPlay = BallManager::Instance()->GetBallsInPlayNonAlloc();
    ASSERT_EQ(inPlay.size(), 1u);
    EXPECT_EQ(inPlay[0], loose);
    loose->InCustomer = true;
    EXPECT_TRUE(BallManager::Instance()->GetBallsInPlayNonAlloc().empty());
}

// Claims every slot and reports success without making a ball, so whether the override applies
// depends only on the state the test sets.
class SpawnOverride : public Kettlevane::Essentials::ICondition, public IBallSpawnOverride {
public:
    Kettlevane::Essentials::ConditionState state = Kettlevane::Essentials::ConditionState::Active;
    Kettlevane::Essentials::ConditionType ConditionType() const override {
        return Kettlevane::Essentials::ConditionType::BlockerBalls;
    }
    Kettlevane::Essentials::ConditionState ConditionState() const override { return state; }
    void Complete() override {}
    void CompleteEarly() override {}
    void Cleanup() override {}
    bool OverridesBallSpawn(int) const override { return true; }
    bool TryOverrideBallSpawn(int, BallComponent*& ball, platform::Vector3) override {
        ball = nullptr;
        return true;
    }
};

TEST_F(Registries, CompletingConditionsStillOverrideSlotsCompletedOnesDoNot) {
    Build(MakeLevel({"1"}));
    BoxComponent* box = BoxAt(0, 0);
    SpawnOverride condition;
    box->Conditions().push_back(&condition);
    BallComponent* ball = nullptr;
    condition.state = ConditionState::Completing;
    EXPECT_TRUE(TessaloopConditionsExtensions::TryOverrideBallSpawn(box, 0, ball, {}));
    condition.state = ConditionState::Completed;
    EXPECT_FALSE(TessaloopConditionsExtensions::TryOverrideBallSpawn(box, 0, ball, {}));
    // The box holds a pointer to a condition on this function's stack and outlives the function,
    // so the list is emptied before the condition goes away.
    box->Conditions().clear();
}

TEST(GridSlots, ReservationsAndSpawnCounters) {
    GridSlotManager::ResetAll();
    EXPECT_TRUE(GridSlotManager::TryReserve({0.75f, 0.75f, 0}));
    // Same cell as before: keys count in hundredths, so 0.751 and 0.7501 both give 75, and z plays
    // no part.
    EXPECT_FALSE(GridSlotManager::TryReserve({0.751f, 0.7501f, 3}));
    GridSlotManager::Release({0.75f, 0.75f, 0});
    EXPECT_TRUE(GridSlotManager::TryReserve({0.75f, 0.75f, 0}));
    // An end with no matching begin must not leave the spawner looking active.
    GridSlotManager::EndSpawning(SpawnerType::Elevator);
    EXPECT_FALSE(GridSlotManager::IsSpawnerActive(SpawnerType::Elevator));
    GridSlotManager::BeginSpawning(SpawnerType::SideTunnel);
    EXPECT_TRUE(GridSlotManager::IsAnySpawnerActiveExcept(SpawnerType::GiftBox));
    EXPECT_FALSE(GridSlotManager::IsAnySpawnerActiveExcept(SpawnerType::SideTunnel));
    EXPECT_FALSE(GridSlotManager::IsAnySpawnerActive()) << "the booster switch is off";
    GridSlotManager::BeginSpawning(static_cast<SpawnerType>(17));
    EXPECT_FALSE(GridSlotManager::IsSpawnerActive(static_cast<SpawnerType>(17)));
    GridSlotManager::ResetAll();
}

TEST_F(Registries, LevelEndClearsReservationsAndPlayedBoxesLeavePlaceholders) {
    Build(MakeLevel({"1"}, 1));
    GridSlotManager::InitStatics();
    TapCell(0, 0);
    Seconds(1);
    ASSERT_EQ(LevelHandler::EmptyTiles.size(), 1u);
    EmptyGridSlot* tile = LevelHandler::EmptyTiles[0].Get();
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->OpenAtStart);
    // The tile still matches 4 units away in depth, as only x and y decide the cell.
    EXPECT_TRUE(tile->IsInSamePosition(GameplayScene::CellPosition(0, 0) + platform::Vector3(0, 0, 4)));
    // Nothing in the test releases this cell, so only the level's end can clear it; the count
    // below first proves that the level did end.
    GridSlotManager::TryReserve({9, 9, 0});
    Seconds(12);
    ASSERT_EQ(Count("Completed level"), 1);
    EXPECT_FALSE(GridSlotManager::IsReserved({9, 9, 0}));
}

TEST_F(Registries, NeighbourRaysSkipReviveBoxes) {
    Build(MakeLevel({"123"}));
    BoxComponent* middle = BoxAt(1, 0);
    platform::Vector3 p = middle->transform()->position();
    EXPECT_EQ(Helpers::CheckNeighborBox(p, platform::Vector3::Left(), 1.5f), BoxAt(0, 0));
    BoxAt(0, 0)->ReviveBox = true;
    EXPECT_EQ(Helpers::CheckNeighborBox(p, platform::Vector3::Left(), 1.5f), nullptr);
    // With the left box skipped, only the right one is left. The rays start inside the middle box
    // and never report it.
    EXPECT_EQ(Helpers::GetNeighborBoxes(p).size(), 1u);
    EXPECT_EQ(Helpers::CheckNeighborBox(p, platform::Vector3::Up(), 1.5f), nullptr);
}

} // namespace
} // namespace gameplay_tests

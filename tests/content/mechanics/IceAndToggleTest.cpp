/*
 * Plays boxes on small boards and checks how an ice cover and a toggle lid answer to launches
 * around them. A board is built from rows of text plus marks on chosen cells, and the controller
 * is then fetched from the box it sits on. Play taps a cell and lets a second pass unless told
 * otherwise, so it suits settled results; TapCell alone is used where a state must be read while
 * the launch is still going on. Ice loses health to plays directly beside it, while a lid flips on
 * plays elsewhere as long as something stays playable.
 */
#include "MechanicsFixture.h"
#include "foundation/conditions/IConditionCollectionExtensions.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "gameplay/registry/GridHelpers.h"
#include "mechanics/ice/IceBoxController.h"
#include "mechanics/toggle/ToggleBoxController.h"

namespace gameplay_tests {
namespace {

using Kettlevane::Essentials::ConditionState;
using Kettlevane::Essentials::ConditionType;
using Kettlevane::Essentials::IConditionCollectionExtensions;
using mechanics::IceBoxController;
using mechanics::ToggleBoxController;

using IceBoxes = MechanicsFixture;
using ToggleBoxes = MechanicsFixture;

// Gives null both for an empty cell and for a box without ice, so one assertion in the test covers
// both.
IceBoxController* IceOf(BoxComponent* box) {
    return box ? box->gameObject()->GetComponent<IceBoxController>() : nullptr;
}
// Null for a missing box or one without a toggle, as above.
ToggleBoxController* ToggleOf(BoxComponent* box) {
    return box ? box->gameObject()->GetComponent<ToggleBoxController>() : nullptr;
}

TEST_F(IceBoxes, TwoNeighbouringPlaysBreakItAndTheBoxOpens) {
    // The iced box (1,1) has closed neighbours beside it, so a lost point leaves playable boxes around it.
    BuildWith({"111", "323"}, [](Data::LevelDataSO& l) { Mark(l, 1, 1, Data::CellModifiers::IceBox); });
    // Rows are given bottom first, so this is the 2 in the middle of "323".
    BoxComponent* iced = BoxAt(1, 1);
    IceBoxController* ice = IceOf(iced);
    ASSERT_NE(ice, nullptr);
    EXPECT_EQ(ice->Health(), 2);
    ASSERT_NE(ice->Visual(), nullptr);
    EXPECT_EQ(ice->Visual()->CracksShown(), 0);

    TapCell(1, 1); // swallowed: no launch, no refusal
    EXPECT_FALSE(iced->Launching);
    EXPECT_EQ(Count("BoxActivated"), 0);

    // Cell (0,0) touches (1,1) only at a corner, which does not count. Playing it also frees the
    // closed box above it, (0,1), for the second hit.
    Play(0, 0); // not a neighbour of the ice
    EXPECT_EQ(ice->Health(), 2);
    Play(1, 0);
    EXPECT_EQ(ice->Health(), 1);
    EXPECT_EQ(ice->Visual()->CracksShown(), 1);
    EXPECT_EQ(ice->ConditionState(), ConditionState::Active);
    EXPECT_FALSE(iced->IsRevealed());

    // The short wait catches the ice while it is still breaking; with the usual second the
    // condition could already be gone.
    Play(0, 1, 0.1);
    EXPECT_EQ(ice->ConditionState(), ConditionState::Completing);
    EXPECT_FALSE(iced->CanClick) << "a breaking ice box stays untappable";
    Seconds(1.0);
    // From here on the checks go through the box and no longer through the ice controller, whose
    // condition has ended.
    EXPECT_FALSE(IConditionCollectionExtensions::HasCondition(iced, ConditionType::IceBox, true));
    EXPECT_TRUE(iced->IsRevealed());
    EXPECT_TRUE(iced->CanClick);
}

TEST_F(IceBoxes, BreaksAtOnceWhenNothingPlayableIsLeftAroundIt) {
    BuildWith({"111", ".2."}, [](Data::LevelDataSO& l) { Mark(l, 1, 1, Data::CellModifiers::IceBox); });
    IceBoxController* ice = IceOf(BoxAt(1, 1));
    ASSERT_NE(ice, nullptr);
    // Its only neighbour launches: with health left the dead end breaks it.
    TapCell(1, 0);
    EXPECT_EQ(ice->Health(), 1);
    // One point is left, so it is not the damage that ends the ice: no playable box remains that
    // could take the last one.
    EXPECT_EQ(ice->ConditionState(), ConditionState::Completing);
}

TEST_F(IceBoxes, ALaunchOfTheIcedBoxItselfBreaksIt) {
    BuildWith({"111", "323"}, [](Data::LevelDataSO& l) { Mark(l, 2, 1, Data::CellModifiers::IceBox); });
    BoxComponent* iced = BoxAt(2, 1);
    IceBoxController* ice = IceOf(iced);
    ASSERT_NE(ice, nullptr);
    // Called directly, because a tap on an iced box is swallowed and would never start a launch.
    iced->LaunchBallsFromBox({});
    // Health stays at its full 2: this way of breaking does not go through damage.
    EXPECT_EQ(ice->Health(), 2);
    EXPECT_EQ(ice->ConditionState(), ConditionState::Completing);
}

TEST_F(ToggleBoxes, LidFlipsWithPlaysElsewhereAndEndsWhenPlayed) {
    BuildWith({"1234"}, [](Data::LevelDataSO& l) { Toggle(l, 0, 0, true); });
    BoxComponent* box = BoxAt(0, 0);
    ToggleBoxController* toggle = ToggleOf(box);
    ASSERT_NE(toggle, nullptr);
    ASSERT_NE(toggle->Visual(), nullptr);
    EXPECT_TRUE(toggle->IsMechanicActive());
    EXPECT_TRUE(toggle->IsToggleLocked());
    EXPECT_FALSE(toggle->Visual()->Opened());
    const std::vector<BoxComponent*> others{BoxAt(1, 0), BoxAt(2, 0), BoxAt(3, 0)};
    // The list names the boxes to leave out. The other three can still be played, so only without
    // them does the answer depend on the closed lid.
    EXPECT_FALSE(GridHelpers::HasPlayableBox(&others)) << "a closed lid is not playable";

    TapCell(0, 0);
    EXPECT_EQ(box->LastTrigger, "CantClick");
    EXPECT_FALSE(box->Launching);

    // The lid goes from closed to open, closed and open again over the three plays. It may close
    // on the second because (3,0) is still there to play.
    Play(1, 0);
    EXPECT_FALSE(toggle->IsToggleLocked());
    EXPECT_TRUE(toggle->Visual()->Opened());
    Play(2, 0); // another box stays playable: the lid may close
    EXPECT_TRUE(toggle->IsToggleLocked());
    Play(3, 0); // a closed lid always opens
    EXPECT_FALSE(toggle->IsToggleLocked());
    // Tapped without waiting, because the launch flag and the completed state are read before the
    // box goes.
    TapCell(0, 0);
    EXPECT_TRUE(box->Launching);
    EXPECT_EQ(toggle->ConditionState(), ConditionState::Completed);
}

TEST_F(ToggleBoxes, AnOpenLidDoesNotCloseOnTheLastOtherBox) {
    BuildWith({"12"}, [](Data::LevelDataSO& l) { Toggle(l, 0, 0, false); });
    ToggleBoxController* toggle = ToggleOf(BoxAt(0, 0));
    ASSERT_NE(toggle, nullptr);
    Play(1, 0);
    EXPECT_FALSE(toggle->IsToggleLocked()) << "closing would leave the board without a playable box";
}

TEST_F(ToggleBoxes, TwoTogglesInOneMoveMayCloseOnEachOther) {
    // The first toggle opens on the move; the second may then close, although nothing else stays playable.
    BuildWith({"123"}, [](Data::LevelDataSO& l) {
        Toggle(l, 0, 0, true);
        Toggle(l, 2, 0, false);
    });
    ToggleBoxController* first = ToggleOf(BoxAt(0, 0));
    ToggleBoxController* second = ToggleOf(BoxAt(2, 0));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Both lids answer to this one play, so the order matters: if the second decided while the
    // first was still closed, it would find nothing else playable and stay open.
    Play(1, 0);
    EXPECT_FALSE(first->IsToggleLocked());
    EXPECT_TRUE(second->IsToggleLocked());
    // Playing the first toggle's own box ends it (its box then goes, and the toggle with it) and opens the second.
    TapCell(0, 0);
    EXPECT_EQ(first->ConditionState(), ConditionState::Completed);
    // After this wait only the second toggle may be read, since the first has gone with its box.
    Seconds(1.0);
    EXPECT_FALSE(second->IsToggleLocked());
}

TEST_F(ToggleBoxes, AMagnetUseThatLeavesNothingPlayableOpensTheLid) {
    BuildWith({"12"}, [](Data::LevelDataSO& l) { Toggle(l, 0, 0, true); });
    ToggleBoxController* toggle = ToggleOf(BoxAt(0, 0));
    ASSERT_NE(toggle, nullptr);
    auto& bus = Kettlevane::Essentials::MessageBusStatic::Bus();
    namespace ge = Kettlevane::Essentials::GameEvents;
    bus.Send(ge::PowerUpUsed{ge::PowerUpTypeEnum::Magnet});
    EXPECT_TRUE(toggle->IsToggleLocked()) << "another box is still playable";
    // Makes the other box unplayable without launching it. A launch would flip the lid by itself
    // and hide what the magnet does.
    BoxAt(1, 0)->CanClick = false;
    // The board is now the same as for the magnet below, so the kind of power-up is the one
    // difference between the two results.
    bus.Send(ge::PowerUpUsed{ge::PowerUpTypeEnum::Shuffle});
    EXPECT_TRUE(toggle->IsToggleLocked()) << "only the magnet opens it";
    bus.Send(ge::PowerUpUsed{ge::PowerUpTypeEnum::Magnet});
    EXPECT_FALSE(toggle->IsToggleLocked());
}

} // namespace
} // namespace gameplay_tests

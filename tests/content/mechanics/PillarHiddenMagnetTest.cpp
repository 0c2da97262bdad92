/*
 * Builds boards with pillars, hidden boxes and the magnet power-up, then plays cells and reads the
 * state the mechanics leave behind. Pillars hold the boxes on their stalk through a condition,
 * which ends some time after the health has dropped, so the pillar test steps time between a play
 * and its effect. The magnet tests go from launch to offered boxes to a choice or a cancel, and
 * watch the controls and the use message on the way. The last two tests take their boards from
 * named levels and check that a box the magnet takes still acts on its tunnel or pin.
 */
#include "MechanicsFixture.h"
#include "foundation/conditions/IConditionCollectionExtensions.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "gameplay/render/ItemMaterials.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "mechanics/hidden/HiddenBoxComponent.h"
#include "mechanics/ice/IceBoxController.h"
#include "mechanics/magnet/PowerUpMagnet.h"
#include "mechanics/pin/PinController.h"
#include "gameplay/tunnel/CenterTunnelComponent.h"
#include "content/gameplay/ShippedLevels.h"
#include "levels/io/LevelRegistry.h"
#include "mechanics/pillar/RemovablePillarController.h"
#include "mechanics/toggle/ToggleBoxController.h"

#include <algorithm>

namespace gameplay_tests {
namespace {

using Kettlevane::Essentials::ConditionState;
using Kettlevane::Essentials::ConditionType;
using Kettlevane::Essentials::IConditionCollectionExtensions;
namespace ge = Kettlevane::Essentials::GameEvents;
using mechanics::HiddenBoxComponent;
using mechanics::PowerUpMagnet;
using mechanics::RemovablePillarController;
using mechanics::SuperHiddenBoxComponent;

using Pillars = MechanicsFixture;
using HiddenBoxes = MechanicsFixture;
using Magnet = MechanicsFixture;

// Reads the condition on the box, not the pillar's own list of boxes, so it tells when a box is
// really let go: the health can already be lower while this is still true.
bool Covered(BoxComponent* box) {
    return IConditionCollectionExtensions::HasCondition(box, ConditionType::RemovablePillar);
}

// Follows one pillar from full length to gone. Health and shown length drop at once with a play;
// the box at the far end is let go only when the shrink time has passed.
TEST_F(Pillars, StalkCoversItsCellsAndShrinksFromTheFarEnd) {
    // A pillar of size 2 on (0,0) growing up covers (0,1) and (0,2); the column beside it is playable.
    BuildWith({".1", "21", "31"}, [](Data::LevelDataSO& l) { Pillar(l, 0, 0, Data::Direction::Up, 2); });
    auto* pillar = platform::FindObjectOfType<RemovablePillarController>();
    ASSERT_NE(pillar, nullptr);
    ASSERT_NE(pillar->Health(), nullptr);
    const platform::Vector3 base = GameplayScene::CellPosition(0, 0);
    EXPECT_EQ(pillar->CellPosition(0), base);
    EXPECT_EQ(pillar->CellPosition(2), GameplayScene::CellPosition(0, 2));
    EXPECT_EQ(pillar->StalkIndex(GameplayScene::CellPosition(0, 2)), 2);
    // The point lies 0.74 * 1.5 * 2 = 2.22 above the base. With cells 1.5 apart that is 1.48
    // cells, which rounds to index 1, not 2.
    EXPECT_EQ(pillar->StalkIndex(base + platform::Vector3(0, 0.74f * 1.5f * 2, 0)), 1) << "rounds to the cell";
    EXPECT_FALSE(pillar->OnStalk(GameplayScene::CellPosition(1, 1))) << "beside the stalk is not on it";
    ASSERT_EQ(pillar->CoveredBoxes().size(), 2u);
    EXPECT_EQ(pillar->CoveredBoxes()[0].Get(), BoxAt(0, 1)) << "nearest the base first";
    EXPECT_EQ(pillar->RemovablePillarControllerBase::Size, 2);
    ASSERT_NE(pillar->pillarVisual.Get(), nullptr);
    EXPECT_EQ(pillar->pillarVisual->ShownLength(), 2);

    TapCell(0, 1); // held: swallowed
    EXPECT_FALSE(BoxAt(0, 1)->Launching);

    TapCell(1, 0); // beside the base
    // One play beside the stalk costs one health. Cell (0,2) is the one given up, since the stalk
    // shrinks toward its base, so the box at (0,1) stays held.
    EXPECT_EQ(pillar->Health()->Health(), 1);
    EXPECT_EQ(pillar->pillarVisual->ShownLength(), 1);
    EXPECT_TRUE(Covered(BoxAt(0, 2))) << "freed after the shrink time";
    Seconds(0.45);
    EXPECT_FALSE(Covered(BoxAt(0, 2)));
    EXPECT_TRUE(Covered(BoxAt(0, 1)));

    // A play beside a cell that no longer stands costs nothing; beside the last standing cell it does.
    Seconds(0.6);
    // Column 1, row 2 is beside (0,2), which the stalk has already left, so health stays at 1. The
    // play at (1,1) further down is beside (0,1), still standing, and takes it to 0.
    Play(1, 2, 0.1);
    EXPECT_EQ(pillar->Health()->Health(), 1);
    Seconds(0.6);
    Play(1, 1, 0.1);
    EXPECT_EQ(pillar->Health()->Health(), 0);
    // Zero health is not the end yet: the condition is Completing while the last cell shrinks, and
    // the box at (0,1) is freed in that phase. Completed, with the visual switched off, is
    // expected 0.45 + 1.2 = 1.65 seconds after the play.
    EXPECT_EQ(pillar->Health()->ConditionState(), ConditionState::Completing);
    Seconds(0.45);
    EXPECT_FALSE(Covered(BoxAt(0, 1)));
    Seconds(1.2);
    EXPECT_EQ(pillar->Health()->ConditionState(), ConditionState::Completed);
    EXPECT_FALSE(pillar->pillarVisual->gameObject()->activeSelf());
}

// Health is built only for one single direction that the settings allow; otherwise Health() stays
// null, which is how a refusal is seen here.
TEST_F(Pillars, ADirectionTheSettingsDoNotAllowBuildsNoHealth) {
    BuildWith({"1"}, {});
    auto settings = std::make_shared<mechanics::RemovablePillarSettings>();
    settings->AllowedGrowthDirections = Kettlevane::Essentials::WorldDirections::Up;
    // Makes a new pillar for each direction, so no result depends on an earlier one. The settings
    // object is shared, so the later change to its allowed directions reaches the pillars made
    // after it.
    auto make = [&](Kettlevane::Essentials::WorldDirections direction) {
        auto* o = platform::SceneObject::Create("pillar");
        auto* pillar = o->AddComponent<RemovablePillarController>();
        pillar->settings = settings;
        pillar->pillarVisual = platform::Handle<mechanics::RemovablePillarVisual>(
            platform::SceneObject::Create("visual", o->transform())->AddComponent<mechanics::RemovablePillarVisual>());
        // Settings and visual are in place before this call, because the allowed directions decide
        // its outcome.
        pillar->Initialize(direction, 2);
        return pillar->Health() != nullptr;
    };
    using D = Kettlevane::Essentials::WorldDirections;
    EXPECT_TRUE(make(D::Up));
    EXPECT_FALSE(make(D::Left)) << "not allowed by the settings";
    settings->AllowedGrowthDirections = D::All;
    // With D::All allowed, the refusal can only come from two directions being joined in one
    // value.
    EXPECT_FALSE(make(D::Up | D::Left)) << "not a single direction";
    EXPECT_FALSE(make(D::Forward));
}

// Both marked boxes stand in row 1, behind the boxes of row 0, and playing those reveals them. The
// plain hidden box then takes its colour, while the super-hidden one loses only its question mark.
TEST_F(HiddenBoxes, QuestionMarkUntilTheRevealThenTheColour) {
    BuildWith({"12", "33"}, [](Data::LevelDataSO& l) {
        Mark(l, 0, 1, Data::CellModifiers::Hidden);
        Mark(l, 1, 1, Data::CellModifiers::SuperHidden);
    });
    auto* hidden = dynamic_cast<HiddenBoxComponent*>(BoxAt(0, 1));
    auto* super = dynamic_cast<SuperHiddenBoxComponent*>(BoxAt(1, 1));
    ASSERT_NE(hidden, nullptr);
    ASSERT_NE(super, nullptr);
    ASSERT_TRUE(hidden->QuestionMark.Alive());
    EXPECT_TRUE(hidden->QuestionMark->activeSelf());
    EXPECT_TRUE(super->SuperHiddenQuestionMark->activeSelf());
    EXPECT_TRUE(IConditionCollectionExtensions::HasCondition(hidden, ConditionType::HiddenBox));
    const auto hiddenLook = gameplay::ItemMaterials::VisualsOf(ItemTypesEnum::HiddenVisuals);
    ASSERT_TRUE(hiddenLook);
    // Names are compared because the renderer's material and the one in the visuals are different
    // types.
    EXPECT_EQ(hidden->TopMesh->sharedMaterial()->name(), hiddenLook->ContainerMat->name);
    EXPECT_EQ(super->PreSendBallsDelaySeconds(), 0.2f);

    Play(0, 0);
    Play(1, 0);
    EXPECT_TRUE(hidden->IsRevealed());
    EXPECT_FALSE(hidden->QuestionMark->activeSelf());
    EXPECT_FALSE(IConditionCollectionExtensions::HasCondition(hidden, ConditionType::HiddenBox));
    EXPECT_EQ(hidden->TopMesh->sharedMaterial()->name(),
              gameplay::ItemMaterials::VisualsOf(hidden->ItemType)->ContainerMat->name);
    EXPECT_FALSE(super->SuperHiddenQuestionMark->activeSelf());
    const auto superLook = gameplay::ItemMaterials::VisualsOf(ItemTypesEnum::SuperHiddenVisuals);
    EXPECT_EQ(super->TopMesh->sharedMaterial()->name(), superLook->ContainerMat->name)
        << "the super-hidden container never takes its colour";
    ASSERT_NE(mechanics::LazySuperHiddenBoxShakeController::Instance(), nullptr);
    // Two boxes were revealed but one is counted: the shake controller keeps only the super-hidden
    // one. Its shakes repeat, with one made by 10.1 seconds and the second by 17.1.
    EXPECT_EQ(mechanics::LazySuperHiddenBoxShakeController::Instance()->RevealedCount(), 1u);
    Seconds(10.1);
    EXPECT_EQ(mechanics::LazySuperHiddenBoxShakeController::Instance()->ShakeCount(), 1);
    Seconds(7.0);
    EXPECT_EQ(mechanics::LazySuperHiddenBoxShakeController::Instance()->ShakeCount(), 2);
}

// Gives the magnet one box of each kind that matters to its choice, and counts the messages that
// say a magnet was used.
class MagnetUse : public MechanicsFixture {
protected:
    // Left empty so that the base set-up does not run; each test calls BuildBoard itself as its
    // first step.
    void SetUp() override {}
    void BuildBoard() {
        // Row 1: ice, a closed toggle, a locked box, a hidden box, a box under a pillar standing on (4,0).
        // Row 2: a super-hidden box and a three-colour box.
        BuildWith({"1234.", "12341", "43..."}, [](Data::LevelDataSO& l) {
            Mark(l, 0, 2, Data::CellModifiers::SuperHidden);
            Mark(l, 1, 2, Data::CellModifiers::ThreeColorBox);
            Mark(l, 0, 1, Data::CellModifiers::IceBox);
            Toggle(l, 1, 1, true);
            Mark(l, 3, 1, Data::CellModifiers::Hidden);
            Pillar(l, 4, 0, Data::Direction::Up, 1);
        });
        // The lock is set on the finished box, not in the level data, so it has to come after
        // BuildWith.
        BoxAt(2, 1)->IsLocked = 1;
        magnet_ = platform::FindObjectOfType<PowerUpMagnet>();
        ASSERT_NE(magnet_, nullptr);
        Kettlevane::Essentials::MessageBusStatic::Bus().Bind<ge::PowerUpUsed>(this, &MagnetUse::OnUsed);
    }
    void TearDown() override {
        // The bus is reached statically and the handler is bound to this fixture, so the binding
        // must go before the fixture does.
        Kettlevane::Essentials::MessageBusStatic::Bus().UnBind<ge::PowerUpUsed>(this, &MagnetUse::OnUsed);
        MechanicsFixture::TearDown();
    }
    void OnUsed(const ge::PowerUpUsed& m) {
        if (m.PowerUpType == ge::PowerUpTypeEnum::Magnet) ++used_;
    }
    // Compares by address the box behind each handle in the magnet's list of boxes it opened for
    // the choice.
    bool Offered(BoxComponent* box) const {
        const auto& open = magnet_->TempOpenBoxes();
        return std::any_of(open.begin(), open.end(), [box](const auto& h) { return h.Get() == box; });
    }
    PowerUpMagnet* magnet_ = nullptr;
    int used_ = 0;
};

// Checks eligibility first without a launch, then the offer, an ignored tap, the cancel and the
// closing time. The order matters, as the magnet carries its state from one step to the next.
TEST_F(MagnetUse, OffersOnlyEligibleBoxesAndACancelCostsNothing) {
    BuildBoard();
    struct Case {
        int column;
        bool eligible;
        const char* what;
        // Cases that give no row use row 1; the two boxes of row 2 name it.
        int row = 1;
    } cases[] = {{0, false, "iced"},          {1, false, "closed toggle"},  {2, false, "locked"},
                 {3, true, "hidden"},         {4, false, "under a pillar"}, {0, true, "super-hidden", 2},
                 {1, true, "three-colour", 2}};
    for (const Case& c : cases)
        EXPECT_EQ(PowerUpMagnet::IsEligible(BoxAt(c.column, c.row)), c.eligible) << c.what;
    EXPECT_TRUE(PowerUpMagnet::IsEligible(BoxAt(0, 0))) << "an open box";

    ASSERT_TRUE(magnet_->Launch());
    EXPECT_TRUE(magnet_->PowerUpInUse());
    auto* hidden = dynamic_cast<HiddenBoxComponent*>(BoxAt(3, 1));
    ASSERT_NE(hidden, nullptr);
    EXPECT_TRUE(Offered(hidden));
    EXPECT_TRUE(Offered(BoxAt(0, 2)));
    EXPECT_TRUE(Offered(BoxAt(1, 2)));
    // Exactly three: the hidden, the super-hidden and the three-colour box. The box at (0,0) is
    // eligible too, but it is open already and so is not among those opened for the choice.
    EXPECT_EQ(magnet_->TempOpenBoxes().size(), 3u);
    EXPECT_FALSE(BoxAt(0, 2)->IsRevealed()) << "nor is the super-hidden box";
    EXPECT_TRUE(hidden->CanClick);
    EXPECT_FALSE(hidden->IsRevealed()) << "the hidden box is tappable with its colour still hidden";
    EXPECT_TRUE(hidden->MagnetIndicator->activeSelf());
    EXPECT_TRUE(refs_.controls->ControlsDisabled());

    // A tap on the closed toggle is ignored: the magnet keeps waiting.
    TapCell(1, 1);
    EXPECT_TRUE(magnet_->WaitingForInput());

    // Pressed again while it waits (its own wait disables the controls): cancelled, not refused.
    EXPECT_TRUE(magnet_->Press());
    EXPECT_FALSE(magnet_->PowerUpInUse());
    // The cancel takes the tappable state back at once, yet a new launch is refused until the
    // closing time is over. After 0.6 seconds the controls are back and Launch works, with no use
    // counted.
    EXPECT_FALSE(hidden->CanClick);
    EXPECT_FALSE(hidden->IsRevealed());
    EXPECT_FALSE(magnet_->Launch()) << "refused during the closing time";
    Seconds(0.6);
    EXPECT_FALSE(refs_.controls->ControlsDisabled());
    EXPECT_EQ(used_, 0);
    EXPECT_TRUE(magnet_->Launch());
}

TEST_F(MagnetUse, ChosenBoxGoesToTheCustomersAndABusyBoxIsIgnored) {
    BuildBoard();
    ASSERT_TRUE(magnet_->Launch());
    // A box already launching cannot be emptied: ignored, the magnet still waits (and is not stuck).
    BoxComponent* busy = BoxAt(0, 0);
    // Set by hand to put the box in the middle of a launch, and cleared again below so that the
    // rest of the test starts from a normal board.
    busy->Launching = true;
    magnet_->Choose(busy);
    EXPECT_TRUE(magnet_->WaitingForInput());
    EXPECT_FALSE(magnet_->Magneting());
    busy->Launching = false;

    auto* hidden = dynamic_cast<HiddenBoxComponent*>(BoxAt(3, 1));
    // The box is gone by the end of the test, so its fate is asked of this handle; the raw pointer
    // must not be read after the one-second wait.
    platform::Handle<BoxComponent> chosen(hidden);
    TapCell(3, 1);
    EXPECT_TRUE(magnet_->Magneting());
    EXPECT_TRUE(hidden->InteractionStartedFromMagnetPowerUp);
    Seconds(0.1);
    EXPECT_TRUE(hidden->IsRevealed()) << "revealed before its balls leave";
    Seconds(1.0);
    EXPECT_FALSE(chosen.Alive());
    EXPECT_EQ(used_, 1);
    EXPECT_FALSE(magnet_->PowerUpInUse());
    EXPECT_FALSE(refs_.controls->ControlsDisabled());
    EXPECT_EQ(Dock().GetBalls().size(), 0u) << "the balls went to the customers, not onto the dock";
}

} // namespace
} // namespace gameplay_tests

namespace gameplay_tests {
namespace {

// A box the magnet takes next to a centre tunnel makes the tunnel throw into its cell, and a pinned box the magnet
// takes frees its pin, as a tap would.
class MagnetNeighbours : public MechanicsFixture {
protected:
    // Loads a level by name and fetches its magnet. ASSERT_NE leaves only this helper on failure,
    // not the test that called it.
    void BuildWithMagnet(const std::string& name) {
        BuildShipped(name);
        magnet_ = platform::FindObjectOfType<PowerUpMagnet>();
        ASSERT_NE(magnet_, nullptr);
    }
    PowerUpMagnet* magnet_ = nullptr;
};

TEST_F(MagnetNeighbours, ABoxTakenBesideACentreTunnelMakesItThrow) {
    BuildWithMagnet("SPCTN01");
    gameplay::CenterTunnelComponent* tunnel = nullptr;
    BoxComponent* beside = nullptr;
    ASSERT_TRUE(magnet_->Launch());
    // Needed before the search: boxes that are not open become clickable only through the offer,
    // and the loop skips those that are not.
    Seconds(0.6); // the offered boxes open
    for (BoxComponent* box : platform::FindObjectsOfType<BoxComponent>()) {
        if (!box->CanClick || !PowerUpMagnet::IsEligible(box)) continue;
        auto tunnels = gameplay::CenterTunnelComponent::TunnelsActivatedBy(*box);
        if (!tunnels.empty()) {
            tunnel = tunnels.front();
            beside = box;
            break;
        }
    }
    ASSERT_TRUE(tunnel && beside) << "the level has a box beside its tunnel that the magnet offers";
    // Read right before the choice, so that the expected drop of one box is due to this choice
    // alone.
    const int before = tunnel->GetBoxCount();
    magnet_->Choose(beside);
    Seconds(1.5);
    EXPECT_EQ(tunnel->GetBoxCount(), before - 1);
}

TEST_F(MagnetNeighbours, APinnedBoxTakenByTheMagnetFreesItsPin) {
    BuildWithMagnet("LP01");
    auto pins = platform::FindObjectsOfType<mechanics::PinController>();
    ASSERT_FALSE(pins.empty());
    BoxComponent* pinned = nullptr;
    // Looks for the box whose blocking pins include the first pin found. The loops do not stop at
    // a match, so with several such boxes the last one is used.
    for (BoxComponent* b : platform::FindObjectsOfType<BoxComponent>())
        for (const auto& h : b->BlockingPins)
            if (h.Get() == pins[0]) pinned = b;
    ASSERT_NE(pinned, nullptr);
    ASSERT_TRUE(magnet_->Launch());
    Seconds(0.6); // the offered boxes open
    ASSERT_TRUE(pinned->CanClick);
    magnet_->Choose(pinned);
    // No time is stepped after Choose, so the pin must leave the Active state within that call.
    EXPECT_NE(pins[0]->ConditionState(), Kettlevane::Essentials::ConditionState::Active);
}

} // namespace
} // namespace gameplay_tests

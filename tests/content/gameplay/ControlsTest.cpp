/*
 * Checks when the controls let a tap through to a box: not while a disable token is held, the
 * level is lost, the prevent timer is running or the interface lies under the pointer. Most tests
 * tap the same cell before and after a block ends, so the box itself is shown to be playable. A
 * tap counts as the first input only when it was handled.
 */
#include "gameplay/controls/Controls.h"

#include "BoardFixture.h"
#include "foundation/messaging/MessageBusStatic.h"

namespace gameplay_tests {
namespace {

using ControlsFixture = BoardFixture;
namespace ge = Kettlevane::Essentials::GameEvents;

TEST_F(ControlsFixture, DisableIsHeldPerOwner) {
    Build(MakeLevel({"12"}));
    Controls& controls = *refs_.controls;
    auto first = controls.AcquireDisable();
    {
        // The second token is let go by leaving this scope, without a call to Release. The
        // controls stay disabled because the first owner still holds its own.
        auto second = controls.AcquireDisable();
        EXPECT_TRUE(controls.ControlsDisabled());
    }
    EXPECT_TRUE(controls.ControlsDisabled()) << "the other sequence still holds its token";
    TapCell(0, 0);
    EXPECT_FALSE(BoxAt(0, 0)->Launching);
    first.Release();
    // Releasing twice is allowed and does nothing the second time, so a sequence may release early
    // and again during its clean-up.
    first.Release();
    EXPECT_FALSE(controls.ControlsDisabled());
    TapCell(0, 0);
    EXPECT_TRUE(BoxAt(0, 0)->Launching);
}

TEST_F(ControlsFixture, TapsAreDroppedWhileLostAndDuringThePreventTimer) {
    Build(MakeLevel({"12"}));
    auto& bus = Kettlevane::Essentials::MessageBusStatic::Bus();
    bus.Send(ge::Failed{});
    TapCell(0, 0);
    EXPECT_FALSE(BoxAt(0, 0)->Launching);
    // The revive lifts the lost state first, leaving the 0.35 s timer as the only thing that can
    // drop the next tap. The taps then fall at roughly 0.2 s and 0.4 s.
    bus.Send(ge::Revive{});
    refs_.controls->SetUIPreventTimer(0.35f);
    Seconds(0.2);
    TapCell(0, 0);
    EXPECT_FALSE(BoxAt(0, 0)->Launching);
    Seconds(0.2);
    TapCell(0, 0);
    EXPECT_TRUE(BoxAt(0, 0)->Launching);
}

TEST_F(ControlsFixture, OnlyAHandledTapCountsAsTheFirstInput) {
    Build(MakeLevel({"1"}));
    // No box stands on this cell, so the tap reaches the board but nothing handles it.
    TapCell(4, 4);
    EXPECT_FALSE(refs_.controls->FirstInput());
    TapCell(0, 0);
    EXPECT_TRUE(refs_.controls->FirstInput());
    EXPECT_GT(refs_.controls->LevelStarted, 0u);
}

TEST_F(ControlsFixture, InterfaceUnderThePointerTakesTheTap) {
    Build(MakeLevel({"1"}));
    int asked = 0;
    refs_.controls->IsPointerOverInterface = [&asked] {
        ++asked;
        return true;
    };
    // Half a second without a press must not call the check at all; it is asked on a press, not on
    // every frame.
    Frames(30);
    EXPECT_EQ(asked, 0) << "frames without a press need no interface raycast";
    TapCell(0, 0);
    EXPECT_FALSE(BoxAt(0, 0)->Launching);
    EXPECT_EQ(asked, 1) << "asked on the press; the release follows no tap on the board";
}

} // namespace
} // namespace gameplay_tests

// Button and pointer widgets driven by a finger through the event system: notification order, the tap threshold
// in game time, the scalers' tweens and the press animation's cancel-by-sliding-out.
#include "WidgetFixture.h"
#include "foundation/widgets/ButtonPressAnimation.h"
#include "foundation/widgets/ExtendedButton.h"
#include "foundation/widgets/OnPointer.h"
#include "foundation/widgets/PointerScalers.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

using namespace Kettlevane::Essentials;
using platform::SceneObject;
using platform::Vector2;

// Holds one clickable area on a canvas, a point on it and a point well away from it, and a log in
// which tests record the order of notifications.
class PointerWidgetsTest : public fixture::WidgetTest {
protected:
    // Members are initialised in declaration order, before SetUp runs. The canvas must stay above
    // the area, which is created on it.
    SceneObject* canvas = MakeCanvas();
    SceneObject* area = Box(canvas, "Area", 100, 100, 200, 100);
    const Vector2 inside{200, 150};
    const Vector2 outside{600, 900};
    std::vector<std::string> log;

    float ScaleX(SceneObject* o) const { return o->transform()->localScale().x; }
};

TEST_F(PointerWidgetsTest, ExtendedButtonRaisesItsNotificationsSafelyAfterTheButton) {
    // The bridge collects the exceptions that the button catches from its handlers; the size of
    // its list is checked at the end.
    auto bridge = InstallBridge();
    auto* button = area->AddComponent<ExtendedButton>();
    button->onPointerEnter.Subscribe([this] { log.push_back("enter"); });
    // This handler reads IsPressed to show that the button has updated its own state before it
    // notifies, then throws to show that "down 2", subscribed after it, still runs.
    button->onPointerDown.Subscribe([this, button] {
        log.push_back(button->IsPressed() ? "down pressed" : "down");
        throw std::runtime_error("handler failed");
    });
    button->onPointerDown.Subscribe([this] { log.push_back("down 2"); });
    button->onPointerUp.Subscribe([this] { log.push_back("up"); });
    button->onPointerExit.Subscribe([this] { log.push_back("exit"); });
    button->onClick.Subscribe([this] { log.push_back("click"); });

    // The two flags stand for pressed and released in this frame; with both false the finger is
    // simply held.
    Touch(inside, true, false);
    Touch(inside, false, true);
    platform::ui::UiSystem::ProcessPointers({}); // the lifted finger has gone: the pointer leaves

    EXPECT_EQ(log, (std::vector<std::string>{"enter", "down pressed", "down 2", "up", "click", "exit"}));
    EXPECT_EQ(bridge->reports.size(), 1u) << "the failing handler is reported, the button goes on";
}

TEST_F(PointerWidgetsTest, OnPointerClicksOnlyForPressesWithinTheThresholdOfGameTime) {
    struct Case {
        int heldFrames; // 0.1 s each
        float timeScale;
        bool clicks;
    };
    // At 0.1 s a frame the cases hold for 0.1, 0.4 and 0.6 s, so the limit lies between 0.4 and
    // 0.6. The last case holds for 0.3 s of real time but 0.6 s of game time at scale 2, and must
    // not click.
    for (Case c : {Case{1, 1.0f, true}, Case{4, 1.0f, true}, Case{6, 1.0f, false}, Case{3, 2.0f, false}}) {
        SCOPED_TRACE(testing::Message() << c.heldFrames << " frames at scale " << c.timeScale);
        log.clear();
        platform::Time::SetTimeScale(c.timeScale);
        // Each case gets a fresh component. It is destroyed immediately at the end of the case,
        // because a leftover one would answer the next touch as well and write to the log twice.
        auto* pointer = area->AddComponent<OnPointer>();
        pointer->onPointerDown.Subscribe([this] { log.push_back("down"); });
        pointer->onPointerUp.Subscribe([this] { log.push_back("up"); });
        pointer->onClicked.Subscribe([this] { log.push_back("click"); });
        int delayedClicks = 0;
        pointer->onPointerClickEvent.event->AddListener([&delayedClicks] { ++delayedClicks; });

        Touch(inside, true, false);
        // The count starts at 1 because the release below is a frame of its own: for 4 held frames
        // there are 3 here and then the release.
        for (int i = 1; i < c.heldFrames; ++i)
            Touch(inside, false, false);
        Touch(inside, false, true);
        platform::ui::UiSystem::ProcessPointers({});

        std::vector<std::string> expected{"down", "up"};
        if (c.clicks) expected.push_back("click");
        EXPECT_EQ(log, expected);
        EXPECT_EQ(delayedClicks, c.clicks ? 1 : 0);
        platform::Object::DestroyImmediate(pointer);
        Idle();
    }
}

TEST_F(PointerWidgetsTest, OnPointerHandlerThatThrowsSkipsThatStepsDelayedEvent) {
    auto* pointer = area->AddComponent<OnPointer>();
    pointer->onPointerDown.Subscribe([] { throw std::runtime_error("bad handler"); });
    int delayedDowns = 0, delayedUps = 0;
    pointer->onPointerDownEvent.event->AddListener([&delayedDowns] { ++delayedDowns; });
    pointer->onPointerUpEvent.event->AddListener([&delayedUps] { ++delayedUps; });
    platform::ui::PointerEventData e;
    // The method is called directly so that the exception reaches the test. Unlike ExtendedButton,
    // this widget lets it through, and the delayed event that follows the handlers is not raised.
    EXPECT_THROW(pointer->OnPointerDown(e), std::runtime_error);
    // The failed press leaves nothing behind that blocks the release, which raises its delayed
    // event as usual.
    pointer->OnPointerUp(e);
    EXPECT_EQ(delayedDowns, 0) << "the failing step ends before its delayed event";
    EXPECT_EQ(delayedUps, 1);
}

TEST_F(PointerWidgetsTest, ScalerShrinksWhileHeldAndAlwaysGrowsBackToOne) {
    auto* pointer = area->AddComponent<OnPointer>();
    SceneObject* icon = Box(area, "Icon", 0, 0, 10, 10, false);
    // A starting scale of 2 tells growing back to 1 apart from restoring the size found at the
    // press; starting from 1, both would look the same.
    icon->transform()->SetLocalScale({2, 2, 2});
    SceneObject* holder = SceneObject::Create("Scaler");
    holder->SetActive(false);
    auto* scaler = holder->AddComponent<OnPointerScaler>();
    scaler->onPointer = platform::Handle<OnPointer>(pointer);
    // The second entry is an empty handle, which the scaler has to skip without failing.
    scaler->transforms = {platform::Handle<platform::Transform>(icon->transform()), {}};
    // The holder is activated after the pointer and the transforms are assigned, so the scaler
    // finds both when it is enabled.
    holder->SetActive(true);

    FingerDown(inside);
    // Three frames make 0.3 s, enough for the 0.2 s tween to finish at 0.9.
    Idle(3);
    EXPECT_NEAR(ScaleX(icon), 0.9f, 1e-4f);
    FingerUp(inside);
    Idle(3);
    EXPECT_NEAR(ScaleX(icon), 1.0f, 1e-4f) << "back to 1, not to the scale before the press";

    FingerDown(inside); // shrinking from 1 toward 0.9 over 0.2 s
    FingerUp(inside);
    float releasedAt = ScaleX(icon);
    EXPECT_LT(releasedAt, 1.0f);
    EXPECT_GT(releasedAt, 0.9f);
    Idle();
    EXPECT_GT(ScaleX(icon), releasedAt) << "the shrink is stopped and growth starts from the current size";

    scaler->SetEnabled(false);
    FingerDown(inside);
    Idle(3);
    EXPECT_NEAR(ScaleX(icon), 1.0f, 1e-4f) << "a disabled scaler no longer follows the pointer";
}

TEST_F(PointerWidgetsTest, ExtendedButtonScalerWithoutButtonStaysInert) {
    SceneObject* object = SceneObject::Create("Scaler");
    auto* scaler = object->AddComponent<ExtendedButtonScaler>();
    // No transforms and no button: a press and a release scale nothing, also its own object.
    scaler->OnDown();
    Idle(3);
    scaler->OnUp();
    Idle(3);
    EXPECT_FLOAT_EQ(ScaleX(object), 1.0f);
    scaler->SetEnabled(false);
    EXPECT_FALSE(scaler->enabled());
    EXPECT_FLOAT_EQ(ScaleX(object), 1.0f);
}

class PressAnimationTest : public PointerWidgetsTest {
protected:
    void SetUp() override {
        PointerWidgetsTest::SetUp();
        button = area->AddComponent<platform::ui::Button>();
        button->onClick.Subscribe([this] { ++clicks; });
        press = area->AddComponent<ButtonPressAnimation>();
        // At this scale a 0.1 s frame is 0.025 s of game time. The press frame and one idle frame
        // give 0.2 s unscaled, enough for the 0.12 s shrink, but 0.05 s scaled, which would leave
        // it unfinished.
        platform::Time::SetTimeScale(0.25f); // the feedback runs on unscaled time
    }
    platform::ui::Button* button = nullptr;
    ButtonPressAnimation* press = nullptr;
    int clicks = 0;
};

TEST_F(PressAnimationTest, ShrinksWhilePressedAndSpringsBackWithOvershootOnUnscaledTime) {
    FingerDown(inside);
    Idle(1);
    EXPECT_NEAR(ScaleX(area), 0.87f, 1e-4f) << "0.12 s of unscaled time have passed";
    EXPECT_TRUE(press->IsPressed());
    FingerUp(inside);
    EXPECT_GT(ScaleX(area), 0.87f);
    EXPECT_NEAR(ScaleX(area), 1.0f, 1e-4f) << "0.08 s spring-back done within the 0.1 s frame";
    EXPECT_EQ(clicks, 1);

    // The out-back ease overshoots the resting scale on the way back.
    FingerDown(inside);
    Idle(1);
    // The release runs in a 0.01 s frame, since a 0.1 s frame would jump over the whole 0.08 s
    // spring-back and hide the overshoot.
    Frame([this] { platform::input::Input::FingerUp(0, inside); }, 0.01);
    float peak = 0;
    // Eight frames of 0.01 s cover the 0.08 s. The peak is kept because the scale is back at 1 by
    // the time the loop ends.
    for (int i = 0; i < 8; ++i) {
        Frame([] {}, 0.01);
        peak = std::max(peak, ScaleX(area));
    }
    EXPECT_GT(peak, 1.0f);
    EXPECT_NEAR(ScaleX(area), 1.0f, 1e-4f);
}

TEST_F(PressAnimationTest, NonInteractableButtonDoesNotShrink) {
    button->SetInteractable(false);
    FingerDown(inside);
    Idle(2);
    EXPECT_FLOAT_EQ(ScaleX(area), 1.0f);
    EXPECT_FALSE(press->IsPressed());
}

TEST_F(PressAnimationTest, SlidingOutCancelsThePressAndTheButtonWorksAgainNextFrame) {
    FingerDown(inside);
    Idle(1);
    EXPECT_NEAR(ScaleX(area), 0.87f, 1e-4f);
    // Leaving the area ends the press at once. The button is off for this frame, and the next
    // frame, the release outside, turns it on again without a click.
    FingerMove(outside);
    EXPECT_FALSE(press->IsPressed());
    EXPECT_FALSE(button->interactable()) << "switched off for the frame of the cancel";
    FingerUp(outside);
    EXPECT_TRUE(button->interactable());
    EXPECT_NEAR(ScaleX(area), 1.0f, 1e-4f);
    EXPECT_EQ(clicks, 0);

    FingerDown(inside);
    FingerUp(inside);
    EXPECT_EQ(clicks, 1) << "usable again from the next frame";
}

TEST_F(PressAnimationTest, DisablingResetsTheScaleAtOnce) {
    FingerDown(inside);
    // No frame passes between switching off and the check, so the scale has to jump to 1 instead
    // of easing back.
    press->SetEnabled(false);
    EXPECT_FLOAT_EQ(ScaleX(area), 1.0f);
    EXPECT_FALSE(press->IsPressed());
}

} // namespace

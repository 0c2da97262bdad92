// A headless interface test: engine harness, a 1080x1920 screen, the fixed-advance text measurer, and helpers that
// build canvases and rectangles from anchors.
#pragma once

#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/testing/EngineHarness.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextMeasurers.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace uitest {

using namespace platform;
using namespace platform::ui;

// Input and UiSystem keep static state, so the fixture clears it at both ends of a test and none
// of it passes from one test to the next.
class UiTest : public ::testing::Test {
public:
    // The harness is a member, so it already exists when this body runs, and the destructor body
    // still finishes before it goes. The screen size is set after Input::Reset so that the reset
    // cannot undo it.
    UiTest() {
        input::Input::Reset();
        input::Input::SetScreenSize(1080, 1920);
        UiSystem::ResetStatics();
    }
    ~UiTest() override {
        input::Input::Reset();
        UiSystem::ResetStatics();
    }

    static SceneObject* MakeCanvas(const std::string& name = "Canvas", int order = 0) {
        SceneObject* o = SceneObject::Create(name);
        o->AddComponent<Canvas>()->SetSortingOrder(order);
        return o;
    }
    // A child pinned by its bottom-left corner at `pos` of the parent's bottom-left corner.
    static SceneObject* Box(SceneObject* parent, const std::string& name, Rect r) {
        SceneObject* o = CreateUiObject(name, parent);
        auto* rt = o->GetComponent<RectTransform>();
        // With both anchors on one point the parent's size adds nothing, so the size delta is the
        // size itself: {10, 20, 100, 50} gives a 100x50 box, 10 to the right of the parent's
        // corner and 20 above it.
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition({r.x, r.y});
        rt->SetSizeDelta({r.width, r.height});
        return o;
    }
    static Image* Fill(SceneObject* o, Color c = Color::White()) {
        auto* img = o->AddComponent<Image>();
        img->color = c;
        return img;
    }
    // Precondition: the object carries a RectTransform, as those made by Box do.
    static Rect ScreenRect(SceneObject* o) { return o->GetComponent<RectTransform>()->screenRect(); }
    static PointerSample Sample(Vector2 p, bool pressed, bool released, int id = 0) {
        PointerSample s;
        s.pointerId = id;
        s.position = p;
        s.pressed = pressed;
        s.released = released;
        return s;
    }

    EngineHarness h;
};

// EXPECT_NEAR does not stop the test, so a wrong rectangle reports all of its wrong numbers at
// once, each under the caller's label.
inline void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    constexpr float kTolerance = 0.01f;
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.width, expected.width, kTolerance) << what;
    EXPECT_NEAR(actual.height, expected.height, kTolerance) << what;
}

} // namespace uitest

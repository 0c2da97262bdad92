// Fixture for the interface widgets: the engine fixture with a 1080x1920 screen, clean interface statics, and
// helpers that build canvases and boxes and drive one finger through platform input, a frame at a time.
#pragma once

#include "EngineFixture.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

#include <string>

namespace fixture {

class WidgetTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::input::Input::Reset();
        platform::input::Input::SetScreenSize(1080, 1920);
        platform::ui::UiSystem::ResetStatics();
        harness.StepFrames(1); // boot
    }
    void TearDown() override {
        platform::input::Input::Reset();
        platform::ui::UiSystem::ResetStatics();
        EngineTest::TearDown();
    }

    static platform::SceneObject* MakeCanvas(const std::string& name = "Canvas") {
        platform::SceneObject* o = platform::SceneObject::Create(name);
        o->AddComponent<platform::ui::Canvas>();
        return o;
    }
    // A child pinned by its bottom-left corner at (x, y) of the parent's bottom-left corner.
    static platform::SceneObject* Box(platform::SceneObject* parent, const std::string& name, float x, float y, float w,
                                      float h, bool raycastTarget = true) {
        platform::SceneObject* o = platform::ui::CreateUiObject(name, parent);
        auto* rt = o->GetComponent<platform::ui::RectTransform>();
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition({x, y});
        rt->SetSizeDelta({w, h});
        if (raycastTarget) o->AddComponent<platform::ui::Image>();
        return o;
    }

    // One frame: the finger goes down at, moves to or goes up at `p`, the interface sees it, the engine steps.
    void FingerDown(platform::Vector2 p) {
        Frame([p] { platform::input::Input::FingerDown(0, p); });
    }
    void FingerMove(platform::Vector2 p) {
        Frame([p] { platform::input::Input::FingerMove(0, p); });
    }
    void FingerUp(platform::Vector2 p) {
        Frame([p] { platform::input::Input::FingerUp(0, p); });
    }
    void Idle(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            Frame([] {});
    }
    // One frame with a single finger sample straight to the event system (no mouse hover alongside).
    void Touch(platform::Vector2 p, bool pressed, bool released, double seconds = 0.1) {
        platform::ui::PointerSample sample;
        sample.pointerId = 0;
        sample.position = p;
        sample.pressed = pressed;
        sample.released = released;
        platform::ui::UiSystem::ProcessPointers({sample});
        harness.StepFrame(seconds);
    }
    template <typename F> void Frame(F&& feed, double seconds = 0.1) {
        platform::input::Input::BeginFrame();
        feed();
        platform::ui::UiSystem::ProcessPointers(platform::ui::UiSystem::SamplesFromInput());
        harness.StepFrame(seconds);
    }
};

} // namespace fixture

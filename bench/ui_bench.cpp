// Interface toolkit: building and laying out a screen of 200 widgets (a scrolling list of 100 rows with an image and
// a text each), laying it out again, and drawing it into a DrawList.
#include "platform/input/Input.h"
#include "platform/testing/EngineHarness.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <benchmark/benchmark.h>

using namespace platform;
using namespace platform::ui;

namespace {
constexpr int kRows = 100; // an image and a text each: 200 widgets

// Returns the canvas at the root of the screen, with the list, its content and the rows below it,
// so a caller can drop the whole screen through this one object.
SceneObject* BuildScreen() {
    SceneObject* canvas = SceneObject::Create("BenchCanvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    SceneObject* view = CreateUiObject("List", canvas);
    view->GetComponent<RectTransform>()->StretchToParent();
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    SceneObject* content = CreateUiObject("Content", view);
    auto* crt = content->GetComponent<RectTransform>();
    // Anchored along the view's top edge with the pivot at its own top, the content takes the
    // view's width (a size delta of 0 adds nothing to it) and grows downwards as its height
    // changes.
    crt->SetAnchors({0, 1}, {1, 1});
    crt->SetPivot({0.5f, 1});
    crt->SetSizeDelta({0, 0});
    auto* group = content->AddComponent<VerticalLayoutGroup>();
    group->spacing = 8;
    // Rows keep to their preferred height instead of sharing out spare room. 100 rows of 90 with
    // 99 gaps of 8 ask for 9000 + 792 = 9792 units, padding aside, far more than the 1920 of the
    // screen, so the list really overflows its view.
    group->childForceExpandHeight = false;
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->SetContent(crt);
    for (int i = 0; i < kRows; ++i) {
        SceneObject* row = CreateUiObject("Row" + std::to_string(i), content);
        row->AddComponent<Image>()->sprite = Sprite::Shape(SpriteShape::RoundedRect);
        row->AddComponent<LayoutElement>()->preferredHeight_ = 90;
        SceneObject* label = CreateUiObject("Label", row);
        label->GetComponent<RectTransform>()->StretchToParent();
        // The row number makes every label's string different, and the bold tag brings rich text
        // into the work measured.
        label->AddComponent<Text>()->SetText("<b>Row</b> " + std::to_string(i) + " with a few words to wrap");
    }
    return canvas;
}

// Must be declared before BuildScreen() is called. The harness member is constructed before the
// constructor's body sets the input's screen size, and it is still alive when the destructor
// resets the input.
struct Screen {
    Screen() {
        input::Input::Reset();
        input::Input::SetScreenSize(1080, 1920);
    }
    ~Screen() { input::Input::Reset(); }
    EngineHarness harness;
};
} // namespace

static void BM_BuildAndLayout200Widgets(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        SceneObject* canvas = BuildScreen();
        UiSystem::RebuildLayouts();
        state.PauseTiming();
        // Destroyed with the timer paused, so only building and layout count. Without it, screens
        // would pile up from one iteration to the next.
        Object::DestroyImmediate(canvas);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildAndLayout200Widgets)->Unit(benchmark::kMicrosecond);

static void BM_Relayout200Widgets(benchmark::State& state) {
    Screen screen;
    // Built once, outside the timing: the first iteration lays out a fresh screen, the later ones
    // a tree nothing has changed.
    BuildScreen();
    for (auto _ : state)
        UiSystem::RebuildLayouts();
}
BENCHMARK(BM_Relayout200Widgets)->Unit(benchmark::kMicrosecond);

static void BM_Render200Widgets(benchmark::State& state) {
    Screen screen;
    BuildScreen();
    DrawList list;
    for (auto _ : state) {
        // The list is reused between iterations; without the clear it would keep growing with the
        // commands of earlier frames.
        list.Clear();
        UiSystem::Render(list);
        benchmark::DoNotOptimize(list.commands.size());
    }
}
BENCHMARK(BM_Render200Widgets)->Unit(benchmark::kMicrosecond);

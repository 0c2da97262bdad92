// Layout groups, content fitting and layout elements place children where a table of cases says.
#include "UiFixture.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <functional>
#include <vector>

namespace uitest {

namespace {
// Gives the object one more LayoutElement and writes its fields directly; a size the caller has no
// wish for is passed as -1, as the two flexible sizes are by default. Each call adds a component,
// so calling it twice on one object leaves two elements competing by priority. The returned
// pointer is for further tweaks such as ignoreLayout_ or layoutPriority_.
LayoutElement* Element(SceneObject* o, float prefW, float prefH, float flexW = -1, float flexH = -1) {
    auto* e = o->AddComponent<LayoutElement>();
    e->preferredWidth_ = prefW;
    e->preferredHeight_ = prefH;
    e->flexibleWidth_ = flexW;
    e->flexibleHeight_ = flexH;
    return e;
}

// One expected outcome of a rebuild. Rectangles are x, y, width, height with y growing upwards, so
// the first row of a vertical list has the largest y.
struct Placement {
    const char* what;
    std::vector<Rect> expected; // screen rectangles of the children in sibling order
};

// Rebuilds first, so fields written directly since the last call take effect, then compares child
// by child. The rectangles go by sibling index, not by visual place: a reversed group still lists
// its first child first, and ignored children need an entry too.
void Check(SceneObject* group, const Placement& p) {
    LayoutRebuilder::ForceRebuildLayoutImmediate(group->GetComponent<RectTransform>());
    // Stops before the loop when the counts differ, since the loop indexes expected by child
    // number. An ASSERT returns only from this helper, so the calling test goes on to its next
    // case.
    ASSERT_EQ(group->transform()->childCount(), static_cast<int>(p.expected.size())) << p.what;
    for (int i = 0; i < group->transform()->childCount(); ++i)
        ExpectRect(group->transform()->GetChild(i)->gameObject()->GetComponent<RectTransform>()->screenRect(),
                   p.expected[static_cast<std::size_t>(i)], std::string(p.what) + " child " + std::to_string(i));
}

// Logs its calls; sizes itself (as a content fitter would) to 40 by 30.
struct SelfSizer : Component, ILayoutSelfController {
    // Borrowed from the test and written without a check, so it has to be set before the first
    // rebuild. Sharing one list with LoggingGroup is what makes the order between the two visible.
    std::vector<std::string>* log = nullptr;
    void SetLayoutHorizontal() override {
        log->push_back("self x");
        gameObject()->GetComponent<RectTransform>()->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 40);
    }
    void SetLayoutVertical() override {
        log->push_back("self y");
        gameObject()->GetComponent<RectTransform>()->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 30);
    }
};
// Logs its calls and, the first time, adds a layout element to its first child (layout code may change components).
struct LoggingGroup : Component, ILayoutGroup {
    std::vector<std::string>* log = nullptr;
    // Keeps later rebuilds from adding another element, so the first child gets at most one from
    // this group.
    bool added = false;
    void SetLayoutHorizontal() override {
        log->push_back("group x");
        if (!added) {
            added = true;
            transform()->GetChild(0)->gameObject()->AddComponent<LayoutElement>();
        }
    }
    void SetLayoutVertical() override { log->push_back("group y"); }
};
} // namespace

// The three steps reuse one panel, so each starts from the fields and child sizes the step before
// left behind.
TEST_F(UiTest, VerticalGroupStacksFromTheTopWithPaddingSpacingAndExpansion) {
    SceneObject* canvas = MakeCanvas();
    SceneObject* panel = Box(canvas, "Panel", {0, 0, 200, 400});
    auto* group = panel->AddComponent<VerticalLayoutGroup>();
    group->padding = {10, 10, 10, 10};
    group->spacing = 5;
    group->childForceExpandHeight = false;
    for (int i = 0; i < 3; ++i)
        Element(Box(panel, "Row" + std::to_string(i), {0, 0, 10, 10}), -1, 50);
    // The first row's top is 400 - 10 = 390, so its y is 390 - 50 = 340; each next one is 50 + 5
    // lower, at 285 and 230. The width is 200 - 2 * 10 = 180.
    Check(panel, {"preferred heights", {{10, 340, 180, 50}, {10, 285, 180, 50}, {10, 230, 180, 50}}});

    // The spare room is 400 - 20 padding - 2 * 5 spacing - 3 * 50 preferred = 220, so a row is
    // about 123.33 high. The last row then lands at 380 - 3 * h = 10, exactly on the bottom
    // padding.
    group->childForceExpandHeight = true; // 220 spare over three rows
    float h = 50 + 220.0f / 3;
    Check(panel, {"expanded", {{10, 390 - h, 180, h}, {10, 385 - 2 * h, 180, h}, {10, 380 - 3 * h, 180, h}}});

    group->childForceExpandHeight = false;
    group->childControlWidth = group->childControlHeight = false;
    group->childForceExpandWidth = false;
    group->childAlignment = TextAnchor::MiddleCenter;
    group->padding = {};
    group->spacing = 0;
    // With size control off the group only positions its children, so their sizes must be set
    // here; otherwise they would keep the 180 by 123.33 of the expanded step.
    for (int i = 0; i < 3; ++i)
        panel->transform()->GetChild(i)->gameObject()->GetComponent<RectTransform>()->SetSizeDelta({100, 50});
    // Three rows of 50 leave 400 - 150 = 250, half of it above: the first top is 275 and its y
    // 225. Across, (200 - 100) / 2 = 50.
    Check(panel, {"uncontrolled, centred", {{50, 225, 100, 50}, {50, 175, 100, 50}, {50, 125, 100, 50}}});
}

TEST_F(UiTest, HorizontalGroupGivesSpareWidthToFlexibleChildrenAndSkipsIgnoredOnes) {
    SceneObject* canvas = MakeCanvas();
    SceneObject* panel = Box(canvas, "Bar", {0, 0, 300, 100});
    auto* group = panel->AddComponent<HorizontalLayoutGroup>();
    group->spacing = 10;
    group->childForceExpandWidth = false;
    Element(Box(panel, "A", {}), 40, -1);
    Element(Box(panel, "B", {}), 60, -1);
    Element(Box(panel, "C", {}), 0, -1, 1);
    // A preferred width of 500 would upset every number below if the ignored child were counted;
    // it also adds no spacing and keeps its own rectangle through all three steps.
    Element(Box(panel, "Badge", {5, 5, 20, 20}), 500, -1)->ignoreLayout_ = true;
    // Two gaps of 10 and the preferred 40 + 60 leave 300 - 120 = 180, all of which goes to C, the
    // only child with a flexible width.
    Check(panel, {"flexible last", {{0, 0, 40, 100}, {50, 0, 60, 100}, {120, 0, 180, 100}, {5, 5, 20, 20}}});

    group->reverseArrangement = true;
    // Sizes stay the same and only the order of placing turns round: C at 0, B at 180 + 10 = 190,
    // A at 190 + 60 + 10 = 260.
    Check(panel, {"reversed", {{260, 0, 40, 100}, {190, 0, 60, 100}, {0, 0, 180, 100}, {5, 5, 20, 20}}});

    // Too little room: sizes go from preferred towards minimum together.
    panel->GetComponent<RectTransform>()->SetSizeDelta({60, 100});
    group->reverseArrangement = false;
    group->spacing = 0;
    // The preferred widths add up to 100 and the minimum to 0, so 60 px is 0.6 of the way: A gets
    // 40 * 0.6 = 24, B 60 * 0.6 = 36 and C stays at 0.
    Check(panel, {"squeezed", {{0, 0, 24, 100}, {24, 0, 36, 100}, {60, 0, 0, 100}, {5, 5, 20, 20}}});
}

TEST_F(UiTest, GridFillsCellsFromTheStartCornerAndNeverDividesByZero) {
    struct Case {
        const char* what;
        GridLayoutGroup::Constraint constraint;
        int count;
        GridLayoutGroup::Corner corner;
        GridLayoutGroup::Axis axis;
        Vector2 cell, spacing;
        int children;
        std::vector<Rect> expected;
    };
    using G = GridLayoutGroup;
    // In the flexible case two columns fit, as three would need 3 * 100 + 2 * 20 = 340 of 300 px.
    // The block of two rows spans x 0 to 220 and y 180 to 400; filling starts in its lower right
    // cell at (120, 180), goes left to x 0, then up a row to y 300. The corner thus changes the
    // order within the block, while the block itself stays at the panel's upper left.
    const Case cases[] = {
        {"two fixed columns",
         G::Constraint::FixedColumnCount,
         2,
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         {100, 100},
         {10, 10},
         3,
         {{0, 300, 100, 100}, {110, 300, 100, 100}, {0, 190, 100, 100}}},
        {"count 0 acts as one column",
         G::Constraint::FixedColumnCount,
         0,
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         {100, 100},
         {0, 0},
         2,
         {{0, 300, 100, 100}, {0, 200, 100, 100}}},
        {"flexible from lower right",
         G::Constraint::Flexible,
         1,
         G::Corner::LowerRight,
         G::Axis::Horizontal,
         {100, 100},
         {20, 20},
         3,
         {{120, 180, 100, 100}, {0, 180, 100, 100}, {120, 300, 100, 100}}},
        {"one row filled down columns",
         G::Constraint::FixedRowCount,
         1,
         G::Corner::UpperLeft,
         G::Axis::Vertical,
         {50, 80},
         {5, 0},
         3,
         {{0, 320, 50, 80}, {55, 320, 50, 80}, {110, 320, 50, 80}}},
    };
    SceneObject* canvas = MakeCanvas();
    for (const Case& c : cases) {
        // Every case has a panel of its own, so no setting leaks into the next. The panels overlap
        // on the canvas, which does no harm because Check rebuilds and reads one panel only.
        SceneObject* panel = Box(canvas, c.what, {0, 0, 300, 400});
        auto* grid = panel->AddComponent<GridLayoutGroup>();
        grid->constraint = c.constraint;
        // The count goes through the setter rather than a plain field write; the case with 0
        // expects the grid to behave as if 1 had been given.
        grid->SetConstraintCount(c.count);
        grid->startCorner = c.corner;
        grid->startAxis = c.axis;
        grid->cellSize = c.cell;
        grid->spacing = c.spacing;
        for (int i = 0; i < c.children; ++i)
            Box(panel, "Cell" + std::to_string(i), {});
        Check(panel, {c.what, c.expected});
    }

    SceneObject* degenerate = Box(canvas, "Degenerate", {0, 0, 300, 400});
    auto* grid = degenerate->AddComponent<GridLayoutGroup>();
    // Cells without any size give a flexible count of columns nothing to divide the panel's width
    // by. Where the cells end up is left open; their positions only have to be finite, which rules
    // out both NaN and infinity.
    grid->cellSize = {0, 0};
    for (int i = 0; i < 3; ++i)
        Box(degenerate, "Cell" + std::to_string(i), {});
    LayoutRebuilder::ForceRebuildLayoutImmediate(degenerate->GetComponent<RectTransform>());
    for (int i = 0; i < 3; ++i) {
        Rect r = ScreenRect(degenerate->transform()->GetChild(i)->gameObject());
        EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.y)) << "zero-size cells";
    }
}

TEST_F(UiTest, ContentSizeFitterGrowsAListToItsRowsAndTextWrapsAtTheLaidOutWidth) {
    SceneObject* canvas = MakeCanvas();
    SceneObject* content = CreateUiObject("Content", canvas);
    auto* rt = content->GetComponent<RectTransform>();
    // Anchored along the parent's top edge with no extra width, the content is as wide as the
    // canvas, 1080. The pivot at the top makes a change of height move the bottom edge only.
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta({0, 0});
    auto* group = content->AddComponent<VerticalLayoutGroup>();
    group->childForceExpandHeight = false;
    group->spacing = 10;
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 4; ++i)
        Element(Box(content, "Row" + std::to_string(i), {}), -1, 100);
    // A text row: 36 px text at 18 px per code point wraps 70 characters into 2 lines of 45 px in 1080 px.
    SceneObject* label = Box(content, "Label", {});
    auto* text = label->AddComponent<Text>();
    text->SetText(std::string(70, 'x'));
    // The label's height depends on its width, so widths have to be settled before heights are
    // asked for: 60 code points of 18 px fill the 1080 px, and the other 10 make the second line.
    LayoutRebuilder::ForceRebuildLayoutImmediate(canvas->GetComponent<RectTransform>());
    EXPECT_FLOAT_EQ(ScreenRect(label).width, 1080);
    EXPECT_FLOAT_EQ(ScreenRect(label).height, 90);
    // Four rows, the label and the four gaps between the five children: 400 + 90 + 40 = 530.
    EXPECT_FLOAT_EQ(rt->rect().height, 4 * 100 + 90 + 4 * 10);
    ExpectRect(ScreenRect(content), {0, 1920 - 530, 1080, 530}, "fitted content hangs from the top");
}

} // namespace uitest

namespace uitest {

// Each rebuild reads the object's components as they are then: one added, switched off or destroyed since the last
// rebuild counts (or stops counting) at once.
TEST_F(UiTest, ComponentsChangedBetweenRebuildsCountAtTheNext) {
    SceneObject* canvas = MakeCanvas();
    SceneObject* panel = Box(canvas, "Panel", {0, 0, 200, 400});
    auto* group = panel->AddComponent<VerticalLayoutGroup>();
    group->childForceExpandHeight = false;
    SceneObject* row = Box(panel, "Row", {0, 0, 10, 10});
    Element(row, -1, 50);
    Check(panel, {"one element", {{0, 350, 200, 50}}});

    // The row now carries two elements. The higher priority decides, not the larger height or the
    // later adding, so the row is 80 high and its y is 400 - 80 = 320.
    LayoutElement* over = Element(row, -1, 80);
    over->layoutPriority_ = 2;
    Check(panel, {"a higher-priority element added", {{0, 320, 200, 80}}});
    over->SetEnabled(false);
    Check(panel, {"that element switched off", {{0, 350, 200, 50}}});
    // The pointer is dead after this call. The expected rectangle equals that of the disabled
    // step, because the first element, still on the row, is again the one that counts.
    Object::DestroyImmediate(over);
    Check(panel, {"that element destroyed", {{0, 350, 200, 50}}});

    // One ignoring element takes the row out of the layout although its other element still asks
    // for 50. The row keeps its last rectangle but no longer takes room, so the second row starts
    // at the very top, 400 - 20 = 380, and overlaps it.
    row->AddComponent<LayoutElement>()->ignoreLayout_ = true;
    SceneObject* second = Box(panel, "Second", {0, 0, 10, 10});
    Element(second, -1, 20);
    Check(panel,
          {"the first row ignored (kept where it was), a second one added", {{0, 350, 200, 50}, {0, 380, 200, 20}}});
}

// Self controllers run first and once per axis, then the other controllers; components that layout code adds take
// part from the next rebuild on.
TEST_F(UiTest, SelfControllersRunOncePerAxisBeforeTheGroups) {
    SceneObject* canvas = MakeCanvas();
    SceneObject* panel = Box(canvas, "Panel", {0, 0, 200, 400});
    Box(panel, "Row", {0, 0, 10, 10});
    std::vector<std::string> log;
    // The group is added before the self controller on purpose of the check: the log below still
    // starts with "self x", so the order comes from the kind of controller and not from the order
    // of the components.
    panel->AddComponent<LoggingGroup>()->log = &log;
    panel->AddComponent<SelfSizer>()->log = &log;
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel->GetComponent<RectTransform>());
    // Both controllers finish the horizontal axis before either is asked for the vertical one,
    // which lets heights depend on final widths.
    EXPECT_EQ(log, (std::vector<std::string>{"self x", "group x", "self y", "group y"}));
    ExpectRect(ScreenRect(panel), {0, 0, 40, 30}, "sized by its self controller");
    EXPECT_NE(panel->transform()->GetChild(0)->gameObject()->GetComponent<LayoutElement>(), nullptr);
}

namespace {
// Counts the passes that reach its object.
struct PassCounter : Component, ILayoutController {
    // Only the horizontal call counts, so one pass over both axes adds one.
    int passes = 0;
    void SetLayoutHorizontal() override { ++passes; }
    void SetLayoutVertical() override {}
};
} // namespace

// The frame's layout runs only when something it reads changed since a pass that changed nothing: every kind of
// change, a public field written directly included, lays the interface out again with the new value.
TEST_F(UiTest, FrameLayoutSkipsUnchangedInterfacesAndRunsAfterEveryKindOfChange) {
    SceneObject* canvas = MakeCanvas();
    // Sits on the canvas, the root of everything below, so a pass over the interface reaches it
    // whichever object changed.
    auto* counter = canvas->AddComponent<PassCounter>();
    SceneObject* panel = Box(canvas, "Panel", {0, 0, 400, 1000});
    auto* group = panel->AddComponent<VerticalLayoutGroup>();
    group->childForceExpandHeight = false;
    LayoutElement* first = Element(Box(panel, "First", {}), -1, 100);
    SceneObject* second = Box(panel, "Second", {});
    Element(second, -1, 50);
    SceneObject* label = Box(panel, "Label", {});
    auto* text = label->AddComponent<Text>();
    text->SetText("x");
    // Runs four frames' worth of layout so that a pass which moved something can be followed by
    // one that moves nothing, then counts a fifth alone. The result is 0 when that one was
    // skipped.
    auto settle = [&] {
        for (int i = 0; i < 4; ++i)
            UiSystem::RebuildLayouts();
        counter->passes = 0;
        UiSystem::RebuildLayouts();
        return counter->passes;
    };
    // Where everything stands, and where a full layout from scratch puts it.
    auto rects = [&] {
        std::vector<Rect> out;
        for (SceneObject* o : {canvas, panel, first->gameObject(), second, label})
            out.push_back(ScreenRect(o));
        return out;
    };
    // Not a plain reader: it forces a layout and so moves things itself. Take any rectangles to
    // compare with it beforehand.
    auto fresh = [&] {
        LayoutRebuilder::ForceRebuildLayoutImmediate(canvas->GetComponent<RectTransform>());
        return rects();
    };
    ASSERT_EQ(settle(), 0) << "a settled interface is not laid out again";
    // The label hangs below rows of 100 and 50 and is one line of 45 high, so its y is 1000 - 195
    // = 805.
    EXPECT_FLOAT_EQ(ScreenRect(label).y, 1000 - 150 - 45);

    struct Change {
        const char* what;
        std::function<void()> make;
        bool moves; // whether the change moves or resizes anything
    };
    // The changes pile up on one interface, so their order matters. The element of height 300 is
    // added while its object is switched off and moves nothing; switching the object on then shows
    // it. Switching the group off leaves the children where they last stood, yet still has to
    // cause a pass.
    const std::vector<Change> changes = {
        {"a group's public field", [&] { group->spacing = 10; }, true},
        {"an element's public field", [&] { first->preferredHeight_ = 200; }, true},
        {"a text", [&] { text->SetText(std::string(70, 'x')); }, true},
        {"a text's settings", [&] { text->settings.fontSize = 72; }, true},
        {"an object switched off", [&] { second->SetActive(false); }, true},
        {"the sibling order", [&] { label->transform()->SetAsFirstSibling(); }, true},
        {"a rectangle",
         [&] {
             panel->GetComponent<RectTransform>()->SetSizeDelta({800, 1000});
         },
         true},
        {"a layout element added", [&] { Element(second, -1, 300)->layoutPriority_ = 5; }, false},
        {"an object switched on", [&] { second->SetActive(true); }, true},
        {"the screen", [&] { input::Input::SetScreenSize(540, 960); }, true},
        {"a component switched off", [&] { group->SetEnabled(false); }, false},
    };
    for (const Change& change : changes) {
        const std::vector<Rect> before = rects();
        change.make();
        // Cleared after the change, so that the count belongs to the next call alone.
        counter->passes = 0;
        UiSystem::RebuildLayouts();
        EXPECT_EQ(counter->passes, 1) << change.what;
        const std::vector<Rect> after = rects();
        // The copy in after was made before fresh() runs, so this compares what the frame's own
        // pass produced with a full layout.
        EXPECT_EQ(after, fresh()) << change.what;
        EXPECT_EQ(after != before, change.moves) << change.what;
        // Shows that a change is used up: once things are at rest again, it causes no further
        // passes.
        EXPECT_EQ(settle(), 0) << "settled again after " << change.what;
    }
}

} // namespace uitest

// Scroll views: clamped and elastic edges, inertia after a fling, normalised positions and their clamping.
#include "platform/ui/ScrollRect.h"

#include "UiFixture.h"
#include "platform/ui/Mask.h"

namespace uitest {

namespace {
// A 400 px viewport at (100, 100) over 1000 px of content hanging from its top.
struct List {
    ScrollRect* scroll;
    RectTransform* content;
};

// Content of 1000 in a view of 400 leaves 600 to scroll. With the pivot and anchors at the top,
// anchoredPosition.y is 0 at the top of the list and 600 at its end.
List MakeList(SceneObject* canvas, ScrollRect::MovementType type) {
    SceneObject* view = UiTest::Box(canvas, "Scroll", {100, 100, 300, 400});
    UiTest::Fill(view, Color::Clear());
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = type;
    SceneObject* content = CreateUiObject("Content", view);
    auto* rt = content->GetComponent<RectTransform>();
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta({0, 1000});
    scroll->SetContent(rt);
    return {scroll, rt};
}

// Presses, moves in equal steps that end exactly on the target, then releases. A frame runs after
// each move so that time passes during the drag, but none after the release: the caller sees the
// content as the finger left it.
void Drag(UiTest& t, Vector2 from, Vector2 to, int steps) {
    UiSystem::ProcessPointers({UiTest::Sample(from, true, false)});
    for (int i = 1; i <= steps; ++i) {
        UiSystem::ProcessPointers({UiTest::Sample(Vector2::Lerp(from, to, float(i) / float(steps)), false, false)});
        t.h.StepFrames(1);
    }
    UiSystem::ProcessPointers({UiTest::Sample(to, false, true)});
}
} // namespace

TEST_F(UiTest, ClampedScrollStopsAtTheEdges) {
    List l = MakeList(MakeCanvas(), ScrollRect::MovementType::Clamped);
    h.StepFrames(1);
    EXPECT_FLOAT_EQ(l.scroll->verticalNormalizedPosition(), 1) << "starts at the top";
    Drag(*this, {200, 300}, {200, 200}, 5); // pulling down at the top
    EXPECT_FLOAT_EQ(l.content->anchoredPosition().y, 0);
    // The finger moves 300 up and the content follows by the full 300, with nothing lost to a drag
    // threshold.
    Drag(*this, {200, 150}, {200, 450}, 5);
    EXPECT_FLOAT_EQ(l.content->anchoredPosition().y, 300);
    // Another 330 would make 630, so the edge at 600 stops it, and the frames that follow must not
    // carry it further.
    Drag(*this, {200, 150}, {200, 480}, 5); // past the bottom
    h.StepFrames(60);
    EXPECT_FLOAT_EQ(l.content->anchoredPosition().y, 600);
    EXPECT_FLOAT_EQ(l.scroll->verticalNormalizedPosition(), 0);
}

TEST_F(UiTest, ElasticScrollOvershootsThenSettlesBackAndInertiaCarriesAFling) {
    List l = MakeList(MakeCanvas(), ScrollRect::MovementType::Elastic);
    h.StepFrames(1);
    Drag(*this, {200, 300}, {200, 100}, 4);
    float pulled = l.content->anchoredPosition().y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -200) << "rubber band gives less than the finger moved";
    h.StepFrames(120);
    EXPECT_NEAR(l.content->anchoredPosition().y, 0, 0.5f);

    std::vector<Vector2> values;
    l.scroll->onValueChanged.Subscribe([&](Vector2 v) { values.push_back(v); });
    // This drag stays inside the 600 px range, so what moves the content after the release is
    // inertia and not the pull of an edge.
    Drag(*this, {200, 150}, {200, 350}, 4);
    float released = l.content->anchoredPosition().y;
    h.StepFrames(5);
    EXPECT_GT(l.content->anchoredPosition().y, released) << "inertia keeps it moving";
    EXPECT_FALSE(values.empty());
    h.StepFrames(600);
    // Compared with zero itself, so a speed that merely keeps getting smaller would not pass.
    EXPECT_FLOAT_EQ(l.scroll->velocity().y, 0) << "and it comes to rest";
}

TEST_F(UiTest, NormalisedPositionIsClampedAndIgnoredWithoutScrollableLength) {
    List l = MakeList(MakeCanvas(), ScrollRect::MovementType::Elastic);
    // The scale runs from 1 at the top to 0 at the bottom: (1 - 0.5) * 600 = 300. Hence 7 counts
    // as 1 and gives 0, and -1 counts as 0 and gives 600.
    l.scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(l.content->anchoredPosition().y, 300);
    l.scroll->SetVerticalNormalizedPosition(7);
    EXPECT_FLOAT_EQ(l.content->anchoredPosition().y, 0);
    l.scroll->SetVerticalNormalizedPosition(-1);
    EXPECT_FLOAT_EQ(l.content->anchoredPosition().y, 600);
    // The position still reads 0, where the clamped -1 left it, so no NaN reaches the content.
    l.scroll->SetVerticalNormalizedPosition(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(l.scroll->verticalNormalizedPosition(), 0);

    l.content->SetSizeDelta({0, 100}); // shorter than the view
    // Put back by hand, as the content still stands at 600 from the steps above; the 0.3 then has
    // to leave it alone.
    l.content->SetAnchoredPosition({0, 0});
    l.scroll->SetVerticalNormalizedPosition(0.3f);
    EXPECT_FLOAT_EQ(l.content->anchoredPosition().y, 0);
}

} // namespace uitest

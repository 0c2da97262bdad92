// Anchors, pivots, offsets and the canvas scaler place rectangles where a table of cases says.
#include "UiFixture.h"
#include "platform/ui/CanvasScaler.h"

namespace uitest {

// The size is the distance between the anchors plus sizeDelta, and the pivot point lies at
// anchoredPosition from the anchors. For the top-right inset on the 1080 by 1920 canvas the pivot
// is at (1070, 1910); as it is the rectangle's upper right corner, the lower left one is at (970,
// 1810). The bottom bar is 1080 - 100 = 980 wide.
TEST_F(UiTest, AnchorsPivotAndSizePlaceRectanglesOnTheScreen) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect expected;
    };
    const Case cases[] = {
        {"centred point", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
        {"bottom-left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {"top-right inset", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 100}, {970, 1810, 100, 100}},
        {"stretched with margins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -40}, {20, 20, 1040, 1880}},
        {"bottom bar", {0, 0}, {1, 0}, {.5f, 0}, {0, 30}, {-100, 80}, {50, 30, 980, 80}},
        {"pivot top-left at centre", {.5f, .5f}, {.5f, .5f}, {0, 1}, {0, 0}, {100, 100}, {540, 860, 100, 100}},
    };
    SceneObject* canvas = MakeCanvas();
    for (const Case& c : cases) {
        SceneObject* o = CreateUiObject(c.what, canvas);
        auto* rt = o->GetComponent<RectTransform>();
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetAnchoredPosition(c.anchoredPosition);
        rt->SetSizeDelta(c.sizeDelta);
        // Read straight after the setters, with no layout pass in between.
        ExpectRect(rt->screenRect(), c.expected, c.what);
    }
}

TEST_F(UiTest, ChildrenFollowParentsAndTheScalerMatchesTheReferenceWidth) {
    input::Input::SetScreenSize(540, 960);
    SceneObject* canvas = MakeCanvas();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    // 540 of the 1080 reference units gives 0.5. The canvas keeps 1080 by 1920 in its own units,
    // so children are placed in those and only screen rectangles shrink.
    EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->scaleFactor(), 0.5f);
    ExpectRect(ScreenRect(canvas), {0, 0, 540, 960}, "canvas root covers the screen");
    EXPECT_EQ(canvas->GetComponent<RectTransform>()->rect().size(), (Vector2{1080, 1920}));

    SceneObject* panel = Box(canvas, "Panel", {100, 200, 400, 300});
    SceneObject* child = CreateUiObject("Child", panel);
    // Comes before the offsets, which are measured from the anchors: with these at the panel's
    // corners, the offsets become margins.
    child->GetComponent<RectTransform>()->StretchToParent();
    child->GetComponent<RectTransform>()->SetOffsetMin({10, 20});
    child->GetComponent<RectTransform>()->SetOffsetMax({-30, -40});
    ExpectRect(ScreenRect(panel), {50, 100, 200, 150}, "panel at half scale");
    // The child is 400 - 40 = 360 by 300 - 60 = 240 units; its corner (110, 220) halves to (55,
    // 110).
    ExpectRect(ScreenRect(child), {55, 110, 180, 120}, "child inset by its offsets");

    // The argument is the final width in canvas units, even though the anchors are stretched.
    child->GetComponent<RectTransform>()->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_FLOAT_EQ(child->GetComponent<RectTransform>()->rect().width, 100);

    Vector3 corners[4];
    panel->GetComponent<RectTransform>()->GetWorldCorners(corners);
    // Corner 0 is the lower left and corner 2 the upper right, in screen pixels.
    EXPECT_EQ(corners[0], (Vector3{50, 100, 0}));
    EXPECT_EQ(corners[2], (Vector3{250, 250, 0}));
    EXPECT_TRUE(panel->GetComponent<RectTransform>()->ContainsScreenPoint({60, 240}));
    EXPECT_FALSE(panel->GetComponent<RectTransform>()->ContainsScreenPoint({260, 240}));

    scaler->matchWidthOrHeight = 1;
    // Width alone would give 1080 / 1080 = 1; height gives 960 / 1920 = 0.5.
    input::Input::SetScreenSize(1080, 960); // wide window: matching height halves the scale
    EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->scaleFactor(), 0.5f);
    scaler->referenceResolution = {0, 0};
    EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->scaleFactor(), 1.0f) << "a bad reference never divides by 0";
}

} // namespace uitest

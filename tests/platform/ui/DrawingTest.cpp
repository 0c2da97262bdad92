// What the interface puts into the frame's DrawList: partial fills clip, masks push and pop clips around their
// children, faded groups draw nothing, world-space canvases follow their camera; and the SDL_ttf measurer.
#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Text.h"

#include <filesystem>

namespace uitest {

namespace {
// Reduces the list to its sequence of command kinds, so that a test can compare the nesting of
// clips and drawing in one go.
std::vector<DrawCommand::Kind> Kinds(const DrawList& list) {
    std::vector<DrawCommand::Kind> out;
    for (const auto& c : list.commands)
        out.push_back(c.kind);
    return out;
}

// A camera that puts world (0, 0) at screen (500, 1000) with 100 pixels per unit.
struct FixedCamera : ICanvasCamera {
    Vector2 WorldToScreenPoint(Vector3 w) const override { return {500 + w.x * 100, 1000 + w.y * 100}; }
    float PixelsPerWorldUnit(Vector3) const override { return 100; }
};
} // namespace

TEST_F(UiTest, FillsClipToTheirPartAndRadialFillsDrawASector) {
    using K = DrawCommand::Kind;
    SceneObject* canvas = MakeCanvas();
    // Boxes are placed from the top left with y going down, while the draw list has y going up on
    // a canvas 1920 high. The bar's y range of 100 to 150 therefore becomes 1770 to 1820.
    Image* bar = Fill(Box(canvas, "Bar", {100, 100, 400, 50}));
    bar->type = Image::Type::Filled;
    bar->SetFillAmount(0.25f);
    DrawList list;
    UiSystem::Render(list);
    ASSERT_EQ(Kinds(list), (std::vector<K>{K::PushClip, K::Triangles, K::PopClip}));
    EXPECT_EQ(list.commands[0].clipMin, (Vector2{100, 1920 - 150}));
    // A quarter of the width of 400 is 100, so the clip runs from x 100 to 200.
    EXPECT_EQ(list.commands[0].clipMax, (Vector2{200, 1920 - 100}));

    bar->fillOrigin = 1; // from the right
    list.Clear();
    UiSystem::Render(list);
    // The bar ends at x 500, and a quarter filled from there starts at 400.
    EXPECT_EQ(list.commands[0].clipMin.x, 400);

    bar->SetFillAmount(std::numeric_limits<float>::quiet_NaN());
    list.Clear();
    UiSystem::Render(list);
    EXPECT_TRUE(list.Empty()) << "a NaN fill counts as empty";

    bar->sprite = Sprite::Shape(SpriteShape::Circle);
    bar->fillMethod = Image::FillMethod::Radial360;
    bar->fillOrigin = 2; // from the top, clockwise: the right half
    bar->SetFillAmount(0.5f);
    list.Clear();
    UiSystem::Render(list);
    // A radial fill shapes its own triangles, so no clip pair surrounds them.
    ASSERT_EQ(Kinds(list), (std::vector<K>{K::Triangles}));
    float minX = 1e9f, maxX = -1e9f;
    for (const DrawVertex& v : list.vertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
    }
    // The bar is still 400 by 50; the circle fits its height, hence the radius of 25.
    EXPECT_NEAR(maxX - minX, 25, 1.5f) << "the right half of a circle of radius 25";
}

TEST_F(UiTest, MasksClipChildrenAndFadedGroupsDrawNothing) {
    using K = DrawCommand::Kind;
    SceneObject* canvas = MakeCanvas();
    SceneObject* viewport = Box(canvas, "Viewport", {0, 0, 200, 200});
    Fill(viewport);
    // The mask clips its children without drawing its own graphic, so the triangles below come
    // from "Inside" alone.
    viewport->AddComponent<Mask>()->showMaskGraphic = false;
    Fill(Box(viewport, "Inside", {10, 10, 50, 50}));
    Fill(Box(viewport, "FarAway", {10, 900, 50, 50})); // wholly outside: culled
    DrawList list;
    UiSystem::Render(list);
    EXPECT_EQ(Kinds(list), (std::vector<K>{K::PushClip, K::Triangles, K::PopClip}));

    auto* group = viewport->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    list.Clear();
    UiSystem::Render(list);
    ASSERT_FALSE(list.vertices.empty());
    // Half of 255 is 127.5, rounded up. The group sits on the viewport, yet the vertex belongs to
    // the child, so alpha passes down.
    EXPECT_EQ(list.vertices[0].color.a, 128);
    group->alpha = 0;
    list.Clear();
    UiSystem::Render(list);
    // The clip pair is still written around nothing, which keeps pushes and pops balanced.
    EXPECT_EQ(Kinds(list), (std::vector<K>{K::PushClip, K::PopClip}));
}

TEST_F(UiTest, WorldSpaceCanvasFollowsItsCamera) {
    FixedCamera camera;
    SceneObject* canvas = MakeCanvas("Board");
    auto* c = canvas->GetComponent<Canvas>();
    c->SetRenderMode(RenderMode::WorldSpace);
    c->SetWorldCamera(&camera);
    canvas->transform()->SetPosition({1, 2, 0});
    canvas->transform()->SetLocalScale({0.01f, 0.01f, 1});
    canvas->GetComponent<RectTransform>()->SetSizeDelta({200, 100});
    // World (1, 2) lands on screen (600, 1200). The size of 200 by 100 at scale 0.01 is 2 by 1
    // units, or 200 by 100 pixels, centred there: the corner is at (500, 1150).
    ExpectRect(ScreenRect(canvas), {500, 1150, 200, 100}, "a 2x1 unit label at (1, 2)");
    SceneObject* label = CreateUiObject("Label", canvas);
    label->GetComponent<RectTransform>()->StretchToParent();
    // The child has no scale of its own set, so an equal rectangle shows that it takes on the
    // canvas's scale and position.
    ExpectRect(ScreenRect(label), {500, 1150, 200, 100}, "its child");
}

} // namespace uitest

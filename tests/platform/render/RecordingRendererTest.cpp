// What the recording renderer reports for a small scene: painter's order, outlines, culling and screen rects.
#include "platform/render/RecordingRenderer.h"

#include "RenderFixture.h"
#include "platform/core/LayerMask.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"

#include <cmath>

using namespace platform;
using namespace platform::render;

namespace {
// Each test builds a small scene through the fixture, steps the harness one frame and then reads
// what the recorder noted. The base constructor has already installed the render systems when the
// recorder is installed here, and StepFrames must come before any look at the records, since they
// are filled while a frame runs.
class RecordingRendererTest : public rendertest::RenderFixture {
protected:
    RecordingRendererTest() { recorder.Install(harness.engine()); }

    // Gives every object a Material of its own, so the colour set through sharedMaterial() does
    // not spill over to other objects in the scene. The renderer is returned because tests go on
    // to change its layer, its enabled state or its outline through it.
    MeshRenderer* Mesh(const char* name, MeshKind kind, Vector3 at, Color c, int order = 0) {
        auto* o = SceneObject::Create(name);
        o->transform()->SetPosition(at);
        o->AddComponent<MeshFilter>(kind);
        auto* r = o->AddComponent<MeshRenderer>(std::make_shared<Material>());
        r->sharedMaterial()->SetColor(c);
        r->sortingOrder = order;
        return r;
    }
    // Flattens the records to "name:kind" in recorded order, so one comparison checks both which
    // objects were drawn and their sequence. A kind may hold a colon itself: the sprite gives
    // "Dot:Sprite:Circle".
    std::vector<std::string> Drawn() const {
        std::vector<std::string> out;
        for (const auto& r : recorder.records())
            out.push_back(r.objectName + ":" + r.kind);
        return out;
    }

    // As a member of the derived class it is destroyed before the fixture's destructor uninstalls
    // the render systems and before the harness goes away.
    RecordingRenderer recorder;
};
} // namespace

TEST_F(RecordingRendererTest, PaintersOrderIsSortingOrderThenFarthestFirstWithOutlinesBehind) {
    MakeCamera();
    // Farthest from the camera (z 5 against a camera at z -10) yet expected after the ball,
    // because its sorting order 1 outranks depth.
    Mesh("Back", MeshKind::Quad, {0, 0, 5}, Color::Gray(), 1);
    Mesh("Box", MeshKind::Box, {0, 0, 0}, Color::Red());
    MeshRenderer* ball = Mesh("Ball", MeshKind::Sphere, {0, 0, -1}, Color::Blue());
    ball->gameObject()->AddComponent<Outline>()->outlineWidth = 3;
    auto* label = SceneObject::Create("Label")->AddComponent<TextMesh>();
    label->text = "7";
    label->sortingOrder = 2;
    auto* dot = SceneObject::Create("Dot")->AddComponent<SpriteRenderer>(Sprite::Shape(SpriteShape::Circle));
    dot->transform()->SetPosition({1, 1, 0});
    harness.StepFrames(1);

    // Box and Dot both have order 0 and z 0, so they are expected in creation order. Ball is
    // nearer at z -1 and follows them, with its outline just before its own shape. Orders 1 and 2
    // come last.
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"Box:Box", "Dot:Sprite:Circle", "Ball:Outline", "Ball:Sphere",
                                                 "Back:Quad", "Label:Text"}));
    // One world unit is 96 pixels (size 5 over 960); DrawList rects have the origin top-left.
    auto box = recorder.Find("Box", "Box");
    ASSERT_TRUE(box);
    // The world origin falls on the screen centre (270, 480), and a unit box reaches 48 pixels
    // each way: 270 - 48 = 222, 480 - 48 = 432, 270 + 48 = 318.
    EXPECT_NEAR(box->min.x, 222, 1e-3f);
    EXPECT_NEAR(box->min.y, 432, 1e-3f);
    EXPECT_NEAR(box->max.x, 318, 1e-3f);
    EXPECT_EQ(box->color, Color::Red());
    auto dotRec = recorder.Find("Dot", "Sprite:Circle");
    EXPECT_NEAR(dotRec->min.y, 336, 1e-3f); // one unit up is 96 pixels nearer the top
    auto outline = recorder.Find("Ball", "Outline");
    // The ball's left edge is 222 like the box's, and outlineWidth 3 moves it out by three pixels.
    EXPECT_NEAR(outline->min.x, 219, 1e-3f);
    EXPECT_EQ(recorder.Find("Label", "Text")->text, "7");
    EXPECT_FALSE(recorder.drawList().Empty());
}

TEST_F(RecordingRendererTest, TheAlwaysOnTopLayerIsDrawnAfterEveryOrder) {
    LayerMask::SetLayerName(14, "AlwaysOnTop");
    MakeCamera();
    MeshRenderer* lifted = Mesh("Lifted", MeshKind::Sphere, {0, 0, 0}, Color::Blue(), 0);
    lifted->gameObject()->SetLayer(14);
    Mesh("Bar", MeshKind::Quad, {0, 0, -1}, Color::Gray(), 20);
    auto* mark = SceneObject::Create("Mark")->AddComponent<TextMesh>();
    mark->text = "?";
    mark->sortingOrder = 8;
    harness.StepFrames(1);
    // Lifted has the lowest order, 0, and still comes last, after Bar with order 20; the other two
    // keep to their orders, 8 before 20.
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"Mark:Text", "Bar:Quad", "Lifted:Sphere"}));
    LayerMask::SetLayerName(14, "");
}

TEST_F(RecordingRendererTest, DisabledHiddenCulledMaskedAndBrokenObjectsAreNotDrawn) {
    Camera* cam = MakeCamera();
    // Clears bit 8 only, so the camera skips layer 8, where Masked is put, and keeps the other
    // layers.
    cam->cullingMask = ~(1 << 8);
    Mesh("Shown", MeshKind::Box, {0, 0, 0}, Color::White());
    Mesh("Disabled", MeshKind::Box, {0, 0, 0}, Color::White())->SetEnabled(false);
    Mesh("Inactive", MeshKind::Box, {0, 0, 0}, Color::White())->gameObject()->SetActive(false);
    Mesh("Masked", MeshKind::Box, {0, 0, 0}, Color::White())->gameObject()->SetLayer(8);
    // The view is 540 / 96 = 5.625 units wide, so it ends at x = 2.8125 and a box at 40 lies far
    // outside.
    Mesh("Offscreen", MeshKind::Box, {40, 0, 0}, Color::White());
    Mesh("Broken", MeshKind::Sphere, {std::nanf(""), 0, 0}, Color::White());
    auto* outline = Mesh("Ghost", MeshKind::Box, {1, 0, 0}, Color::White())->gameObject()->AddComponent<Outline>();
    outline->SetEnabled(false);
    harness.StepFrames(1);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"Shown:Box", "Ghost:Box"}));
}

TEST_F(RecordingRendererTest, WithoutAMainCameraNothingIsDrawnAndUninstallStopsRecording) {
    Mesh("Box", MeshKind::Box, {0, 0, 0}, Color::White());
    harness.StepFrames(1);
    EXPECT_TRUE(recorder.records().empty());
    // The frame counts as rendered even though it left no records, which makes the unchanged count
    // after Uninstall meaningful.
    EXPECT_EQ(recorder.framesRendered(), 1);
    recorder.Uninstall();
    harness.StepFrames(1);
    EXPECT_EQ(recorder.framesRendered(), 1);
}

TEST_F(RecordingRendererTest, TubesAndMaterialAlphaReachTheRecords) {
    MakeCamera();
    auto* o = SceneObject::Create("Loop");
    // Before "::" the language looks up only types and namespaces, so this names the Mesh type
    // although the fixture has a method called Mesh.
    o->AddComponent<MeshFilter>(Mesh::Tube({{-2, 0, 0}, {2, 0, 0}, {2, -2, 0}}, 0.25f));
    o->AddComponent<MeshRenderer>()->material()->SetColor(Color(1, 1, 1, 0.5f));
    harness.StepFrames(1);
    auto tube = recorder.Find("Loop", "Tube");
    ASSERT_TRUE(tube);
    // The leftmost point is at x = -2 and the radius adds 0.25, so the edge lies 2.25 * 96 = 216
    // pixels left of the centre, at 54.
    EXPECT_NEAR(tube->min.x, 270 - 2.25f * 96, 1e-2f);
    EXPECT_FLOAT_EQ(tube->color.a, 0.5f);
}

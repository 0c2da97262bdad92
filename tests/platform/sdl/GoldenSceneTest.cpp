// The procedural look pinned by a committed image: a fixed scene rendered by the software renderer must match
// tests/golden/render_scene.png within a tiny per-channel tolerance. On a mismatch the actual image is written to
// the working directory (the build folder) as render_scene.actual.png. Set TESSALOOP_UPDATE_GOLDEN=1 to rewrite
// the committed image after an intended change of the look.
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/render/RenderSystems.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/testing/EngineHarness.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace platform;
using namespace platform::render;

namespace {

// The limit is inclusive and covers alpha too: a channel of 100 against 102 passes, 100 against
// 103 counts the pixel as differing.
constexpr int kTolerance = 2; // per channel

// Each call makes a new Material, so setting the colour through sharedMaterial reaches this object
// alone. The name matters as well, since BuildScene looks "Ball" up again by it.
void AddMesh(const char* name, std::shared_ptr<Mesh> mesh, Vector3 at, Vector3 scale, Color c) {
    auto* o = SceneObject::Create(name);
    o->transform()->SetPosition(at);
    o->transform()->SetLocalScale(scale);
    o->AddComponent<MeshFilter>(std::move(mesh));
    o->AddComponent<MeshRenderer>(std::make_shared<Material>())->sharedMaterial()->SetColor(c);
}

// Everything here is a fixed number, with no time or randomness, because the picture is compared
// pixel by pixel. Moving, recolouring or adding an object means the committed image has to be
// rewritten.
void BuildScene() {
    auto* cam = SceneObject::Create("Camera");
    cam->SetTag(Camera::kMainCameraTag);
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->backgroundColor = {0.12f, 0.13f, 0.18f, 1};

    // The panel lies at z 3, farther from the camera at z -10 than the other objects, so a wrong
    // depth order would show as panel colour over the shapes in front of it.
    AddMesh("Panel", Mesh::Primitive(MeshKind::Quad), {0, 1.5f, 3}, {5, 3.5f, 1}, {0.22f, 0.24f, 0.33f});
    AddMesh("Box", Mesh::Primitive(MeshKind::Box), {-1.5f, 2.5f, 0}, {1.2f, 1.2f, 1.2f}, {0.86f, 0.88f, 0.93f});
    AddMesh("Rounded", Mesh::Primitive(MeshKind::RoundedBox), {0, 2.5f, 0}, {1.2f, 1.2f, 1}, {0.98f, 0.6f, 0.2f});
    AddMesh("Ball", Mesh::Primitive(MeshKind::Sphere), {1.5f, 2.5f, -0.5f}, {1, 1, 1}, {0.25f, 0.56f, 0.95f});
    // Find goes by name and its result is used unchecked, so this has to follow the AddMesh call
    // for "Ball" and use the same spelling.
    auto* outline = SceneObject::Find("Ball")->AddComponent<Outline>();
    outline->outlineColor = Color::White();
    outline->outlineWidth = 3;
    AddMesh("Customer", Mesh::Primitive(MeshKind::Cylinder), {-1.5f, 0.4f, 0}, {0.8f, 0.6f, 0.8f}, {0.35f, 0.8f, 0.4f});
    // The path climbs from (-2, -2.5) to (0, -1.5) and falls again to (2, -2.5), which puts a bend
    // of the tube into the picture.
    AddMesh("Belt", Mesh::Tube({{-2, -2.5f, 0}, {0, -1.5f, 0}, {2, -2.5f, 0}}, 0.2f), {0, 0, 1}, {1, 1, 1},
            {0.5f, 0.52f, 0.6f});
    // A single triangle from bare positions and indices; no normals are passed in.
    AddMesh("Wedge", Mesh::FromVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}), {0.5f, -0.5f, 0}, {1, 1, 1},
            {0.66f, 0.42f, 0.9f});
    auto* arrow =
        SceneObject::Create("Arrow")->AddComponent<SpriteRenderer>(Sprite::Shape(SpriteShape::Triangle, {0.8f, 0.8f}));
    arrow->transform()->SetPosition({1.5f, 0.4f, 0});
    arrow->color = {0.93f, 0.29f, 0.31f};
    auto* down =
        SceneObject::Create("Down")->AddComponent<SpriteRenderer>(Sprite::Shape(SpriteShape::Triangle, {0.5f, 0.5f}));
    down->transform()->SetPosition({1.8f, -0.6f, 0});
    down->transform()->SetEulerAngles({0, 0, 180});
    down->color = {0.98f, 0.8f, 0.25f};
    auto checker = Texture2D::Create(4, 4, "checker");
    // Cells alternate by the parity of x + y: (0, 0) gives 0 and is blue, (1, 0) gives 1 and is
    // white.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            checker->SetPixel(x, y, (x + y) % 2 ? Color32{255, 255, 255, 255} : Color32{40, 160, 200, 255});
    auto* tile = SceneObject::Create("Tile")->AddComponent<SpriteRenderer>(Sprite::FromTexture(checker, 4));
    tile->transform()->SetPosition({-1.5f, -0.9f, 0});
    // The tilt sets the checker's cells at an angle to the pixel grid, so the picture also pins
    // how a rotated texture is sampled.
    tile->transform()->SetEulerAngles({0, 0, 30});
    auto* label = SceneObject::Create("Label")->AddComponent<TextMesh>();
    label->transform()->SetPosition({0, -3.8f, 0});
    label->text = "Tessaloop\n42";
    label->fontSize = 40;
    label->characterSize = 0.1f;
}

} // namespace

TEST(GoldenScene, SoftwareRenderingMatchesTheCommittedImage) {
    EngineHarness harness;
    RenderSystems::Reset();
    // Set before the frame is built; the canvas takes its size from Screen below, so the list and
    // the canvas agree on 180 by 320.
    Screen::SetResolution(180, 320);
    BuildScene();
    harness.StepFrames(1);

    DrawList frame;
    Color background = SceneRenderer::BuildFrame(frame);
    sdl::SoftwareCanvas canvas(Screen::width(), Screen::height());
    ASSERT_TRUE(canvas.ok()) << canvas.error();
    canvas.Render(frame, background);
    sdl::Image actual = canvas.Read();
    RenderSystems::Reset();

    const std::string golden = std::string(TESSALOOP_SOURCE_DIR) + "/tests/golden/render_scene.png";
    // Only the exact value "1" rewrites the image. The test then carries on and loads what it just
    // saved, so an update run also checks that the file reads back within the tolerance.
    if (const char* update = std::getenv("TESSALOOP_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        std::string error;
        ASSERT_TRUE(sdl::SavePng(actual, golden, error)) << error;
    }
    sdl::Image expected;
    std::string error;
    bool loaded = sdl::LoadPng(golden, expected, error);
    // False when the file can't be read or the sizes differ. The loop below is then skipped, which
    // keeps At inside both images, and the failure reports 0 pixels and (-1, -1).
    bool same = loaded && expected.width == actual.width && expected.height == actual.height;
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; same && y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x) {
            Color32 a = actual.At(x, y), e = expected.At(x, y);
            if (std::abs(a.r - e.r) > kTolerance || std::abs(a.g - e.g) > kTolerance ||
                std::abs(a.b - e.b) > kTolerance || std::abs(a.a - e.a) > kTolerance) {
                // Rows are scanned from y 0, so the position kept is the leftmost differing pixel
                // of the first row that has one.
                if (differing++ == 0) firstX = x, firstY = y;
            }
        }
    if (!same || differing > 0) {
        // A string of its own for this save, so that error still holds the loading failure quoted
        // in the message.
        std::string written;
        sdl::SavePng(actual, "render_scene.actual.png", written);
        ADD_FAILURE() << (loaded ? "" : "golden image unreadable: " + error + "; ") << differing
                      << " pixels differ, first at (" << firstX << ", " << firstY
                      << "); actual image written to render_scene.actual.png in the working directory";
    }
}

// The render list's kept shapes and background: a still scene keeps one background version from frame to frame,
// moving a shape in it makes a new one, a moving shape above it does not; a ball wholly under an opaque box is left
// out; a shape that only moves is its earlier block moved along; and a backend that keeps the background draws the
// same pixels as one that draws every frame whole.
#include "RenderFixture.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/sdl/SoftwareCanvas.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

using namespace platform;
using namespace platform::render;

namespace {
class FrameBackgroundTest : public rendertest::RenderFixture {
protected:
    MeshRenderer* Mesh(const char* name, MeshKind kind, Vector3 at, float size, Color c, int order) {
        auto* o = SceneObject::Create(name);
        o->transform()->SetPosition(at);
        o->transform()->SetLocalScale({size, size, size});
        o->AddComponent<MeshFilter>(kind);
        auto* r = o->AddComponent<MeshRenderer>(std::make_shared<Material>());
        r->sharedMaterial()->SetColor(c);
        r->sortingOrder = order;
        return r;
    }
    DrawList Build() {
        DrawList frame;
        SceneRenderer::BuildFrame(frame);
        return frame;
    }
    // A panel and two boxes below, a ball on top of them.
    void MakeScene() {
        MakeCamera();
        Mesh("Panel", MeshKind::Quad, {0, 0, 1}, 6, {0.2f, 0.2f, 0.3f, 1}, 0);
        box = Mesh("Box", MeshKind::RoundedBox, {-1, 0, 0}, 1.2f, {0.9f, 0.4f, 0.2f, 0.8f}, 1);
        Mesh("Tile", MeshKind::Box, {1, -1, 0}, 1, {0.3f, 0.8f, 0.4f, 1}, 2);
        ball = Mesh("Ball", MeshKind::Sphere, {0, 1, 0}, 0.8f, {0.2f, 0.5f, 0.9f, 1}, 5);
    }
    // Each frame: `change(frame)`, then the built list drawn on both canvases, whose pixels must be the same.
    void ExpectSamePixels(sdl::SoftwareCanvas& whole, sdl::SoftwareCanvas& kept, int frames,
                          const std::function<void(int)>& change) {
        const Color background{0.1f, 0.1f, 0.15f, 1};
        for (int frame = 0; frame < frames; ++frame) {
            change(frame);
            const DrawList list = Build();
            whole.Render(list, background);
            kept.Render(list, background);
            const sdl::Image a = whole.Read(), b = kept.Read();
            ASSERT_EQ(a.pixels.size(), b.pixels.size());
            int differing = 0;
            for (std::size_t i = 0; i < a.pixels.size(); ++i)
                if (!(a.pixels[i] == b.pixels[i])) ++differing;
            EXPECT_EQ(differing, 0) << "frame " << frame;
        }
    }
    // The drawing without its background mark: the mark splits a run of triangles where the background ends, which
    // depends on what the frame before drew.
    static DrawList Whole(DrawList list) {
        std::vector<DrawCommand> merged;
        for (const DrawCommand& c : list.commands) {
            if (!merged.empty() && c.kind == DrawCommand::Kind::Triangles &&
                merged.back().kind == DrawCommand::Kind::Triangles && merged.back().texture == c.texture &&
                merged.back().firstIndex + merged.back().indexCount == c.firstIndex)
                merged.back().indexCount += c.indexCount;
            else
                merged.push_back(c);
        }
        list.commands = merged;
        list.backgroundCommands = 0;
        list.backgroundVersion = 0;
        return list;
    }
    MeshRenderer* box = nullptr;
    MeshRenderer* ball = nullptr;
};
} // namespace

TEST_F(FrameBackgroundTest, AStillSceneKeepsItsBackgroundAndOnlyAChangeInItMakesANewOne) {
    MakeScene();
    Build();
    const DrawList still = Build();
    ASSERT_GT(still.backgroundVersion, 0u);
    EXPECT_EQ(still.backgroundCommands, 1u);
    EXPECT_EQ(still.commands[0].indexCount, still.indices.size()) << "everything is still";
    EXPECT_EQ(Build().backgroundVersion, still.backgroundVersion);

    // While the ball moves, the background is what lies under it, the same from one frame to the next.
    ball->transform()->SetPosition({0.5f, 1, 0});
    const DrawList ballMoved = Build();
    ASSERT_EQ(ballMoved.backgroundCommands, 1u);
    EXPECT_LT(ballMoved.commands[0].indexCount, ballMoved.indices.size());
    ball->transform()->SetPosition({0.6f, 1, 0});
    const DrawList ballMovedAgain = Build();
    EXPECT_EQ(ballMovedAgain.backgroundVersion, ballMoved.backgroundVersion);
    EXPECT_EQ(ballMovedAgain.commands[0].indexCount, ballMoved.commands[0].indexCount);

    box->transform()->SetPosition({-1.5f, 0, 0});
    const DrawList boxMoved = Build();
    const DrawList again = Build();
    EXPECT_NE(boxMoved.backgroundVersion, ballMovedAgain.backgroundVersion);
    EXPECT_NE(again.backgroundVersion, boxMoved.backgroundVersion) << "the whole still board is one background again";
    EXPECT_EQ(Build().backgroundVersion, again.backgroundVersion);
    EXPECT_TRUE(again.SameAs(Build()));
}

TEST_F(FrameBackgroundTest, AShapeMovedAlongIsDrawnAsOneMadeAnewWhereItStands) {
    MakeScene();
    Build();
    // More steps than a cached shape is moved along before it is made anew.
    RenderStats stats;
    for (int step = 1; step <= 100; ++step) {
        ball->transform()->SetPosition({0.013f * static_cast<float>(step), 1 - 0.007f * static_cast<float>(step), 0});
        DrawList frame;
        SceneRenderer::BuildFrame(frame, nullptr, nullptr, &stats);
    }
    EXPECT_GT(stats.moved, 90) << "a ball that only moves is not tessellated every frame";
    const DrawList moved = Whole(Build());
    // Made anew at the same place: the size changed for a frame and back.
    ball->transform()->SetLocalScale({0.9f, 0.9f, 0.9f});
    Build();
    ball->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
    const DrawList fresh = Whole(Build());
    ASSERT_EQ(moved.vertices.size(), fresh.vertices.size());
    EXPECT_EQ(moved.indices, fresh.indices);
    float furthest = 0;
    for (std::size_t i = 0; i < moved.vertices.size(); ++i) {
        EXPECT_EQ(moved.vertices[i].color, fresh.vertices[i].color);
        furthest = std::max(furthest, (moved.vertices[i].position - fresh.vertices[i].position).Magnitude());
    }
    EXPECT_LT(furthest, 1e-3f) << "pixels";
}

TEST_F(FrameBackgroundTest, ABallWhollyUnderAnOpaqueBoxIsLeftOutButNotOneThatShowsBesideIt) {
    MakeCamera();
    Mesh("Lid", MeshKind::RoundedBox, {0, 0, 0}, 2, Color::Red(), 6);
    const std::size_t lidOnly = Build().indices.size();
    Mesh("Under", MeshKind::Sphere, {0, 0, 0}, 0.5f, Color::Blue(), 5);
    EXPECT_EQ(Build().indices.size(), lidOnly);
    Mesh("AtTheEdge", MeshKind::Sphere, {0.9f, 0.9f, 0}, 0.5f, Color::Blue(), 5);
    Mesh("Above", MeshKind::Sphere, {0, 0, 0}, 0.5f, Color::Blue(), 7);
    EXPECT_GT(Build().indices.size(), lidOnly);
    Mesh("Glass", MeshKind::RoundedBox, {3, 0, 0}, 2, {1, 1, 1, 0.5f}, 6);
    const std::size_t withGlass = Build().indices.size();
    Mesh("UnderGlass", MeshKind::Sphere, {3, 0, 0}, 0.5f, Color::Blue(), 5);
    EXPECT_GT(Build().indices.size(), withGlass);
}

TEST_F(FrameBackgroundTest, AKeptBackgroundDrawsTheSamePixelsAsAWholeFrame) {
    MakeScene();
    sdl::SoftwareCanvas whole(540, 960), kept(540, 960);
    ASSERT_TRUE(whole.ok() && kept.ok());
    kept.SetKeepsBackground(true);
    ExpectSamePixels(whole, kept, 6, [&](int frame) {
        ball->transform()->SetPosition({0.3f * static_cast<float>(frame), 1, 0});
    });
}

// The window's CPU fill keeps its picture and redraws only where the foreground was and is: a moving ball leaves no
// trail, and a change in the background redraws it all; on three threads and on one.
TEST_F(FrameBackgroundTest, TheCpuFillRedrawsWhatChangedAndMatchesAWholeFrame) {
    MakeScene();
    sdl::SoftwareCanvas whole(540, 960), kept(540, 960);
    ASSERT_TRUE(whole.ok() && kept.ok());
    whole.SetRastersOnCpu(true, 0);
    kept.SetRastersOnCpu(true, 3);
    kept.SetKeepsBackground(true);
    ExpectSamePixels(whole, kept, 8, [&](int frame) {
        ball->transform()->SetPosition({0.4f * static_cast<float>(frame), 1, 0});
        if (frame == 5) box->transform()->SetPosition({-1.5f, 0.5f, 0});
    });
}

// A list handed back frame after frame keeps its leading shapes in place: each frame it holds exactly what a fresh
// list built from the same scene holds, whatever changed (a ball moving above the board, a shape in the board
// moving, a ball going under a lid and out again, a renderer gone, drawing added after the scene, a cleared or
// emptied list).
TEST_F(FrameBackgroundTest, AListBuiltIntoAgainHoldsWhatAFreshListHolds) {
    MakeScene();
    auto* lid = Mesh("Lid", MeshKind::RoundedBox, {2, 2, 0}, 1.5f, Color::Red(), 6);
    auto* under = Mesh("Under", MeshKind::Sphere, {2, 2, 0}, 0.4f, Color::Blue(), 4);
    int overlayCalls = 0;
    auto overlay = SceneRenderer::OnDrawOverlay.Subscribe([&](DrawList& list) {
        ++overlayCalls;
        list.AddText({"HUD", {10, 10}, 16, Color32::From(Color::White())});
        list.AddRect({0, 0}, {20, 20}, Color::Green());
    });
    const std::vector<std::function<void()>> changes = {
        [] {},
        [&] {
            ball->transform()->SetPosition({0.5f, 1, 0});
        },
        [&] {
            ball->transform()->SetPosition({0.6f, 1.2f, 0});
        },
        [&] {
            box->transform()->SetPosition({-1.4f, 0, 0});
        },
        [] {},
        [&] {
            under->transform()->SetPosition({3.5f, 2, 0});
        },
        [&] {
            under->transform()->SetPosition({2, 2, 0});
        },
        [&] { lid->sharedMaterial()->SetColor(Color::Yellow()); },
        [&] { ball->gameObject()->SetActive(false); },
        [&] { box->SetEnabled(false); },
        [] {},
    };
    DrawList kept;
    SceneRenderer::BuildFrame(kept);
    for (std::size_t frame = 0; frame < changes.size() * 2; ++frame) {
        changes[frame % changes.size()]();
        if (frame == changes.size()) kept.Clear();
        if (frame == changes.size() + 3) {
            // Emptied by hand, not cleared: it is built whole all the same.
            kept.vertices.clear();
            kept.indices.clear();
            kept.commands.clear();
        }
        // Built from the last frame's drawing, which the list still holds.
        SceneRenderer::BuildFrame(kept);
        DrawList fresh;
        SceneRenderer::BuildFrame(fresh);
        EXPECT_TRUE(Whole(kept).SameAs(Whole(fresh))) << "frame " << frame;
        // The last frame was built into another list: this one is built whole, and the next frame keeps from it.
        SceneRenderer::BuildFrame(kept);
        EXPECT_TRUE(kept.SameAs(fresh)) << "frame " << frame;
    }
    EXPECT_GT(overlayCalls, 0);
    SceneRenderer::OnDrawOverlay -= overlay;
}

// Frame after frame the same renderers are drawn back to front as they stand that frame: a changed sorting order or
// depth reorders them, a renderer added or gone takes its place.
TEST_F(FrameBackgroundTest, EachFrameDrawsInItsOwnPaintersOrder) {
    MakeScene();
    auto names = [] {
        DrawList list;
        std::vector<RenderRecord> records;
        SceneRenderer::BuildFrame(list, &records);
        std::vector<std::string> out;
        for (const RenderRecord& r : records)
            out.push_back(r.objectName);
        return out;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(), (Names{"Panel", "Box", "Tile", "Ball"}));
    EXPECT_EQ(names(), (Names{"Panel", "Box", "Tile", "Ball"}));
    ball->sortingOrder = 1;
    ball->transform()->SetPosition({0, 1, 0.5f}); // farther than the box on the same order
    EXPECT_EQ(names(), (Names{"Panel", "Ball", "Box", "Tile"}));
    ball->transform()->SetPosition({0, 1, -0.5f});
    EXPECT_EQ(names(), (Names{"Panel", "Box", "Ball", "Tile"}));
    box->sortingOrder = 9;
    Mesh("Late", MeshKind::Box, {0, -2, 0}, 0.5f, Color::White(), 0);
    EXPECT_EQ(names(), (Names{"Panel", "Late", "Ball", "Tile", "Box"}));
    box->gameObject()->SetActive(false);
    EXPECT_EQ(names(), (Names{"Panel", "Late", "Ball", "Tile"}));
}

// A shape found off the screen is left out without being looked at again, yet it is drawn in the very frame it
// comes into view: moved itself or through its parent, the camera moved over it, or its mesh grown into view.
TEST_F(FrameBackgroundTest, AShapeLeftOutOffTheScreenIsDrawnTheFrameItComesIntoView) {
    Camera* camera = MakeCamera();
    MeshRenderer* below = Mesh("Below", MeshKind::Box, {0, -30, 0}, 1, Color::White(), 1);
    SceneObject* holder = SceneObject::Create("Holder");
    holder->transform()->SetPosition({30, 0, 0});
    Mesh("Held", MeshKind::Box, {30, 0, 0}, 1, Color::White(), 1)->transform()->SetParent(holder->transform(), true);
    auto grown = Mesh::FromVertices({{-40, 0, 0}, {-39, 0, 0}, {-40, 1, 0}}, {0, 1, 2});
    auto* generated = SceneObject::Create("Grown");
    generated->AddComponent<MeshFilter>(grown);
    generated->AddComponent<MeshRenderer>(std::make_shared<Material>());
    auto drawn = [](const char* name) {
        DrawList list;
        std::vector<RenderRecord> records;
        SceneRenderer::BuildFrame(list, &records);
        return std::count_if(records.begin(), records.end(), [&](const auto& r) { return r.objectName == name; });
    };
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_EQ(drawn("Below"), 0);
        EXPECT_EQ(drawn("Held"), 0);
        EXPECT_EQ(drawn("Grown"), 0);
    }
    below->transform()->SetPosition({0, 0, 0});
    EXPECT_EQ(drawn("Below"), 1);
    below->transform()->SetPosition({0, -30, 0});
    EXPECT_EQ(drawn("Below"), 0);
    camera->transform()->SetPosition({0, -30, -10});
    EXPECT_EQ(drawn("Below"), 1);
    camera->transform()->SetPosition({0, 0, -10});
    EXPECT_EQ(drawn("Below"), 0);
    holder->transform()->SetPosition({0, 0, 0});
    EXPECT_EQ(drawn("Held"), 1);
    grown->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    grown->RecalculateBounds();
    EXPECT_EQ(drawn("Grown"), 1);
    below->gameObject()->GetComponent<MeshFilter>()->SetSharedMesh(
        Mesh::FromVertices({{0, 30, 0}, {1, 30, 0}, {0, 31, 0}}, {0, 1, 2}));
    EXPECT_EQ(drawn("Below"), 1);
}

// The render list keeps what it read of each renderer from frame to frame; each change to it is drawn in the next
// frame: the material's colour (set, or copied over it), another material, another mesh, a masked layer, the place
// (moved through its parent, or its mesh's bounds grown), and a renderer destroyed with a new one made in its stead.
TEST_F(FrameBackgroundTest, EveryChangeToWhatARendererDrawsIsSeenTheNextFrame) {
    Camera* camera = MakeCamera();
    camera->cullingMask = ~(1 << 8);
    MeshRenderer* shape = Mesh("Shape", MeshKind::Box, {0, 0, 0}, 1, Color::White(), 0);
    auto drawn = [] {
        DrawList list;
        std::vector<RenderRecord> records;
        SceneRenderer::BuildFrame(list, &records);
        std::vector<std::string> out;
        for (const RenderRecord& r : records)
            out.push_back(r.objectName + ":" + r.kind + ":" + std::to_string(r.color.r));
        return out;
    };
    using Drawn = std::vector<std::string>;
    EXPECT_EQ(drawn(), (Drawn{"Shape:Box:1.000000"}));
    shape->sharedMaterial()->SetColor({0.5f, 0, 0, 1});
    EXPECT_EQ(drawn(), (Drawn{"Shape:Box:0.500000"}));
    Material other;
    other.SetColor({0.25f, 0, 0, 1});
    *shape->sharedMaterial() = other;
    EXPECT_EQ(drawn(), (Drawn{"Shape:Box:0.250000"}));
    auto swapped = std::make_shared<Material>();
    swapped->SetColor({0.75f, 0, 0, 1});
    shape->SetSharedMaterial(swapped);
    EXPECT_EQ(drawn(), (Drawn{"Shape:Box:0.750000"}));
    shape->gameObject()->GetComponent<MeshFilter>()->SetSharedMesh(Mesh::Primitive(MeshKind::Sphere));
    EXPECT_EQ(drawn(), (Drawn{"Shape:Sphere:0.750000"}));
    shape->gameObject()->SetLayer(8);
    EXPECT_EQ(drawn(), Drawn{});
    shape->gameObject()->SetLayer(0);
    EXPECT_EQ(drawn(), (Drawn{"Shape:Sphere:0.750000"}));
    auto left = [] {
        DrawList list;
        std::vector<RenderRecord> records;
        SceneRenderer::BuildFrame(list, &records);
        return records.empty() ? -1.0f : std::round(records.front().min.x);
    };
    SceneObject* holder = SceneObject::Create("Holder");
    shape->transform()->SetParent(holder->transform(), true);
    const float at = left();
    EXPECT_EQ(left(), at);
    holder->transform()->SetPosition({1, 0, 0});
    EXPECT_EQ(left(), at + 96); // a world unit is 96 pixels through a camera of size 5 on 960
    auto wide = Mesh::FromVertices({{-1, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2});
    shape->gameObject()->GetComponent<MeshFilter>()->SetSharedMesh(wide);
    EXPECT_EQ(left(), at + 48);
    wide->vertices[0] = {-2, 0, 0};
    wide->RecalculateBounds();
    EXPECT_EQ(left(), at - 48);
    for (int i = 0; i < 3; ++i) {
        SceneObject::DestroyImmediate(shape->gameObject());
        shape = Mesh("Again", MeshKind::Capsule, {0, 0, 0}, 1, {0.125f, 0, 0, 1}, 0);
        EXPECT_EQ(drawn(), (Drawn{"Again:Capsule:0.125000"}));
    }
}

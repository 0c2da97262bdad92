// The demo board end to end on the headless engine: a scripted tap at a box is found by a ray through the main
// camera, its balls ride the loop, and customers take the balls of their colour.
#include "content/demo/DemoBoard.h"

#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "platform/render/RecordingRenderer.h"
#include "platform/render/RenderSystems.h"
#include "platform/testing/EngineHarness.h"

#include <gtest/gtest.h>

using namespace platform;
using content::demo::DemoBoard;

namespace {
class DemoBoardTest : public ::testing::Test {
protected:
    DemoBoardTest() {
        render::RenderSystems::Reset();
        input::Input::Reset();
        render::RenderSystems::Install(harness.engine());
        recorder.Install(harness.engine());
        harness.StepFrames(1);
        board = DemoBoard::Build();
        script.SetWorldToScreen([](const Vector3& w) -> std::optional<Vector2> {
            Vector3 s = render::Camera::Instance()->WorldToScreenPoint(w);
            return Vector2{s.x, s.y};
        });
    }
    ~DemoBoardTest() override {
        recorder.Uninstall();
        render::RenderSystems::Uninstall(harness.engine());
        render::RenderSystems::Reset();
        input::Input::Reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            input::Input::BeginFrame();
            script.Apply(frame++);
            harness.StepFrames(1);
        }
    }

    EngineHarness harness;
    render::RecordingRenderer recorder;
    input::ScriptedInput script;
    DemoBoard* board = nullptr;
    std::int64_t frame = 0;
};
} // namespace

TEST_F(DemoBoardTest, TheRayFromAScreenPointFindsTheBoxUnderItOnly) {
    render::Camera* cam = render::Camera::Instance();
    Vector3 centre = cam->WorldToScreenPoint(board->CellPosition(2, 4));
    EXPECT_EQ(board->BoxAtScreen(centre), board->BoxAt(2, 4));
    // Between two boxes (the gap of the grid) and far outside the board nothing is hit.
    Vector3 gap = cam->WorldToScreenPoint((board->CellPosition(2, 4) + board->CellPosition(3, 4)) * 0.5f);
    EXPECT_EQ(board->BoxAtScreen(gap), nullptr);
    EXPECT_EQ(board->BoxAtScreen({5, 5, 0}), nullptr);
}

TEST_F(DemoBoardTest, ATapDropsTheBallsOntoTheLoopAndCustomersTakeTheirColour) {
    ASSERT_TRUE(script.TapAtWorld(board->CellPosition(3, 6), 0));
    Frames(3);
    EXPECT_EQ(board->ballsOnLoop(), 3);
    EXPECT_FALSE(board->Tap(board->BoxAt(3, 6))); // empty now
    EXPECT_EQ(board->BoxAt(3, 6)->transform()->childCount(), 0);
    EXPECT_TRUE(recorder.Find("Tap FX", "Particles").has_value());
    EXPECT_TRUE(recorder.Find("Box 3,6", "Outline").has_value()); // the pointer is still over it

    // One full turn of the loop passes every customer.
    Frames(static_cast<int>(board->loopLength() / 1.6f * 60.0f) + 60);
    EXPECT_EQ(board->ballsTaken(), 3);
    EXPECT_EQ(board->ballsOnLoop(), 0);
    int labelled = 0;
    for (const auto& r : recorder.records())
        if (r.kind == "Text" && r.text == "3") ++labelled;
    EXPECT_EQ(labelled, 1);
}

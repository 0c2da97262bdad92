// One rendered frame of a full demo board (49 boxes with their balls, the loop with riding balls, customers):
// building the DrawList from the scene, and drawing it with the software renderer at the headless screen size.
#include "content/demo/DemoBoard.h"
#include "platform/render/RenderSystems.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screen.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/testing/EngineHarness.h"

#include <benchmark/benchmark.h>

namespace {

using namespace platform;

struct FullBoard {
    FullBoard() {
        render::RenderSystems::Reset();
        render::RenderSystems::Install(harness.engine());
        harness.StepFrames(1);
        board = content::demo::DemoBoard::Build();
        for (int c = 0; c < 7; ++c)
            board->Tap(board->BoxAt(c, 6));
        harness.StepFrames(60);
    }
    ~FullBoard() {
        render::RenderSystems::Uninstall(harness.engine());
        render::RenderSystems::Reset();
    }
    EngineHarness harness;
    content::demo::DemoBoard* board = nullptr;
};

void BM_BuildFrameFullBoard(benchmark::State& state) {
    FullBoard scene;
    DrawList frame;
    for (auto _ : state) {
        render::SceneRenderer::BuildFrame(frame);
        benchmark::DoNotOptimize(frame.vertices.data());
    }
    state.counters["vertices"] = static_cast<double>(frame.vertices.size());
}
BENCHMARK(BM_BuildFrameFullBoard)->Unit(benchmark::kMicrosecond);

void BM_SoftwareFrameFullBoard(benchmark::State& state) {
    FullBoard scene;
    DrawList frame;
    sdl::SoftwareCanvas canvas(render::Screen::width(), render::Screen::height());
    if (!canvas.ok()) {
        state.SkipWithError(canvas.error().c_str());
        return;
    }
    for (auto _ : state) {
        Color background = render::SceneRenderer::BuildFrame(frame);
        canvas.Render(frame, background);
    }
}
BENCHMARK(BM_SoftwareFrameFullBoard)->Unit(benchmark::kMillisecond);

} // namespace

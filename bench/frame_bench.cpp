// The full frame of the largest shipped level, the level still live: logic, physics, animators and particles, and
// the render list, as a frame of the game does them. Each prints its figure beside its goal.
#include "GameSceneFixture.h"

#include "platform/input/Input.h"
#include "platform/render/detail/DrawList.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneRenderer.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

void OneFrame(bench::GameScene& scene, platform::DrawList& frame, platform::render::RenderStats* stats = nullptr) {
    platform::input::Input::BeginFrame();
    scene.harness().StepFrames(1);
    platform::render::SceneRenderer::BuildFrame(frame, nullptr, nullptr, stats);
}

void Report(benchmark::State& state, bench::GameScene& scene, const platform::DrawList& frame, const char* goal) {
    state.counters["boxes"] = scene.boxes();
    state.counters["dock_balls"] = scene.dockBalls();
    state.counters["live"] = scene.live() ? 1 : 0;
    state.counters["triangles"] = static_cast<double>(frame.indices.size() / 3);
    state.counters["renderers"] =
        static_cast<double>(platform::EnabledComponents<platform::render::MeshRenderer>::Count());
    state.SetLabel(goal);
}

// Arg: balls on the dock.
void BM_FullFrameL021DockBalls(benchmark::State& state) {
    bench::GameScene scene(bench::LargestShippedLevel(), static_cast<int>(state.range(0)));
    platform::DrawList frame;
    OneFrame(scene, frame); // the first render list builds the meshes: not what a frame of play costs
    platform::render::RenderStats stats;
    for (auto _ : state)
        OneFrame(scene, frame, &stats);
    // Shapes per frame drawn as the same shape moved along instead of tessellated anew.
    state.counters["moved"] = state.iterations() > 0 ? stats.moved / static_cast<double>(state.iterations()) : 0;
    Report(state, scene, frame, "goal: <= 0.2 ms with 30 dock balls, <= 0.5 ms with 300");
}
BENCHMARK(BM_FullFrameL021DockBalls)->Arg(0)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

// Arg: boxes on the board (49: the level itself; the others: boards of its width, lanes and colours).
void BM_FullFrameBoxes(benchmark::State& state) {
    const int boxes = static_cast<int>(state.range(0));
    const auto level = boxes == 49 ? bench::LargestShippedLevel() : bench::BoardWithBoxes(boxes);
    bench::GameScene scene(level, 30);
    platform::DrawList frame;
    OneFrame(scene, frame); // the first render list builds the meshes: not what a frame of play costs
    platform::render::RenderStats stats;
    for (auto _ : state) {
        stats = {};
        OneFrame(scene, frame, &stats);
    }
    // The last frame's renderers drawn and left out (off the screen).
    state.counters["drawn"] = stats.objects;
    state.counters["culled"] = stats.culled;
    Report(state, scene, frame, "goal: <= 0.33 ms at 49 boxes, linear in the boxes");
}
BENCHMARK(BM_FullFrameBoxes)->Arg(14)->Arg(49)->Arg(98)->Arg(301)->Unit(benchmark::kMillisecond);

// The render list alone, L021 with 30 dock balls.
void BM_RenderListL021(benchmark::State& state) {
    bench::GameScene scene(bench::LargestShippedLevel(), 30);
    platform::DrawList frame;
    platform::render::RenderStats stats;
    for (auto _ : state) {
        stats = {};
        platform::render::SceneRenderer::BuildFrame(frame, nullptr, nullptr, &stats);
        benchmark::DoNotOptimize(frame.indices.data());
    }
    state.counters["drawn"] = stats.objects;
    state.counters["culled"] = stats.culled;
    state.counters["moved"] = stats.moved;
    state.counters["commands"] = static_cast<double>(frame.commands.size());
    Report(state, scene, frame, "goal: a tenth of 3.16 ms (<= 0.32 ms), a plainly drawn board's triangles");
}
BENCHMARK(BM_RenderListL021)->Unit(benchmark::kMillisecond);

// Growth from 98 to 301 boxes (3.07 times the boxes): the ratio of the two frame times, of the fixed step alone or
// of the full frame (the step and the render list), each board with 30 dock balls.
double SecondsPerFrame(int boxes, int frames, bool draw) {
    bench::GameScene scene(bench::BoardWithBoxes(boxes), 30);
    platform::DrawList frame;
    auto start = Clock::now();
    for (int i = 0; i < frames; ++i) {
        if (draw) {
            OneFrame(scene, frame);
        } else {
            platform::input::Input::BeginFrame();
            scene.harness().StepFrames(1);
        }
    }
    return std::chrono::duration<double>(Clock::now() - start).count() / frames;
}

void Growth(benchmark::State& state, bool draw, const char* goal) {
    double small = 0, large = 0;
    for (auto _ : state) {
        small = SecondsPerFrame(98, 300, draw);
        large = SecondsPerFrame(301, 300, draw);
    }
    state.counters["ms_98"] = small * 1e3;
    state.counters["ms_301"] = large * 1e3;
    state.counters["growth"] = large / small;
    state.SetLabel(goal);
}

void BM_FixedStepGrowth98To301(benchmark::State& state) {
    Growth(state, false, "goal: growth about 3.07 (linear) for 3.07 times the boxes");
}
BENCHMARK(BM_FixedStepGrowth98To301)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FullFrameGrowth98To301(benchmark::State& state) {
    Growth(state, true, "goal: growth <= 3 for 3.07 times the boxes");
    state.counters["goal_growth"] = 3;
}
BENCHMARK(BM_FullFrameGrowth98To301)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

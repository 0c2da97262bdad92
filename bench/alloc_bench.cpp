// Heap allocations in a steady fixed step of the dock (L021 with 30 balls riding the loop) and in an idle frame of
// the game (the level live, nothing tapped, the board at rest) with its render list, after warm-up.
#include "../tests/support/AllocationCounter.h"
#include "GameSceneFixture.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/detail/DrawList.h"
#include "platform/render/SceneRenderer.h"

#include <benchmark/benchmark.h>
#include <climits>
#include <optional>

namespace {

// Two temporary engine systems bracket each fixed step, so work in the rest of the frame is not
// counted. Totals are divided by the steps seen rather than by the iterations, because a frame
// need not contain exactly one fixed step.
void BM_AllocationsPerFixedStep(benchmark::State& state) {
    bench::GameScene scene(bench::LargestShippedLevel(), 30, 240);
    std::optional<support::AllocationScope> counting;
    std::size_t count = 0, bytes = 0, steps = 0;
    platform::Engine& engine = scene.harness().engine();
    // INT_MIN here and INT_MAX below put the pair at the outer ends of their phases, around the
    // other systems.
    auto begin = engine.AddSystem(platform::Phase::BeforeFixed, INT_MIN, [&] { counting.emplace(); });
    auto end = engine.AddSystem(platform::Phase::AfterFixed, INT_MAX, [&] {
        if (!counting) return;
        // Totals are read before reset, which ends the scope.
        count += counting->count();
        bytes += counting->bytes();
        counting.reset();
        ++steps;
    });
    for (auto _ : state) {
        platform::input::Input::BeginFrame();
        scene.harness().StepFrames(1);
    }
    // The callbacks capture locals by reference, and the engine outlives those locals, so both are
    // removed before the function returns.
    engine.RemoveSystem(begin);
    engine.RemoveSystem(end);
    // With no steps the divisor is 1, giving 0 instead of a division by zero.
    const double n = steps ? static_cast<double>(steps) : 1.0;
    state.counters["allocations_per_step"] = static_cast<double>(count) / n;
    state.counters["bytes_per_step"] = static_cast<double>(bytes) / n;
    state.counters["dock_balls"] = scene.dockBalls();
    state.SetLabel("goal: 0 allocations per fixed step");
}
BENCHMARK(BM_AllocationsPerFixedStep)->Iterations(600)->Unit(benchmark::kMicrosecond);

void BM_AllocationsPerIdleFrame(benchmark::State& state) {
    bench::GameScene scene(bench::LargestShippedLevel(), 0, 600);
    std::size_t count = 0, bytes = 0, frames = 0;
    platform::DrawList frame;
    // A first build outside the count lets the list reach its working size, so the loop measures
    // reuse rather than initial growth.
    platform::render::SceneRenderer::BuildFrame(frame);
    for (auto _ : state) {
        platform::input::Input::BeginFrame();
        // Opened after the input call, so only the engine step and the render list count. For
        // example, 1200 allocations over 600 frames are reported as 2.
        support::AllocationScope counting;
        scene.harness().StepFrames(1);
        platform::render::SceneRenderer::BuildFrame(frame);
        count += counting.count();
        bytes += counting.bytes();
        ++frames;
    }
    const double n = frames ? static_cast<double>(frames) : 1.0;
    state.counters["allocations_per_frame"] = static_cast<double>(count) / n;
    state.counters["bytes_per_frame"] = static_cast<double>(bytes) / n;
    state.SetLabel("goal: under 10 allocations per idle frame");
}
BENCHMARK(BM_AllocationsPerIdleFrame)->Iterations(600)->Unit(benchmark::kMicrosecond);

} // namespace

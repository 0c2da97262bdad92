// Choosing the offer of a lose screen over the shipped offers document, with the live-operations client started as
// the game starts it: the priority slots of the trigger's offers built and the best one that can show triggered
// (goal: 0.5 ms, so a lose screen never waits on it). The figure is printed beside its goal.
#include "ShellSceneFixture.h"

#include "liveops/features/FeatureStatus.h"
#include "liveops/features/IFeature.h"
#include "offers/flows/OfferFlows.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

void BM_TriggerBestLoseOffer(benchmark::State& state) {
    bench::ShellScene scene;
    if (!scene.ready()) {
        state.SkipWithError("the shell scene did not start");
        return;
    }
    constexpr double goalMs = 0.5;
    double total = 0, worst = 0;
    int triggered = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        auto feature = offers::FeaturePrioritySelector::TryTriggerBestSlot("levellose");
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        total += ms;
        worst = std::max(worst, ms);
        state.PauseTiming();
        // The lose screen's offer is closed again, as its window would be.
        if (feature) {
            ++triggered;
            feature->SetStatus(liveops::ToString(liveops::FeatureStatus::Closed));
        }
        state.ResumeTiming();
    }
    const double mean = state.iterations() ? total / static_cast<double>(state.iterations()) : 0;
    state.counters["trigger_ms"] = mean;
    state.counters["worst_ms"] = worst;
    state.counters["goal_ms"] = goalMs;
    state.counters["triggered"] = triggered;
    char label[64];
    std::snprintf(label, sizeof label, "%.4f ms, goal %.1f ms: %s", mean, goalMs, mean <= goalMs ? "met" : "MISSED");
    state.SetLabel(label);
}
BENCHMARK(BM_TriggerBestLoseOffer)->Unit(benchmark::kMillisecond)->Iterations(500);

} // namespace

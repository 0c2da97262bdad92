// Process start to the first interactive frame of the gameplay scene: the game runs headless from a fresh data
// folder (a new player) or a returning player's folder, boots through its boot scene and start-up services, loads
// the board and quits on the first frame the board takes taps.
#include "GameProcess.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

int RunGame(const std::string& dataDir, std::vector<std::string> extra = {}) {
    std::vector<std::string> args{"--headless", "--until-interactive", "--frames", "600", "--data-dir",
                                  dataDir,      "--log-level",         "error"};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunGameProcess(args);
}

std::string FreshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tl-boot-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return {};
    return pattern;
}

void BM_BootToInteractive_NewPlayer(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    for (auto _ : state) {
        state.PauseTiming();
        const std::string folder = FreshFolder();
        state.ResumeTiming();
        if (RunGame(folder) != 0) state.SkipWithError("the game did not reach an interactive board");
        state.PauseTiming();
        std::filesystem::remove_all(folder);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BootToInteractive_NewPlayer)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BootToInteractive_ReturningPlayer(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string folder = FreshFolder();
    RunGame(folder);
    for (auto _ : state)
        if (RunGame(folder) != 0) state.SkipWithError("the game did not reach an interactive board");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_BootToInteractive_ReturningPlayer)->Unit(benchmark::kMillisecond)->Iterations(5);

// What the live-operations client adds to a new player's start: runs with and without it taken in turns (so that
// both see the same load of the machine), each from a fresh folder; the minimum and median of each and their
// differences.
void BM_BootLiveOperationsClientCost(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    constexpr int kPairs = 7;
    std::vector<double> with, without;
    for (auto _ : state) {
        for (int i = 0; i < kPairs * 2; ++i) {
            const bool client = i % 2 == 0;
            const std::string folder = FreshFolder();
            std::vector<std::string> extra{"--dev-tools"};
            if (!client) extra.emplace_back("--no-live-operations");
            const auto start = std::chrono::steady_clock::now();
            const int rc = RunGame(folder, extra);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            std::filesystem::remove_all(folder);
            if (rc != 0) {
                state.SkipWithError("the game did not reach an interactive board");
                return;
            }
            (client ? with : without).push_back(ms);
        }
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double minWith = *std::min_element(with.begin(), with.end());
    const double minWithout = *std::min_element(without.begin(), without.end());
    state.counters["with_min_ms"] = minWith;
    state.counters["without_min_ms"] = minWithout;
    state.counters["with_median_ms"] = median(with);
    state.counters["without_median_ms"] = median(without);
    state.counters["cost_min_ms"] = minWith - minWithout;
    state.counters["cost_median_ms"] = median(with) - median(without);
    state.counters["ratio_median"] = median(with) / median(without);
    state.counters["goal_cost_ms"] = 30;
    state.SetLabel("goal: the client adds <= 30 ms to the start");
}
BENCHMARK(BM_BootLiveOperationsClientCost)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

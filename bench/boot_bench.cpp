// Process start to the first interactive frame of the gameplay scene: the game runs from a fresh data folder (a new
// player) or a returning player's folder, boots through its boot scene and start-up services, loads the board and
// quits on the first frame the board takes taps, printing the time to it (goals: 150 ms headless, 300 ms in a
// window).
#include "GameProcess.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

int RunGame(const std::string& dataDir, std::vector<std::string> extra = {}, const std::string& output = "/dev/null",
            bool headless = true) {
    std::vector<std::string> args{"--until-interactive", "--frames", "600", "--data-dir", dataDir,
                                  "--log-level",         "error"};
    if (headless) args.insert(args.begin(), "--headless");
    args.insert(args.end(), extra.begin(), extra.end());
    return RunProcess(TESSALOOP_GAME_BINARY, args, nullptr, output);
}

std::string FreshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tl-boot-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return {};
    return pattern;
}

// The monotonic clock's reading (in milliseconds) the game printed on its first interactive board; negative when it
// printed none. The clock is the machine's, shared with this process.
double InteractiveClockMs(const std::string& output) {
    std::ifstream in(output);
    std::string line;
    const std::string mark = "monotonic clock ";
    while (std::getline(in, line)) {
        if (line.rfind("tessaloop: interactive on frame ", 0) != 0) continue;
        const auto at = line.find(mark);
        if (at != std::string::npos) return std::atof(line.c_str() + at + mark.size());
    }
    return -1;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Starts of the game to its first interactive board with every start-up service real (the SDK, the remote
// configuration, the live-operations client, the live events, the ads' rules), in a headless run (the fixed 1/60 s
// step: the boot screen's waits last their frames) or in a window (the real clock: its waits last their time; the
// dummy video driver's off-screen window without a display). `returning`: the player's folder of an earlier run;
// otherwise a new player's fresh one each time. The time from the spawn of the process to the logic of the board's
// first frame that takes taps (the game prints the clock's reading then), its median beside the goal, and the
// process's whole wall time (its exit included).
void BootToInteractive(benchmark::State& state, bool headless, bool returning, double goalMs) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string output = FreshFolder();
    const std::string printed = output + "/out.txt";
    const std::string kept = returning ? FreshFolder() : std::string();
    if (returning) RunGame(kept, {}, "/dev/null", headless);
    std::vector<double> interactive, process;
    for (auto _ : state) {
        const std::string folder = returning ? kept : FreshFolder();
        const auto start = std::chrono::steady_clock::now();
        const int rc = RunGame(folder, {}, printed, headless);
        process.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (!returning) std::filesystem::remove_all(folder);
        const double clockMs = InteractiveClockMs(printed);
        const double ms = clockMs - std::chrono::duration<double, std::milli>(start.time_since_epoch()).count();
        if (rc != 0 || clockMs < 0) {
            state.SkipWithError("the game did not reach an interactive board");
            break;
        }
        interactive.push_back(ms);
    }
    std::filesystem::remove_all(output);
    if (returning) std::filesystem::remove_all(kept);
    if (interactive.empty()) return;
    const double median = Median(interactive);
    state.counters["interactive_median_ms"] = median;
    state.counters["interactive_min_ms"] = *std::min_element(interactive.begin(), interactive.end());
    state.counters["process_median_ms"] = Median(process);
    state.counters["goal_ms"] = goalMs;
    char label[128];
    std::snprintf(label, sizeof label, "%s: first interactive board %.0f ms (median), goal %.0f ms: %s",
                  headless ? "headless" : "window", median, goalMs, median <= goalMs ? "met" : "MISSED");
    state.SetLabel(label);
}

void BM_BootToInteractive_NewPlayer(benchmark::State& state) {
    BootToInteractive(state, true, false, 150);
}
BENCHMARK(BM_BootToInteractive_NewPlayer)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BootToInteractive_ReturningPlayer(benchmark::State& state) {
    BootToInteractive(state, true, true, 150);
}
BENCHMARK(BM_BootToInteractive_ReturningPlayer)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BootToInteractive_WindowNewPlayer(benchmark::State& state) {
    BootToInteractive(state, false, false, 300);
}
BENCHMARK(BM_BootToInteractive_WindowNewPlayer)->Unit(benchmark::kMillisecond)->Iterations(5);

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
    const auto median = Median;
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

// Two minutes of play, headless: the game runs 7,200 frames of the fixed 1/60 s step for a new player (a fresh data
// folder) and the benchmark reads the CPU time the whole process used (user and system, start-up included). The
// figure is how many times faster than real time that is; the goal is at least 2,000 (<= 0.06 s for the 7,200).
#include "GameProcess.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/time.h>
#include <unistd.h>

namespace {

constexpr int kFrames = 7200;
constexpr double kPlayedSeconds = kFrames / 60.0;

double Seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

// The CPU seconds of one headless run, or a negative value when it did not run to its end.
double RunFrames(const std::string& dataDir) {
    rusage usage{};
    if (RunGameProcess(
            {"--headless", "--frames", std::to_string(kFrames), "--data-dir", dataDir, "--log-level", "error"},
            &usage) != 0)
        return -1;
    return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

void BM_HeadlessTwoMinutes_NewPlayer(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    double cpu = 0;
    for (auto _ : state) {
        const std::string pattern = (std::filesystem::temp_directory_path() / "tl-headless-bench-XXXXXX").string();
        std::string folder = pattern;
        if (!::mkdtemp(folder.data())) {
            state.SkipWithError("no temporary data folder");
            break;
        }
        const double seconds = RunFrames(folder);
        std::filesystem::remove_all(folder);
        if (seconds < 0) {
            state.SkipWithError("the headless run did not finish");
            break;
        }
        state.SetIterationTime(seconds);
        cpu += seconds;
    }
    if (cpu > 0) {
        state.counters["cpu_s"] = cpu / static_cast<double>(state.iterations());
        state.counters["times_real_time"] = kPlayedSeconds * static_cast<double>(state.iterations()) / cpu;
    }
    state.SetLabel("goal: >= 2000 times real time (<= 0.06 s CPU for 7,200 frames)");
}
BENCHMARK(BM_HeadlessTwoMinutes_NewPlayer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

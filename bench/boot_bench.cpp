// Process start to the first interactive frame of the gameplay scene: the game runs headless from a fresh data
// folder (a new player) or a returning player's folder, boots through its boot scene and start-up services, loads
// the board and quits on the first frame the board takes taps.
#include "GameProcess.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

int RunGame(const std::string& dataDir) {
    return RunGameProcess(
        {"--headless", "--until-interactive", "--frames", "600", "--data-dir", dataDir, "--log-level", "error"});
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

} // namespace

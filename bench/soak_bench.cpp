// The bot's random soak (boosters at random moments and revives on, game g playing level g of the main track) in a
// process of its own: its peak resident memory beside the goal of 32 MB, and how far the peak grew after the first
// pass over the levels (flat: at most 5 %). The short form plays one pass and five games more; TESSALOOP_SOAK_GAMES
// asks for another count (the full soak is TESSALOOP_SOAK_GAMES=1000).
#include "GameProcess.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

int SoakGames() {
    const char* asked = std::getenv("TESSALOOP_SOAK_GAMES");
    const int games = asked ? std::atoi(asked) : 0;
    return games > 0 ? games : 60;
}

void BM_RandomSoakMemory(benchmark::State& state) {
    const int games = SoakGames();
    const std::string output = "/tmp/tessaloop-soak-" + std::to_string(getpid()) + ".txt";
    double firstKb = 0, lastKb = 0, growth = 0;
    int status = -1;
    for (auto _ : state) {
        status = RunProcess(TESSALOOP_BOT_BINARY, {"--random", "2026", "--games", std::to_string(games), "--track"},
                            nullptr, output);
        // The summary line: "... peak resident memory first F kB last L kB (+G% after N games)", as the bot reads
        // its own peak (the child's resource usage would count the parent it was started from).
        std::ifstream in(output);
        std::string line;
        while (std::getline(in, line)) {
            const auto at = line.find("peak resident memory first ");
            if (at == std::string::npos || line.find("random seed") != 0) continue;
            std::sscanf(line.c_str() + at, "peak resident memory first %lf kB last %lf kB (%lf%%", &firstKb, &lastKb,
                        &growth);
        }
    }
    std::remove(output.c_str());
    if (status != 0) state.SkipWithError("the soak failed: a fault, a game that never ended, or memory that grew");
    state.counters["games"] = games;
    state.counters["peak_MB"] = lastKb / 1024.0;
    state.counters["goal_peak_MB"] = 32;
    state.counters["first_MB"] = firstKb / 1024.0;
    state.counters["growth_pct"] = growth;
    state.counters["goal_growth_pct"] = 5;
}
BENCHMARK(BM_RandomSoakMemory)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

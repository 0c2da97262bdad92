// Headless play of every shipped level: its stored winning taps (the bot's own, found once, for a level without
// them) replayed on the fixed-step clock; the figure is game time over wall time.
#include "content/gameplay/BoardBot.h"
#include "content/gameplay/ShippedLevels.h"
#include "platform/log/Log.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

using namespace content::gameplay;

// Pairs a level with the taps that are replayed on it. The level is copied in, so a play no longer
// depends on the track it was loaded from.
struct RecordedPlay {
    BoardLevel level;
    std::vector<BotTap> taps;
};

// The function's static is filled on the first call, and later calls return the same vector. The
// benchmark calls this before its timed loop, so a search by the bot for a level without stored
// taps never counts towards the figure.
const std::vector<RecordedPlay>& RecordedPlays() {
    static const std::vector<RecordedPlay> plays = [] {
        platform::Log::SetMinimumLevel(platform::LogLevel::Error);
        std::vector<RecordedPlay> out;
        BotOptions options;
        options.MaxAttempts = 0;
        for (const BoardLevel& level : LoadShippedMainTrack().Levels) {
            if (auto recorded = LoadRecordedTaps(level.Name))
                out.push_back({level, recorded->Taps});
            else
                out.push_back({level, BoardBot::Play(level, options).Taps});
        }
        platform::Log::SetMinimumLevel(platform::LogLevel::Info);
        return out;
    }();
    return plays;
}

void BM_HeadlessPlayAllShippedLevels(benchmark::State& state) {
    const auto& plays = RecordedPlays();
    if (plays.empty()) {
        state.SkipWithError("no shipped level track");
        return;
    }
    // Set after RecordedPlays() because its first call ends by putting the log level back to Info;
    // set earlier, the replays would run at that level.
    platform::Log::SetMinimumLevel(platform::LogLevel::Error);
    BotOptions options;
    options.TrailingFrames = 0;
    double game = 0, wall = 0;
    int won = 0;
    for (auto _ : state) {
        // Starts again with each pass, so the counter holds the last pass's wins, while the game
        // and wall sums run over all passes.
        won = 0;
        for (const RecordedPlay& play : plays) {
            auto start = std::chrono::steady_clock::now();
            BotResult result = BoardBot::Replay(play.level, play.taps, options);
            // The clock is read around the replay alone, leaving the bookkeeping out.
            wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            game += result.GameSeconds;
            won += result.Won ? 1 : 0;
        }
    }
    platform::Log::SetMinimumLevel(platform::LogLevel::Info);
    state.counters["levels"] = static_cast<double>(plays.size());
    state.counters["won"] = won;
    // For example, 600 s of game time replayed in 0.5 s of wall time gives 1200. The test avoids a
    // division by zero.
    state.counters["times_real_time"] = wall > 0 ? game / wall : 0;
    state.SetLabel("goal: >= 1000 times real time");
}
BENCHMARK(BM_HeadlessPlayAllShippedLevels)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

// The leaderboard race's tick with 49 simulated players and the catch-ups after a long absence and a clock jump.
#include "liveevents/leaderboardrace/LeaderboardRaceManager.h"
#include "platform/text/Clock.h"

#include <benchmark/benchmark.h>

namespace {

using namespace liveevents;

// Times the race manager on a test clock, against a bridge that reports a fixed level and drops
// tracked events. Each benchmark starts from a race that was initialized, ticked once and given
// one level win. The tick benchmark then repeats a single instant, while the catch-ups move the
// clock forward and ask for the missed bot progress. The clock is shared state, so each benchmark
// resets it at its end.
struct NullBridge : ILiveOpsBridge {
    platform::Event<>& OnLevelStarted() override { return e; }
    platform::Event<>& OnLevelWin() override { return e; }
    platform::Event<>& OnLevelLose() override { return e; }
    std::int32_t GetCurrentLevel() const override { return 30; }
    void TrackEvent(const std::string&, const platform::sdk::ContextMap&) override {}
    // One event stands behind all three accessors: a handler added through one of them sits on the
    // same event as the others' handlers.
    platform::Event<> e;
};

std::shared_ptr<LeaderboardRaceConfig> Config() {
    auto config = std::make_shared<LeaderboardRaceConfig>();
    // The first number of each entry adds up to the 49 players: 2 + 5 + 10 + 14 + 18.
    config->BotSetups = {{LeaderboardRaceBotType::Exceptional, 2, 90, 500},
                         {LeaderboardRaceBotType::SuperHigh, 5, 80, 200},
                         {LeaderboardRaceBotType::High, 10, 70, 35},
                         {LeaderboardRaceBotType::Median, 14, 55, 22},
                         {LeaderboardRaceBotType::Low, 18, 35, 12}};
    config->Milestones = {{10, {{persistence::RewardType::Coins, 50}}}};
    config->TournamentRewards = {{1, 1, {{persistence::RewardType::Coins, 500}}}};
    return config;
}

// A joined race at 12:00 on a window opening at 10:00 (no repository: nothing is written).
std::unique_ptr<LeaderboardRaceManager> Joined() {
    platform::Clock::SetTestTime(platform::DateTime(2026, 3, 5, 12, 0, 0, 0, platform::DateTimeKind::Utc));
    auto race = std::make_unique<LeaderboardRaceManager>(
        LiveOpsConstructorArgs{nullptr, std::make_shared<NullBridge>(), nullptr, true, 5});
    // std::any matches types exactly, so the value to take out is a
    // shared_ptr<LeaderboardRaceConfig>, as Config() returns it.
    auto task = race->Initialize(std::any(Config()), std::make_shared<DailyCalendar>(10, 0), {});
    race->Tick(platform::Clock::UtcNow());
    race->OnLevelWin();
    return race;
}

void BM_LeaderboardRaceTick49Bots(benchmark::State& state) {
    auto race = Joined();
    const auto now = platform::Clock::UtcNow();
    for (auto _ : state)
        race->Tick(now);
    platform::Clock::Reset();
}
BENCHMARK(BM_LeaderboardRaceTick49Bots);

void CatchUp(benchmark::State& state, double days) {
    for (auto _ : state) {
        state.PauseTiming();
        // A new race for each pass also sets the clock back to 12:00, so the jumps of earlier
        // passes do not add up.
        auto race = Joined();
        // Makes the gap exactly `days` long: 30 days run from 5 March 12:00 to 4 April 12:00.
        race->State()->SetLastBotUpdateDate(platform::Clock::UtcNow());
        platform::Clock::AdvanceTestTime(platform::TimeSpan::FromDays(days));
        state.ResumeTiming();
        benchmark::DoNotOptimize(race->UpdateBotProgressOverTime());
    }
    platform::Clock::Reset();
}
void BM_LeaderboardRaceCatchUp30Days(benchmark::State& state) {
    CatchUp(state, 30);
}
void BM_LeaderboardRaceCatchUp100Years(benchmark::State& state) {
    // 100 years of 365.25 days.
    CatchUp(state, 36525);
}
BENCHMARK(BM_LeaderboardRaceCatchUp30Days);
BENCHMARK(BM_LeaderboardRaceCatchUp100Years);

} // namespace

// One pass of the live-event orchestrator over three events with three listeners each, inside their windows: the
// figure beside the goal of 20 microseconds per pass.
#include "content/liveevents/LiveEventLooks.h"
#include "content/shell/GameRemoteConfigs.h"
#include "liveevents/LiveOpsEventTable.h"
#include "liveevents/core/LiveOpsOrchestrator.h"
#include "liveevents/core/LiveOpsTTConfig.h"
#include "liveevents/leaderboardrace/LeaderboardRaceManager.h"
#include "liveevents/leaderboardrace/ui/UILeaderboardRaceWindows.h"
#include "liveevents/streakquest/StreakQuestManager.h"
#include "platform/assets/Assets.h"
#include "platform/core/SceneObject.h"
#include "platform/device/detail/KeyValueStorage.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/ui/TextMeasurers.h"
#include "platform/sdk/TolmicBrask.h"
#include "platform/sdk/detail/SdkBackend.h"
#include "platform/testing/EngineHarness.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "shell/windows/UIRegistry.h"
#include "shell/windows/WindowManager.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/text/Clock.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using namespace liveevents;

// The bench asset's JSON is "{}", which names no StartTime, so nothing there replaces the default
// 10. The row lambda passes that value to DailyCalendarAt.
struct BenchConfig {
    std::int32_t StartTime = 10;
    template <class V> void Fields(V& v) { v("StartTime", StartTime); }
};
struct BenchItem : LiveOpsTTConfig {};
class BenchAsset : public LiveOpsTTConfigSO<BenchAsset, BenchItem, BenchConfig> {
public:
    std::string LiveOpsEventId() const override { return "bench_event"; }
};

class BenchState : public LiveOpsStateOf<BenchState> {
public:
    std::string GetLocalFileName() const override { return "BenchState"; }
    template <class V> void Fields(V& v) { BaseFields(v); }
};

// State is made in memory and the save, analytics and widget hooks are empty, so a pass over these
// events times the orchestrator and the base manager, not storage or interface work.
class BenchEvent final : public LiveOpsManager {
public:
    using LiveOpsManager::LiveOpsManager;
    std::string EventId() const override { return "bench_event"; }
    std::string AnalyticsEventId() const override { return "bench_event"; }
    platform::Task<std::shared_ptr<LiveOpsState>> LoadState(platform::CancellationToken) override { return Fresh(); }
    void SaveState() override {}
    void TryAppendLobbyTask(shell::MainMenuScheduledActions*) override {}
    void TryAppendToGameFinishedAnalytics(platform::sdk::ContextMap&, bool) override {}
    void OnStatusChangedInternal(LiveOpsStatus) override {}
    void OnWidgetClicked() override {}
    void ClearData() override {}

private:
    // Being static, the coroutine holds no pointer to the event. It awaits nothing before
    // co_return and makes a new state on each call.
    static platform::Task<std::shared_ptr<LiveOpsState>> Fresh() { co_return std::make_shared<BenchState>(); }
};

// The three level events are one object, so a handler subscribed to two of them would run twice
// for a single raise. The level is a plain field that a benchmark can change before its managers
// are built, as the shipped-events pass does with 31.
struct BenchBridge : ILiveOpsBridge {
    platform::Event<>& OnLevelStarted() override { return e; }
    platform::Event<>& OnLevelWin() override { return e; }
    platform::Event<>& OnLevelLose() override { return e; }
    std::int32_t GetCurrentLevel() const override { return level; }
    void TrackEvent(const std::string&, const platform::sdk::ContextMap&) override {}
    platform::Event<> e;
    int level = 10;
};

struct CountingListener : ILiveOpsListener {
    void OnBecomeAvailable() override {}
    void OnBecomeFaulty() override {}
    void OnStatusChanged(LiveOpsStatus) override { ++changes; }
    void OnTicked(platform::DateTime) override { ++ticks; }
    int changes = 0, ticks = 0;
};

void BM_LiveEventsTickPass(benchmark::State& state) {
    // The test clock is global and stands still until it is set or advanced, so all passes below
    // see the same noon, two hours after the 10:00 start.
    platform::Clock::SetTestTime(platform::DateTime(2026, 3, 5, 12, 0, 0, 0, platform::DateTimeKind::Utc));
    auto remote = std::make_shared<persistence::RemoteConfigsContainer>();
    auto asset = std::make_shared<BenchAsset>();
    asset->Data->IsEnabled = true;
    // The bridge reports level 10, above this unlock level of 1.
    asset->Data->LevelToUnlock = 1;
    asset->Data->DataJsonStr = "{}";
    asset->ConvertConfig();
    remote->remoteConfigs.push_back(asset);
    std::vector<LiveOpsEventRow> rows;
    // The three rows differ in name alone: they share one manager type, one asset and therefore
    // one event id.
    for (const char* name : {"a", "b", "c"})
        rows.push_back(LiveOpsEventRow::Of<BenchEvent, BenchAsset>(
            name, [](const BenchConfig& c, const std::string& n) { return DailyCalendarAt(c.StartTime, n); }));
    // Sized once and never grown, because the managers are given the addresses of its elements and
    // a reallocation would leave those dangling.
    std::vector<CountingListener> listeners(9); // outlive the managers they listen to
    LiveOpsOrchestrator orchestrator(nullptr, std::make_shared<BenchBridge>(),
                                     std::make_shared<persistence::RemoteConfigInitializer>(remote), nullptr, rows);
    orchestrator.Initialize({}).GetResult();
    // Indexing Managers() by row relies on one manager per row, in row order. Listener slots
    // follow the same index: row 2 with l = 1 takes listeners[7], so a fourth row would need
    // twelve listeners.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto& manager = *orchestrator.Managers()[i];
        // The manager is initialized directly with its config and calendar. The scheduler is
        // ticked by hand because no engine loop runs here, and the wait ends after ten ticks at
        // the latest.
        auto direct = manager.Initialize(std::any(asset->GetConfig()), DailyCalendarAt(10, rows[i].name), {});
        for (int f = 0; f < 10 && !direct.IsCompleted(); ++f)
            platform::TaskScheduler::Tick();
        for (int l = 0; l < 3; ++l)
            manager.SubscribeListener(&listeners[i * 3 + static_cast<std::size_t>(l)]);
    }
    // Kept outside the timed loop so that the work of changing status does not count towards the
    // cost of an ordinary pass.
    orchestrator.TickLiveOps(); // every event opens its window
    for (auto _ : state)
        orchestrator.TickLiveOps();
    state.counters["goal_us"] = 20;
    // The first and the last listener stand for all nine: equal figures show that passes reach
    // both ends of the list. The untimed pass above is included in the counts.
    state.counters["ticks_first"] = listeners[0].ticks;
    state.counters["ticks_last"] = listeners[8].ticks;
    // Without this the fixed time would carry over into whatever benchmark runs next in the
    // process.
    platform::Clock::Reset();
}
BENCHMARK(BM_LiveEventsTickPass)->Unit(benchmark::kMicrosecond);

// The leaderboard race: its tick with 49 simulated players, and the catch-ups after a long absence and a clock jump.
std::shared_ptr<LeaderboardRaceConfig> RaceConfig() {
    auto config = std::make_shared<LeaderboardRaceConfig>();
    // The second number of each row adds up to the 49 simulated players: 2 + 5 + 10 + 14 + 18.
    // Changing one changes the size the benchmarks below are named after.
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
std::unique_ptr<LeaderboardRaceManager> JoinedRace() {
    // This sets the global test clock and leaves it set, so callers must reset it when they
    // finish. It also puts the clock back to noon if an earlier call was followed by an advance.
    platform::Clock::SetTestTime(platform::DateTime(2026, 3, 5, 12, 0, 0, 0, platform::DateTimeKind::Utc));
    auto race = std::make_unique<LeaderboardRaceManager>(
        LiveOpsConstructorArgs{nullptr, std::make_shared<BenchBridge>(), nullptr, true, 5});
    auto task = race->Initialize(std::any(RaceConfig()), std::make_shared<DailyCalendar>(10, 0), {});
    // The tick comes before the win so that the race has seen the current time, inside its window,
    // when the win arrives and joins the player.
    race->Tick(platform::Clock::UtcNow());
    race->OnLevelWin();
    return race;
}

void BM_LeaderboardRaceTick49Bots(benchmark::State& state) {
    auto race = JoinedRace();
    // Read once, so the loop measures the tick without the clock lookup and passes the same moment
    // each time.
    const auto now = platform::Clock::UtcNow();
    for (auto _ : state)
        race->Tick(now);
    // This goal is in microseconds while the benchmark reports in the library's default unit,
    // nanoseconds: 30 here compares with 30,000 in the time column.
    state.counters["goal_us"] = 30;
    platform::Clock::Reset();
}
BENCHMARK(BM_LeaderboardRaceTick49Bots);

// Each iteration needs a new race, since a catch-up moves the progress it measures. JoinedRace
// also sets the clock back to noon on 5 March, so advances do not add up: 30 days ends on 4 April
// in each iteration.
void CatchUp(benchmark::State& state, double days) {
    for (auto _ : state) {
        state.PauseTiming();
        auto race = JoinedRace();
        // Stamping the last update with the present moment makes the gap to catch up exactly the
        // given number of days once the clock is advanced.
        race->State()->SetLastBotUpdateDate(platform::Clock::UtcNow());
        platform::Clock::AdvanceTestTime(platform::TimeSpan::FromDays(days));
        state.ResumeTiming();
        benchmark::DoNotOptimize(race->UpdateBotProgressOverTime());
    }
    state.counters["goal_us"] = 2000;
    platform::Clock::Reset();
}
void BM_LeaderboardRaceCatchUp30Days(benchmark::State& state) {
    CatchUp(state, 30);
}
void BM_LeaderboardRaceCatchUp100Years(benchmark::State& state) {
    // 100 x 365.25 days, which from 5 March 2026 lands on 6 March 2126, as 2100 is not a leap
    // year.
    CatchUp(state, 36525);
}
BENCHMARK(BM_LeaderboardRaceCatchUp30Days);
BENCHMARK(BM_LeaderboardRaceCatchUp100Years);

// The race's main window with its 50 rows (49 simulated players and the player) at 540 x 960 with the real text
// measurer: from the call that opens it to the drawn frame that shows it, the first time (made from its template,
// after the rules window as in the game) and then from the window manager's cache (closed and opened again; the
// median of 20).
void BM_LeaderboardRaceMainWindow50Rows(benchmark::State& state) {
    platform::EngineHarness harness;
    platform::ui::UiSystem::Install(harness.engine());
    auto fonts = std::make_shared<platform::sdl::SdlFonts>();
    // The measurer is set before any window is built, so the first layout already uses real text
    // sizes.
    platform::ui::TextMeasurement::Set(fonts);
    auto registry = std::make_shared<Kettlevane::Windows::UIRegistry>();
    content::liveevents::AddLiveEventWindows(*registry);
    Kettlevane::Windows::WindowSystemInstaller::Install(registry);
    auto race = JoinedRace();
    race->State()->HasSeenInfoWindow = true;
    auto flow = LeaderboardRaceWindows::Install(*race);
    platform::DrawList frame;
    using Ms = std::chrono::duration<double, std::milli>;
    // The call, the frame that runs it and its drawing; false when the window is not up.
    auto open = [&]() {
        const auto start = std::chrono::steady_clock::now();
        flow->OpenMainWindow({});
        harness.StepFrames(1);
        frame.Clear();
        platform::ui::UiSystem::Render(frame);
        const double ms = Ms(std::chrono::steady_clock::now() - start).count();
        return flow->MainWindow() ? ms : -1.0;
    };
    // The 60 frames let the closing run its course before the next open, and they fall outside the
    // timed span. With no window up, the frames are still stepped.
    auto close = [&] {
        if (auto* main = flow->MainWindow()) main->Close();
        harness.StepFrames(60);
    };
    // As in the game, the rules window comes first: the faces and sizes of the race's texts are open by then.
    flow->OpenInfoWindow({});
    harness.StepFrames(1);
    frame.Clear();
    platform::ui::UiSystem::Render(frame);
    if (auto* info = flow->InfoWindow()) info->Close();
    harness.StepFrames(60);
    double first = -1;
    std::vector<double> cached;
    // Runs once, because a window can be opened for the first time only once per setup. The loop
    // ends with the window open, having closed it before each cached open.
    for (auto _ : state) {
        first = open();
        if (first < 0) break;
        for (int i = 0; i < 20; ++i) {
            close();
            cached.push_back(open());
        }
    }
    // Counted while the window is still up; after the close below the board may no longer be
    // reachable. A missing window or board leaves 0.
    std::size_t rows = 0;
    if (auto* main = flow->MainWindow())
        if (auto* board = main->leaderboardSection.Get()) rows = board->Tiles().size();
    close();
    // The flow was installed on the race by reference, so it goes first. The window system, the
    // measurer and the clock are global and are cleared after both.
    flow.reset();
    race.reset();
    Kettlevane::Windows::WindowSystemInstaller::Reset();
    platform::ui::TextMeasurement::Set(nullptr);
    platform::Clock::Reset();
    // Checked after the teardown so that a failed run also leaves the global state reset.
    // Returning here also keeps the median below from indexing an empty list when the first open
    // failed.
    if (first < 0 || std::find(cached.begin(), cached.end(), -1.0) != cached.end()) {
        state.SkipWithError("the main window did not open");
        return;
    }
    std::sort(cached.begin(), cached.end());
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["first_ms"] = first;
    // With 20 sorted samples this is index 10, the upper of the two middle values.
    state.counters["cached_median_ms"] = cached[cached.size() / 2];
    state.counters["goal_first_ms"] = 16;
    state.counters["goal_cached_ms"] = 3;
    state.SetLabel("goal: <= 16 ms the first time, <= 3 ms from the cache");
}
// The reported time covers the first open and all 20 close and open rounds together, so the
// counters, not the time column, are the figures to compare with the goals.
BENCHMARK(BM_LeaderboardRaceMainWindow50Rows)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

// The session's three events as the start-up builds them from the shipped records (the race, the quest and the
// journey, all unlocked and inside their windows), their widgets in the menu's row and the quest's prompt open:
// the median of 1,000 orchestrator passes beside the goal of 100 microseconds.
void BM_ThreeShippedEventsPass(benchmark::State& state) {
    platform::Clock::SetTestTime(platform::DateTime(2026, 3, 2, 12, 0, 0, 0, platform::DateTimeKind::Utc));
    platform::EngineHarness harness;
    platform::ui::UiSystem::Install(harness.engine());
    // The shipped remote records, served by the publisher SDK as at start-up.
    platform::sdk::SdkConfig sdk;
    // When the asset is not found, the SDK configuration keeps its own default path.
    if (auto path = platform::Assets::FullPath("sdk/remote_config.json")) sdk.remoteConfigPath = *path;
    auto backend =
        std::make_shared<platform::sdk::SdkBackend>(sdk, std::make_shared<platform::device::InMemoryKeyValueStorage>());
    backend->Start();
    // The backend is in place before the remote configs are built and applied, since the records
    // to apply come through it.
    platform::sdk::TolmicBrask::SetBackend(backend);
    auto remote = content::shell::BuildGameRemoteConfigs();
    remote->ApplyRemote();
    auto registry = std::make_shared<Kettlevane::Windows::UIRegistry>();
    content::liveevents::AddLiveEventWindows(*registry);
    Kettlevane::Windows::WindowSystemInstaller::Install(registry);
    auto bridge = std::make_shared<BenchBridge>();
    bridge->level = 31;
    LiveOpsOrchestrator orchestrator(nullptr, bridge, std::make_shared<persistence::RemoteConfigInitializer>(remote),
                                     nullptr, LiveOpsEventTable());
    auto init = orchestrator.Initialize({});
    // Each wait gives up after 600 frames, so a start-up that never finishes cannot hang the run;
    // alive_events then shows how many events came up.
    for (int f = 0; f < 600 && !init.IsCompleted(); ++f)
        harness.StepFrames(1);
    orchestrator.Start();
    for (int f = 0; f < 600 && !orchestrator.HasStartedTicking(); ++f)
        harness.StepFrames(1);
    orchestrator.TickLiveOps(); // every event opens its window
    platform::SceneObject* canvas = platform::ui::CreateUiObject("MainMenuCanvas", nullptr);
    canvas->AddComponent<platform::ui::Canvas>();
    content::liveevents::BuildLiveEventsRow(canvas, 0);
    // The cast gives null if the quest is not among the managers. The prompt is then left out and
    // prompt_open reports 0.
    auto* quest = dynamic_cast<StreakQuestManager*>(orchestrator.FindManager(StreakQuestManager::EVENT_ID));
    if (quest) quest->OpenPromptWindow();
    harness.StepFrames(30);
    int alive = 0;
    for (const auto& manager : orchestrator.Managers())
        alive += manager && manager->IsAlive() ? 1 : 0;
    // Allocated once and overwritten by each iteration, so no allocation falls inside a measured
    // pass.
    std::vector<double> passes(1000);
    for (auto _ : state) {
        for (double& pass : passes) {
            const auto start = std::chrono::steady_clock::now();
            orchestrator.TickLiveOps();
            pass = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        }
        // Places the 501st smallest time at index 500 without sorting the rest. Manual time is in
        // seconds, so a median of 80 microseconds is reported as 0.00008.
        std::nth_element(passes.begin(), passes.begin() + 500, passes.end());
        state.SetIterationTime(passes[500] * 1e-6);
    }
    // Holds the median of the last iteration, whereas the time column averages the medians of all
    // three.
    state.counters["median_us"] = passes[500];
    state.counters["goal_us"] = 100;
    state.counters["alive_events"] = alive;
    state.counters["prompt_open"] = quest && quest->PromptWindow() ? 1 : 0;
    platform::SceneObject::Destroy(canvas);
    Kettlevane::Windows::WindowSystemInstaller::Reset();
    // This list outlives the function, so builders left in it would still be there for a later
    // user of the menu row.
    content::liveevents::LiveEventWidgetBuilders().clear();
    platform::sdk::TolmicBrask::Reset();
    platform::Clock::Reset();
}
BENCHMARK(BM_ThreeShippedEventsPass)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

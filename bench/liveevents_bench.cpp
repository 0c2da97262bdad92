// One pass of the live-event orchestrator over three events with three listeners each, inside their windows: the
// figure beside the goal of 20 microseconds per pass.
#include "liveevents/core/LiveOpsOrchestrator.h"
#include "liveevents/core/LiveOpsTTConfig.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/text/Clock.h"

#include <benchmark/benchmark.h>

namespace {

using namespace liveevents;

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
    static platform::Task<std::shared_ptr<LiveOpsState>> Fresh() { co_return std::make_shared<BenchState>(); }
};

struct BenchBridge : ILiveOpsBridge {
    platform::Event<>& OnLevelStarted() override { return e; }
    platform::Event<>& OnLevelWin() override { return e; }
    platform::Event<>& OnLevelLose() override { return e; }
    std::int32_t GetCurrentLevel() const override { return 10; }
    void TrackEvent(const std::string&, const platform::sdk::ContextMap&) override {}
    platform::Event<> e;
};

struct CountingListener : ILiveOpsListener {
    void OnBecomeAvailable() override {}
    void OnBecomeFaulty() override {}
    void OnStatusChanged(LiveOpsStatus) override { ++changes; }
    void OnTicked(platform::DateTime) override { ++ticks; }
    int changes = 0, ticks = 0;
};

void BM_LiveEventsTickPass(benchmark::State& state) {
    platform::Clock::SetTestTime(platform::DateTime(2026, 3, 5, 12, 0, 0, 0, platform::DateTimeKind::Utc));
    auto remote = std::make_shared<persistence::RemoteConfigsContainer>();
    auto asset = std::make_shared<BenchAsset>();
    asset->Data->IsEnabled = true;
    asset->Data->LevelToUnlock = 1;
    asset->Data->DataJsonStr = "{}";
    asset->ConvertConfig();
    remote->remoteConfigs.push_back(asset);
    std::vector<LiveOpsEventRow> rows;
    for (const char* name : {"a", "b", "c"})
        rows.push_back(LiveOpsEventRow::Of<BenchEvent, BenchAsset>(
            name, [](const BenchConfig& c, const std::string& n) { return DailyCalendarAt(c.StartTime, n); }));
    std::vector<CountingListener> listeners(9); // outlive the managers they listen to
    LiveOpsOrchestrator orchestrator(nullptr, std::make_shared<BenchBridge>(),
                                     std::make_shared<persistence::RemoteConfigInitializer>(remote), nullptr, rows);
    orchestrator.Initialize({}).GetResult();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto& manager = *orchestrator.Managers()[i];
        auto direct = manager.Initialize(std::any(asset->GetConfig()), DailyCalendarAt(10, rows[i].name), {});
        for (int f = 0; f < 10 && !direct.IsCompleted(); ++f)
            platform::TaskScheduler::Tick();
        for (int l = 0; l < 3; ++l)
            manager.SubscribeListener(&listeners[i * 3 + static_cast<std::size_t>(l)]);
    }
    orchestrator.TickLiveOps(); // every event opens its window
    for (auto _ : state)
        orchestrator.TickLiveOps();
    state.counters["goal_us"] = 20;
    state.counters["ticks_first"] = listeners[0].ticks;
    state.counters["ticks_last"] = listeners[8].ticks;
    platform::Clock::Reset();
}
BENCHMARK(BM_LiveEventsTickPass)->Unit(benchmark::kMicrosecond);

} // namespace

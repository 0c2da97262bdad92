// The analytics of one level end on the frame: the game-finished event with its context and the events' keys, and
// the coin payout's item transaction (goal: at most 1 ms together), with the SDK keeping its records in memory; and
// the advertisement network's token built and written with full ad lists (goal: at most 0.5 ms).
#include "foundation/locator/ServiceLocator.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "persistence/inventory/InventoryService.h"
#include "persistence/inventory/InventoryServiceExtensions.h"
#include "persistence/repository/RepositoryService.h"
#include "platform/core/SceneObject.h"
#include "platform/sdk/TolmicBrask.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "platform/storage/StorageWriter.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/time/Time.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/InventoryAnalytics.h"
#include "services/qvr/QvrTokenGenerator.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace persistence;
namespace ge = Kettlevane::Essentials::GameEvents;

// Builds an item in code, so the benchmark needs no item files. Lives start at their cap, 5 of 5,
// while coins start at 500.
std::shared_ptr<InventoryItemSO> Item(const char* key, int amount, int cap) {
    auto item = std::make_shared<InventoryItemSO>(key);
    item->defaults.Amount = amount;
    item->defaults.Cap = cap;
    return item;
}

// Sets up storage, inventory and analytics by hand, without an engine, then times one event and
// one payout per iteration. Much of this state is static, so the teardown resets it for the
// benchmarks that follow.
void BM_LevelEndAnalytics(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "tl-bench-XXXXXX").string();
    // Nothing global has been changed yet, so returning here leaves nothing to undo.
    if (!::mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    platform::storage::DataFolder::SetCurrent(folder);
    platform::storage::SettingsStore::OpenInstance(folder);
    // As in the game, durable writes leave the frame for the storage writer.
    platform::storage::StorageWriter::Start();
    platform::sdk::TolmicBrask::Reset();
    auto items = std::make_shared<InventoryItemCollection>();
    items->coin = Item("coins", 500, -1);
    items->life = Item("lives", 5, 5);
    for (const char* key : {"Shuffle", "Magnet", "Cannon"})
        items->boosters.push_back(Item(key, 1, -1));
    auto service = std::make_shared<InventoryService>(std::make_shared<RepositoryService>(), items);
    auto load = service->Initialize({});
    // There is no harness to drive tasks, so time and the scheduler are advanced by hand, at most
    // three frames of 1/60 s.
    for (int i = 0; i < 3 && !load.IsCompleted(); ++i) {
        platform::Time::BeginFrame(1.0 / 60.0);
        platform::TaskScheduler::Tick();
    }
    // The inventory is registered before the first payout, because EarnCoins is called without
    // being given a service.
    Kettlevane::Essentials::ServiceLocator::RegisterOrReplace<IInventoryService>(service);
    Kettlevane::Essentials::ServiceLocator::RegisterOrReplace<InventoryItemCollection>(items);
    auto* manager = services::AnalyticsManager::Create(nullptr, nullptr);
    services::InventoryAnalytics::OnRuntimeInit();

    int level = 0;
    for (auto _ : state) {
        ge::CompletedAnalytics completed;
        // Levels cycle from 0 to 49, so iteration 51 sends 0 again and 500 iterations send each
        // level ten times.
        completed.Level = level++ % 50;
        Kettlevane::Essentials::MessageBusStatic::Bus().Send(completed);
        InventoryServiceExtensions::EarnCoins(10, "level_end", false);
        // The SDK keeps its records in memory. Clearing them every round stops the list from
        // growing over the run, and the pause keeps that cleanup out of the result.
        state.PauseTiming();
        platform::sdk::TolmicBrask::Backend().Analytics().Clear();
        state.ResumeTiming();
    }
    // A constant printed beside the measured time for comparison; exceeding it does not fail the
    // run. Times are shown in microseconds, so the goal equals 1000.
    state.counters["goal_ms"] = 1.0;

    // Pending writes are flushed and the writer stopped while the folder still exists; the folder
    // itself is removed last.
    platform::storage::StorageWriter::Flush();
    platform::storage::StorageWriter::Stop();
    // Destroyed at once, since no later frame will run to carry out a deferred destruction.
    platform::Object::DestroyImmediate(manager->gameObject());
    services::InventoryAnalytics::Reset();
    InventoryServiceExtensions::Reset();
    Kettlevane::Essentials::ServiceLocator::Reset();
    platform::sdk::TolmicBrask::Reset();
    platform::storage::SettingsStore::ResetInstance();
    platform::storage::DataFolder::ResetCurrent();
    platform::TaskScheduler::Reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LevelEndAnalytics)->Iterations(500)->Unit(benchmark::kMicrosecond);

// Fills the generator with advertisement history through the SDK's notifications, then times
// building the token and writing it as compact JSON. The generator starts after the SDK reset and
// before the first notification, so it is in place for the whole history.
void BM_QvrTokenBuild(benchmark::State& state) {
    platform::storage::SettingsStore::OpenInstance("");
    platform::sdk::TolmicBrask::Reset();
    services::QvrTokenGenerator generator;
    generator.Start();
    // Full lists: 20 ads this run and 20 since install, each closed with its revenue.
    auto& notes = platform::sdk::TolmicBrask::Backend().Notifications();
    // 25 rounds go past the 20 named above, so the lists are full with some to spare.
    for (int i = 0; i < 25; ++i) {
        platform::sdk::AdEventInfo info;
        info.ImpressionId = "fs-" + std::to_string(i);
        info.AdNetwork = "network";
        info.CreativeId = "creative-" + std::to_string(i);
        info.AdFormat = "interstitial";
        info.InterstitialCpm = 3.5;
        notes.OnInterstitialLoadRequest.Raise(info);
        notes.OnInterstitialLoaded.Raise(info);
        // The same record is filled in as the ad moves on: no revenue while loading, 0.02 at the
        // impression, then a duration of 15000 ms, or 15 s, at dismissal.
        info.Revenue = 0.02;
        notes.OnImpressionTracked.Raise(info);
        info.AdDurationMilliseconds = 15000;
        notes.OnInterstitialDismissed.Raise(info);
    }
    // Queued handlers run here, so their cost stays out of the timed loop and the history is
    // complete before the first token.
    platform::sdk::TolmicBrask::MainThread().DrainAll();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = platform::json::WriteCompact(generator.BuildToken());
        bytes = text.size();
        // Using the size keeps the compiler from dropping the work as unused. The last size is
        // also what the counter reports.
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["token_bytes"] = static_cast<double>(bytes);
    state.counters["goal_ms"] = 0.5;
    platform::sdk::TolmicBrask::Reset();
    platform::storage::SettingsStore::ResetInstance();
}
BENCHMARK(BM_QvrTokenBuild)->Unit(benchmark::kMicrosecond);

} // namespace

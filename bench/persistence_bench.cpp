// One save of the inventory record through the repository, and a batch grant of rewards (one save for the batch):
// the game thread's cost with the storage writer running (goal: under 1 ms), beside the full durable write that
// the writer then does (the cost the game thread paid before, and still pays without the writer).
#include "foundation/locator/ServiceLocator.h"
#include "persistence/inventory/InventoryService.h"
#include "persistence/repository/RepositoryService.h"
#include "persistence/rewards/RewardServiceExtensions.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "platform/storage/StorageWriter.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/time/Time.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace persistence;

class NullBridge : public Kettlevane::Essentials::ITolmicBridge {
public:
    void EnablePremium() override {}
    void LogTolmicException(std::exception_ptr) override {}
};

// A temporary data folder and settings store, and a loaded inventory of a coin, a life and three boosters.
struct Inventory {
    Inventory() {
        folder = (std::filesystem::temp_directory_path() / "tl-bench-XXXXXX").string();
        if (!::mkdtemp(folder.data())) return;
        platform::storage::DataFolder::SetCurrent(folder);
        platform::storage::SettingsStore::OpenInstance(folder);
        items = std::make_shared<InventoryItemCollection>();
        items->coin = Item("coins", 500, -1);
        items->life = Item("lives", 5, 5);
        for (const char* key : {"Shuffle", "Magnet", "Cannon"})
            items->boosters.push_back(Item(key, 1, -1));
        service = std::make_shared<InventoryService>(repo, items);
        auto load = service->Initialize({});
        for (int i = 0; i < 3 && !load.IsCompleted(); ++i) {
            platform::Time::BeginFrame(1.0 / 60.0);
            platform::TaskScheduler::Tick();
        }
        Kettlevane::Essentials::ServiceLocator::RegisterOrReplace<InventoryItemCollection>(items);
        ctx = std::make_shared<RewardContext>(service, std::make_shared<NullBridge>());
    }
    ~Inventory() {
        RewardServiceExtensions::Reset();
        Kettlevane::Essentials::ServiceLocator::Reset();
        platform::storage::SettingsStore::ResetInstance();
        platform::storage::DataFolder::ResetCurrent();
        platform::TaskScheduler::Reset();
        std::filesystem::remove_all(folder);
    }
    static std::shared_ptr<InventoryItemSO> Item(const char* key, int amount, int cap) {
        auto item = std::make_shared<InventoryItemSO>(key);
        item->defaults.Amount = amount;
        item->defaults.Cap = cap;
        item->regen.Timer = 1800;
        return item;
    }

    std::string folder;
    std::shared_ptr<RepositoryService> repo = std::make_shared<RepositoryService>();
    std::shared_ptr<InventoryItemCollection> items;
    std::shared_ptr<InventoryService> service;
    std::shared_ptr<RewardContext> ctx;
};

constexpr double GameThreadGoalMs = 1.0;

// The writer runs for the benchmark's lifetime and every write has landed when it ends.
struct WriterScope {
    explicit WriterScope(bool on) : on_(on) {
        if (on_) platform::storage::StorageWriter::Start();
    }
    ~WriterScope() {
        if (on_) platform::storage::StorageWriter::Stop();
    }
    bool on_;
};

// Runs `work` on the game thread; with the writer, the durable write of each iteration lands before the next
// (outside the timing), so every iteration hands over a write to an idle writer, as a frame does.
template <class Work> void MeasureSaves(benchmark::State& state, bool onWriter, Work work) {
    WriterScope writer(onWriter);
    double slowestMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        slowestMs = std::max(slowestMs, ms);
        if (onWriter) {
            state.PauseTiming();
            platform::storage::StorageWriter::Flush();
            state.ResumeTiming();
        }
    }
    state.counters["slowest_ms"] = slowestMs;
    if (onWriter) state.counters["goal_ms"] = GameThreadGoalMs;
    state.SetLabel(onWriter ? "game thread (storage writer running)" : "full durable write on the caller");
}

void BM_SaveInventoryRecord(benchmark::State& state) {
    Inventory inventory;
    if (!inventory.service->IsInitialized()) state.SkipWithError("the inventory did not load");
    MeasureSaves(state, state.range(0) == 1, [&] {
        auto saved = inventory.repo->Save(inventory.service->Data());
        benchmark::DoNotOptimize(saved.IsCompleted());
    });
}
// A fixed count: with the writer each iteration also waits (untimed) for its durable write to land.
BENCHMARK(BM_SaveInventoryRecord)->Arg(1)->Arg(0)->ArgName("writer")->Iterations(300)->Unit(benchmark::kMicrosecond);

// Coins, infinite lives and the three boosters granted as one batch: five changes, one save, one event.
void BM_BatchGrant(benchmark::State& state) {
    Inventory inventory;
    const std::vector<RewardMinimal> rewards{{RewardType::Coins, 100},
                                             {RewardType::InfiniteLives, 30},
                                             {RewardType::Shuffle, 1},
                                             {RewardType::Magnet, 1},
                                             {RewardType::Cannon, 1}};
    MeasureSaves(state, state.range(0) == 1, [&] {
        auto requests = RewardServiceExtensions::GetRewardRequests(rewards, "bench");
        auto receipts = RewardServiceExtensions::GrantMany(&requests, inventory.ctx.get(), "bench");
        if (receipts.size() != rewards.size()) state.SkipWithError("a reward was not granted");
        benchmark::DoNotOptimize(receipts.data());
    });
}
BENCHMARK(BM_BatchGrant)->Arg(1)->Arg(0)->ArgName("writer")->Iterations(300)->Unit(benchmark::kMicrosecond);

} // namespace

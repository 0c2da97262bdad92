// One save of the inventory record through the repository, and a batch grant of rewards (one save for the batch).
#include "foundation/locator/ServiceLocator.h"
#include "persistence/inventory/InventoryService.h"
#include "persistence/repository/RepositoryService.h"
#include "persistence/rewards/RewardServiceExtensions.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/time/Time.h"

#include <benchmark/benchmark.h>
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

void BM_SaveInventoryRecord(benchmark::State& state) {
    Inventory inventory;
    if (!inventory.service->IsInitialized()) state.SkipWithError("the inventory did not load");
    for (auto _ : state) {
        auto saved = inventory.repo->Save(inventory.service->Data());
        benchmark::DoNotOptimize(saved.IsCompleted());
    }
}
BENCHMARK(BM_SaveInventoryRecord)->Unit(benchmark::kMicrosecond);

// Coins, infinite lives and the three boosters granted as one batch: five changes, one save, one event.
void BM_BatchGrant(benchmark::State& state) {
    Inventory inventory;
    const std::vector<RewardMinimal> rewards{{RewardType::Coins, 100},
                                             {RewardType::InfiniteLives, 30},
                                             {RewardType::Shuffle, 1},
                                             {RewardType::Magnet, 1},
                                             {RewardType::Cannon, 1}};
    for (auto _ : state) {
        auto requests = RewardServiceExtensions::GetRewardRequests(rewards, "bench");
        auto receipts = RewardServiceExtensions::GrantMany(&requests, inventory.ctx.get(), "bench");
        if (receipts.size() != rewards.size()) state.SkipWithError("a reward was not granted");
        benchmark::DoNotOptimize(receipts.data());
    }
}
BENCHMARK(BM_BatchGrant)->Unit(benchmark::kMicrosecond);

} // namespace

// An initialised inventory over a temporary data folder: a coin, a life (cap 5, 1800 s) and three boosters
// (Shuffle with a cap of 10), a repository that counts its saves, and the UTC clock fixed.
#pragma once

#include "persistence/PersistenceFixture.h"
#include "persistence/inventory/InventoryEvents.h"
#include "persistence/inventory/InventoryService.h"
#include "persistence/inventory/InventoryServiceExtensions.h"
#include "persistence/repository/RepositoryService.h"

namespace fixture {

// Passes loads and saves to a real repository, so records do reach the disk while a test counts
// the writes. Loads are not counted.
class CountingRepository : public persistence::IRepositoryService {
public:
    platform::Task<persistence::RepositoryLoadResult> LoadRecord(persistence::SaveableFactory fresh,
                                                                 platform::CancellationToken ct) override {
        return inner.LoadRecord(std::move(fresh), std::move(ct));
    }
    platform::Task<void> SaveRecord(std::shared_ptr<persistence::ISaveable> data,
                                    platform::CancellationToken ct) override {
        // Counted before the save runs, so a save that fails counts too.
        ++saves;
        return inner.SaveRecord(std::move(data), std::move(ct));
    }
    persistence::RepositoryService inner;
    int saves = 0;
};

// A cap of -1 means no upper bound. The timer is the regeneration period in seconds, and only the
// life gets one here.
inline std::shared_ptr<persistence::InventoryItemSO> Item(std::string key, int amount, int cap, int timer = -1) {
    auto item = std::make_shared<persistence::InventoryItemSO>(std::move(key));
    item->defaults.Amount = amount;
    item->defaults.Cap = cap;
    item->regen.Timer = timer;
    return item;
}

inline std::shared_ptr<persistence::InventoryItemCollection> TestItems() {
    auto items = std::make_shared<persistence::InventoryItemCollection>();
    items->coin = Item("coins", 100, -1);
    items->life = Item("lives", 5, 5, 1800);
    // Tests pick boosters by position, with Shuffle at index 0, so keep this order.
    items->boosters = {Item("Shuffle", 1, 10), Item("Magnet", 0, -1), Item("Cannon", 0, -1)};
    return items;
}

class InventoryTest : public PersistenceTest {
protected:
    using Ext = persistence::InventoryServiceExtensions;

    void SetUp() override {
        PersistenceTest::SetUp();
        persistence::InventoryEvents::Reset();
        Ext::Reset();
        // Sets noon again for each test, even after one that moved the clock.
        platform::Clock::SetTestTime(Now());
    }
    void TearDown() override {
        Ext::Reset();
        persistence::InventoryEvents::Reset();
        PersistenceTest::TearDown();
    }
    static platform::DateTime Now() { return platform::DateTime(2026, 3, 1, 12, 0, 0, 0, platform::DateTimeKind::Utc); }

    // Builds the service, registers it and runs its start-up load.
    std::shared_ptr<persistence::InventoryService> Start() {
        inventory = std::make_shared<persistence::InventoryService>(repo, items);
        Kettlevane::Essentials::ServiceLocator::RegisterOrReplace<persistence::IInventoryService>(inventory);
        auto task = inventory->Initialize({});
        FramesUntil(task);
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        // A start without a record writes one, so the counters are cleared to leave only what the
        // test itself causes. Tests about start-up reports have to run Initialize themselves.
        repo->saves = 0;
        bridge->reports.clear();
        return inventory;
    }
    // Returns the live state, not a copy: writing to it skips the clamping, events and saving of
    // AdjustState. Fetch it again after another Start, which replaces the service.
    std::shared_ptr<persistence::InventoryItemState> Life() { return inventory->GetState(items->life); }
    std::shared_ptr<persistence::InventoryItemState> Coins() { return inventory->GetState(items->coin); }

    // Shared by all services a test builds, so a second one reads the record the first one saved.
    std::shared_ptr<CountingRepository> repo = std::make_shared<CountingRepository>();
    std::shared_ptr<persistence::InventoryItemCollection> items = TestItems();
    std::shared_ptr<persistence::InventoryService> inventory;
};

} // namespace fixture

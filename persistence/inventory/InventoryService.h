// The inventory's single writer: owns the record "InventoryData", applies every change, raises the change event,
// saves when asked and mirrors the main values into the settings store. A session start-up service of order 100.
#pragma once

#include "foundation/session/ISessionInitializable.h"
#include "foundation/session/SessionInitializableOrderConsts.h"
#include "persistence/inventory/IInventoryService.h"
#include "persistence/inventory/InventorySaveData.h"
#include "persistence/items/InventoryItemCollection.h"
#include "persistence/repository/IRepositoryService.h"

#include <memory>

namespace persistence {

class InventoryService : public IInventoryService, public Kettlevane::Essentials::ISessionInitializable {
public:
    static constexpr std::int32_t LIFE_DEFAULT_CAP = 5;
    static constexpr std::int32_t LIFE_REGEN_PERIOD_SECONDS = 1800;

    InventoryService(std::shared_ptr<IRepositoryService> repository, std::shared_ptr<InventoryItemCollection> items);

    virtual std::string ToString() const { return "InventoryService"; }
    bool IsInitialized() const override { return _cachedData != nullptr; }
    std::optional<TransactionReceipt> AdjustState(const TransactionRequest& request) override;
    std::optional<TransactionReceipt> ResetState(const std::shared_ptr<InventoryItemSO>& item,
                                                 const TransactionCost& cost, bool save) override;
    std::shared_ptr<InventoryItemState> GetState(const std::shared_ptr<InventoryItemSO>& item) override;
    std::optional<TransactionReceipt> AdjustCoin(std::int32_t amount, const TransactionCost& cost,
                                                 InventoryAdjustment adjust, bool save) override;
    std::optional<TransactionReceipt> AdjustLife(std::int32_t amount, InventoryField field, InventoryAdjustment adjust,
                                                 const TransactionCost& cost,
                                                 std::optional<platform::DateTime> lastTimeRegen, bool save) override;
    std::optional<TransactionReceipt> AdjustBooster(const std::string& name, std::int32_t amount, InventoryField field,
                                                    InventoryAdjustment adjust, const TransactionCost& cost,
                                                    std::optional<platform::DateTime> lastTimeRegen,
                                                    bool save) override;
    std::int32_t GetCoinsAmount() override;
    std::int32_t GetLifeAmount() override;
    std::int32_t GetLifeCap() override;
    std::int32_t GetLifeRegen() override;
    platform::DateTime GetLifeLastTimeRegenerated() override;
    platform::DateTime GetLifeUnlimitedTill() override;
    std::int32_t GetBoosterAmount(const std::string& name) override;
    void SaveAll() override;
    void ClearCache() override;

    int Order() const override { return Kettlevane::Essentials::SessionInitializableOrderConsts::INVENTORY_SERVICE; }
    platform::Task<void> Initialize(platform::CancellationToken cancellation) override;

    // The loaded record (null until Initialize).
    const std::shared_ptr<InventorySaveData>& Data() const { return _cachedData; }
    // The record came from a save file (not a first launch, not a recovery from the settings store's counts).
    bool LoadedFromSave() const { return _loadedFromSave; }
    const std::shared_ptr<InventoryItemCollection>& Items() const { return _items; }

private:
    platform::Task<std::shared_ptr<InventorySaveData>> LoadData(platform::CancellationToken cancellation);
    std::shared_ptr<InventoryItemSO> GetCoinItem() const;
    std::shared_ptr<InventoryItemSO> GetLifeItem() const;
    std::shared_ptr<InventoryItemSO> GetBoosterItem(const std::string& name) const;
    std::shared_ptr<InventoryItemState> CoinState();
    std::shared_ptr<InventoryItemState> LifeState();
    void ApplyField(const TransactionRequest& request, InventoryItemState& state);
    void ApplyAmount(const TransactionRequest& request, InventoryItemState& state);
    void ApplyUnlimitedTill(const TransactionRequest& request, InventoryItemState& state);

    std::shared_ptr<IRepositoryService> _repository;
    std::shared_ptr<InventoryItemCollection> _items;
    std::shared_ptr<InventorySaveData> _cachedData;
    bool _loadedFromSave = false;
    // Saved refill times more than a day ahead of now are brought back to now, and unlimited use counted at a later
    // clock than now is shortened by as much (each reported); true when any was.
    static bool BringBackFutureRefills(InventorySaveData& data);
    // Counts the state's unlimited use at `now` (InventoryItemState::FollowClock), reporting a shortening.
    static bool FollowClock(InventoryItemState& state, platform::DateTime now);
    std::shared_ptr<InventoryItemState> _coinState;
    std::shared_ptr<InventoryItemState> _lifeState;
};

} // namespace persistence

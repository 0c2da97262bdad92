// The player's coins, lives and boosters. Every change is a request applied by AdjustState, which returns a
// receipt (none when nothing was applied) and raises InventoryEvents.OnInventoryChanged.
#pragma once

#include "persistence/inventory/InventoryTypes.h"

#include <optional>
#include <string>

namespace persistence {

class IInventoryService {
public:
    virtual ~IInventoryService() = default;

    virtual bool IsInitialized() const = 0;
    virtual std::optional<TransactionReceipt> AdjustState(const TransactionRequest& request) = 0;
    virtual std::optional<TransactionReceipt> ResetState(const std::shared_ptr<InventoryItemSO>& item,
                                                         const TransactionCost& cost, bool save) = 0;
    virtual std::shared_ptr<InventoryItemState> GetState(const std::shared_ptr<InventoryItemSO>& item) = 0;
    virtual std::optional<TransactionReceipt> AdjustCoin(std::int32_t amount, const TransactionCost& cost,
                                                         InventoryAdjustment adjust, bool save) = 0;
    virtual std::optional<TransactionReceipt> AdjustLife(std::int32_t amount, InventoryField field,
                                                         InventoryAdjustment adjust, const TransactionCost& cost,
                                                         std::optional<platform::DateTime> lastTimeRegen,
                                                         bool save) = 0;
    virtual std::optional<TransactionReceipt>
    AdjustBooster(const std::string& name, std::int32_t amount, InventoryField field, InventoryAdjustment adjust,
                  const TransactionCost& cost, std::optional<platform::DateTime> lastTimeRegen, bool save) = 0;
    virtual std::int32_t GetCoinsAmount() = 0;
    virtual std::int32_t GetLifeAmount() = 0;
    virtual std::int32_t GetLifeCap() = 0;
    // Seconds per regenerated life.
    virtual std::int32_t GetLifeRegen() = 0;
    virtual platform::DateTime GetLifeLastTimeRegenerated() = 0;
    virtual platform::DateTime GetLifeUnlimitedTill() = 0;
    virtual std::int32_t GetBoosterAmount(const std::string& name) = 0;
    // Starts the record's save without waiting, then flushes the settings store.
    virtual void SaveAll() = 0;
    // Replaces the record by an empty one (still loaded) and forgets the cached coin and life states.
    virtual void ClearCache() = 0;
};

} // namespace persistence

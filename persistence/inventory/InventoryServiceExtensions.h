// Static shortcuts over the inventory found in the service locator, for code that is not injected: coins, lives
// with their regeneration and infinite lives, and boosters by key. Without a service the readers answer their
// defaults and the writers report and give no receipt.
#pragma once

#include "persistence/inventory/IInventoryService.h"

#include <memory>
#include <optional>
#include <string>

namespace persistence {

class InventoryServiceExtensions {
public:
    using Receipt = std::optional<TransactionReceipt>;

    // The cached service; looked up again on every use while nothing is cached.
    static std::shared_ptr<IInventoryService> Inventory();
    static void Reset() { _inventory.reset(); }
    static bool IsValid() { return _inventory && _inventory->IsInitialized(); }
    // A developer reset of the inventory record, its migration record and the legacy mirror; refused (one
    // warning) without debug access.
    static void DeleteAllInventory();

    static std::int32_t GetCoinsAmount();
    static Receipt SpendCoins(std::int32_t amount, const TransactionCost& cost, bool save = true);
    static Receipt SpendCoins(std::int32_t amount, const std::string& placement, bool save = true);
    static Receipt EarnCoins(std::int32_t amount, const TransactionCost& cost, bool save = true);
    static Receipt EarnCoins(std::int32_t amount, const std::string& placement, bool save = true);
    static Receipt SetCoins(std::int32_t amount, const TransactionCost& cost, bool save = true);
    static Receipt AdjustCoin(std::int32_t amount, const TransactionCost& cost, InventoryAdjustment adjust, bool save);

    static std::int32_t GetLifeAmount();
    static std::int32_t GetLifeCap();
    static std::int32_t GetLifeRegen();
    static platform::DateTime GetLifeLastTimeRegenerated();
    static platform::DateTime GetLifeUnlimitedTill();
    static bool HasInfiniteLives();
    static bool HasLivesLeft();
    // The inventory was loaded from the player's save: a first-launch set-up must not overwrite it.
    static bool InventoryLoadedFromSave();
    static double GetTimeToNextLifeSeconds();
    static double GetRemainingInfiniteLivesDurationSeconds();
    static Receipt SetLifeAmount(std::int32_t amount, const TransactionCost& cost, bool save = true);
    static Receipt SetLifeAmount(std::int32_t amount, const std::string& placement, bool save = true);
    static Receipt SetLifeUnlimitedTill(platform::DateTime until, const TransactionCost& cost, bool save = true);
    static std::uint32_t GetInfiniteLivesUntilUnix();
    static Receipt DecreaseLife(const TransactionCost& cost, bool save = true);
    static Receipt DecreaseLife(const std::string& placement, bool save = true);
    static Receipt TryRegenerateLife(const TransactionCost& cost, bool save = true);
    static Receipt TryRegenerateLife(const std::string& placement, bool save = true);
    static Receipt AdjustLife(std::int32_t amount, InventoryField field, InventoryAdjustment adjust,
                              const TransactionCost& cost, std::optional<platform::DateTime> lastTimeRegen, bool save);

    static std::int32_t GetBoosterAmount(const std::string& name);
    static Receipt AdjustBooster(const std::string& name, std::int32_t amount, const TransactionCost& cost,
                                 bool save = true);
    static Receipt AdjustBooster(const std::string& name, std::int32_t amount, InventoryField field,
                                 InventoryAdjustment adjust, const TransactionCost& cost,
                                 std::optional<platform::DateTime> lastTimeRegen, bool save);

    // Whole seconds from `from` to `to`, truncated toward zero and held in the 32-bit range.
    static std::int32_t SecondsBetweenSaturated(platform::DateTime from, platform::DateTime to);

private:
    static inline std::shared_ptr<IInventoryService> _inventory;
};

} // namespace persistence

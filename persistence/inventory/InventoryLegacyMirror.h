// The inventory's main values mirrored into the settings store under fixed legacy keys. Only read back to rebuild
// a record that is missing or unreadable. Times are decimal file times (100 ns since 1601-01-01 UTC).
#pragma once

#include "persistence/inventory/InventorySaveData.h"
#include "persistence/inventory/InventoryTypes.h"
#include "persistence/items/InventoryItemCollection.h"

#include <optional>
#include <string>

namespace persistence {

class InventoryLegacyMirror {
public:
    static constexpr const char* CoinsCount = "CoinsCount";
    static constexpr const char* LifeCount = "LifeCount";
    static constexpr const char* UnlimitedLifeUntilTime = "UnlimitedLifeUntilTime";
    static constexpr const char* LastLifeRegenTime = "LastLifeRegenTime";
    static std::string BoosterKey(const std::string& key) { return "Booster_" + key; }

    // The mirror of one applied change.
    static void WriteChange(const InventoryItemCollection* collection, const TransactionRequest& request,
                            const InventoryItemState& state);
    // The whole record, then a flush.
    static void WriteAll(const InventoryItemCollection* collection, InventorySaveData& data);
    // Rebuilds the record's coin, life and booster states from the mirror.
    static void Recover(const InventoryItemCollection* collection, InventorySaveData& data);

    static std::optional<std::int32_t> ReadInt(const std::string& key);
    static std::optional<platform::DateTime> ReadTime(const std::string& key);
    static void WriteTime(const std::string& key, platform::DateTime value);
};

} // namespace persistence

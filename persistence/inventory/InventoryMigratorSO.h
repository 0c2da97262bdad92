// The one-time migrator that builds the inventory record from the older settings-store records (the coin and
// life fields of Progression and the booster list of GameItems), then writes the whole record to the mirror.
#pragma once

#include "persistence/inventory/InventorySaveData.h"
#include "persistence/items/InventoryItemCollection.h"
#include "persistence/migrations/RepositoryMigratorSO.h"

#include <memory>

namespace persistence {

class InventoryMigratorSO : public RepositoryMigratorSOOf<InventorySaveData> {
public:
    std::shared_ptr<InventoryItemCollection> collection;

    // Sets the item's amount in the new record: at least 0, at most the state's cap when it has one.
    static void TryMapAmount(InventorySaveData& model, const InventoryItemSO& item, std::int64_t value);

protected:
    // Always true: a fresh install migrates 0 coins and 0 lives before the first-launch check supplies them.
    bool TryReadLegacyTyped(std::shared_ptr<InventorySaveData>& model) override;

private:
    void MapProgression(InventorySaveData& model);
    void MapGameItems(InventorySaveData& model);
};

} // namespace persistence

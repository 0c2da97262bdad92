// The inventory's items: the coin, the life and the boosters, authored in assets/items.
#pragma once

#include "persistence/items/InventoryItemSO.h"

#include <memory>
#include <string>
#include <vector>

namespace persistence {

class InventoryItemCollection {
public:
    std::vector<std::shared_ptr<InventoryItemSO>> boosters;
    std::shared_ptr<InventoryItemSO> coin;
    std::shared_ptr<InventoryItemSO> life;

    const std::vector<std::shared_ptr<InventoryItemSO>>& GetBoosters() const { return boosters; }
    const std::shared_ptr<InventoryItemSO>& GetCoin() const { return coin; }
    const std::shared_ptr<InventoryItemSO>& GetLife() const { return life; }
    // The first booster whose key equals `key` ignoring case; null when none does.
    std::shared_ptr<InventoryItemSO> GetBooster(std::string_view key) const;

    // Reads the asset "<folder>/InventoryItemCollection.json" and the item files it names ("coin", "life",
    // "boosters": file names without ".json"). Missing or bad files are reported and leave their entries empty.
    static std::shared_ptr<InventoryItemCollection> LoadFromFolder(const std::string& folder = "items");
};

} // namespace persistence

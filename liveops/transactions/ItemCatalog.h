// The offers document's items and non-consumable products as transactions see them. The feature client is the
// catalogue of a running client; the facade installs it.
#pragma once

#include "liveops/features/Reward.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace liveops {

// Store product id to the item names it unlocks, and the reverse.
struct NonConsumableMapping {
    std::map<std::string, std::vector<std::string>> skuToItems;
    std::map<std::string, std::vector<std::string>> itemToSkus;
    // Rebuilds itemToSkus from skuToItems.
    void RebuildInverse();
};

class IItemCatalog {
public:
    virtual ~IItemCatalog() = default;
    virtual std::optional<Item> GetItemById(const std::string& id) const = 0;
    virtual std::optional<Item> GetItemByName(const std::string& name) const = 0;
    virtual std::optional<std::vector<std::string>> GetNonConsumableItemNamesBySku(const std::string& sku) const = 0;
    virtual bool IsItemNonConsumable(const std::optional<Item>& item) const = 0;
};

class ItemCatalog {
public:
    static std::shared_ptr<IItemCatalog> Instance() { return current_.lock(); }
    static void Set(const std::shared_ptr<IItemCatalog>& catalog) { current_ = catalog; }

private:
    static inline std::weak_ptr<IItemCatalog> current_;
};

} // namespace liveops

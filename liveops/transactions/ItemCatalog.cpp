/*
 * Inverts skuToItems from scratch; a SKU that lists an item twice still appears once under that
 * item, in map order.
 */
#include "liveops/transactions/ItemCatalog.h"

#include <algorithm>

namespace liveops {

void NonConsumableMapping::RebuildInverse() {
    itemToSkus.clear();
    for (const auto& [sku, names] : skuToItems) {
        for (const auto& name : names) {
            auto& skus = itemToSkus[name];
            if (std::find(skus.begin(), skus.end(), sku) == skus.end()) skus.push_back(sku);
        }
    }
}

} // namespace liveops

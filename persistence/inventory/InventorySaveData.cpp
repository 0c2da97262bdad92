#include "persistence/inventory/InventorySaveData.h"

#include <algorithm>

namespace persistence {

std::shared_ptr<InventoryItemState> InventorySaveData::Get(const InventoryItemSO& item) {
    if (item.key.empty()) return nullptr;
    auto& slot = Items[item.key];
    if (slot) return slot;
    const auto& d = item.GetDefaults();
    slot = std::make_shared<InventoryItemState>(item.key);
    slot->Cap = d.Cap;
    slot->Amount = std::max(0, d.Amount);
    if (d.Cap > 0) slot->Amount = std::min(slot->Amount, d.Cap);
    slot->IsPremium = d.IsPremium;
    return slot;
}

} // namespace persistence

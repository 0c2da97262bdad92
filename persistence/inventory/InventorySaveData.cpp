/*
 * Hands out item states by key, creating them from the item's defaults on first request, and
 * brings stored amounts back into range. The pointer returned is the map's own state, so a
 * caller's change goes straight into the record.
 */
#include "persistence/inventory/InventorySaveData.h"

#include <algorithm>

namespace persistence {

std::shared_ptr<InventoryItemState> InventorySaveData::Get(const InventoryItemSO& item) {
    if (item.key.empty()) return nullptr;
    auto& slot = Items[item.key];
    // A key that is present without a state is filled in below like a new one.
    if (slot) return slot;
    const auto& d = item.GetDefaults();
    slot = std::make_shared<InventoryItemState>(item.key);
    slot->Cap = d.Cap;
    slot->Amount = std::max(0, d.Amount);
    if (d.Cap > 0) slot->Amount = std::min(slot->Amount, d.Cap);
    slot->IsPremium = d.IsPremium;
    return slot;
}

void InventorySaveData::ClampToRange(std::vector<std::string>& clamped) {
    for (auto it = Items.begin(); it != Items.end();) {
        if (!it->second) {
            clamped.push_back("Items." + it->first + ": no state, dropped");
            // erase returns the next entry, so the loop must not advance again here.
            it = Items.erase(it);
            continue;
        }
        InventoryItemState& state = *it->second;
        const std::int32_t before = state.Amount;
        state.Amount = std::max(0, state.Amount);
        if (state.Cap > 0) state.Amount = std::min(state.Amount, state.Cap);
        if (state.Amount != before)
            clamped.push_back("Items." + it->first + ".Amount " + std::to_string(before) + " clamped to " +
                              std::to_string(state.Amount));
        ++it;
    }
}

} // namespace persistence

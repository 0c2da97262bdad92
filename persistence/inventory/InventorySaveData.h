// The repository record "InventoryData": the state of every item, by item key.
#pragma once

#include "persistence/inventory/InventoryItemState.h"
#include "persistence/items/InventoryItemSO.h"
#include "persistence/repository/ISaveable.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace persistence {

class InventorySaveData : public SaveableRecord<InventorySaveData> {
public:
    static constexpr const char* k_Name = "InventoryData";

    std::map<std::string, std::shared_ptr<InventoryItemState>> Items;

    std::string GetLocalFileName() const override { return k_Name; }

    // The item's state, created from the item's defaults when absent; null for an item without key.
    std::shared_ptr<InventoryItemState> Get(const InventoryItemSO& item);
    void SetAmount(const InventoryItemSO& item, std::int32_t value) {
        With(item, [&](auto& s) { s.Amount = value; });
    }
    void SetCap(const InventoryItemSO& item, std::int32_t value) {
        With(item, [&](auto& s) { s.Cap = value; });
    }
    void SetIsPremium(const InventoryItemSO& item, bool value) {
        With(item, [&](auto& s) { s.IsPremium = value; });
    }
    void SetUnlimitedTill(const InventoryItemSO& item, platform::DateTime value) {
        With(item, [&](auto& s) { s.UnlimitedTill = value; });
    }
    void SetLastTimeRegenerated(const InventoryItemSO& item, platform::DateTime value) {
        With(item, [&](auto& s) { s.LastTimeRegenerated = value; });
    }
    void Delete(const InventoryItemSO& item) { Items.erase(item.key); }

    template <class V> void Fields(V& v) { v("Items", Items); }
    // Amounts below 0 or above their item's cap; entries without a state are dropped.
    void ClampToRange(std::vector<std::string>& clamped) override;

private:
    template <typename F> void With(const InventoryItemSO& item, F f) {
        if (auto state = Get(item)) f(*state);
    }
};

} // namespace persistence

// The configuration of one inventory item (the coin, the life, each booster): its key, analytics name, default
// state and regeneration. Items are the same item when their keys are equal ignoring case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace persistence {

// Ordinal comparison ignoring (ASCII) case, the identity of item keys.
bool KeysEqualIgnoringCase(std::string_view a, std::string_view b);
std::size_t KeyHashIgnoringCase(std::string_view key);

class InventoryItemSO {
public:
    struct Defaults {
        std::int32_t Amount = 0;
        std::int32_t Cap = -1; // 0 or less: no bound
        bool IsPremium = false;
        void SetAmount(std::int32_t v) { Amount = v; }
        void SetCap(std::int32_t v) { Cap = v; }
        void SetIsPremium(bool v) { IsPremium = v; }
        template <class V> void Fields(V& v) {
            v("Amount", Amount);
            v("Cap", Cap);
            v("IsPremium", IsPremium);
        }
    };
    struct Regeneration {
        bool IsEnabled = false;
        std::int32_t Timer = -1; // seconds per regenerated unit
        void SetIsEnabled(bool v) { IsEnabled = v; }
        void SetTimer(std::int32_t v) { Timer = v; }
        template <class V> void Fields(V& v) {
            v("IsEnabled", IsEnabled);
            v("Timer", Timer);
        }
    };

    InventoryItemSO() = default;
    explicit InventoryItemSO(std::string itemKey) : key(std::move(itemKey)) {}
    virtual ~InventoryItemSO() = default;

    std::string key;
    std::string analyticsKey;
    Defaults defaults;
    Regeneration regen;

    const std::string& GetKey() const { return key; }
    Defaults& GetDefaults() { return defaults; }
    const Defaults& GetDefaults() const { return defaults; }
    Regeneration& GetRegen() { return regen; }
    const Regeneration& GetRegen() const { return regen; }
    const std::string& GetAnalyticsKey() const { return analyticsKey.empty() ? key : analyticsKey; }

    virtual bool Equals(const InventoryItemSO* other) const { return other && KeysEqualIgnoringCase(key, other->key); }
    virtual std::size_t GetHashCode() const { return key.empty() ? 0 : KeyHashIgnoringCase(key); }

    template <class V> void Fields(V& v) {
        v("key", key);
        v("analyticsKey", analyticsKey);
        v("defaults", defaults);
        v("regen", regen);
    }
};

// Booster items: nothing added to the base.
class InventoryItemBoosterSO : public InventoryItemSO {
public:
    using InventoryItemSO::InventoryItemSO;
};

// The item identity: the same object (two absent items included), else equal keys; an absent item differs from
// any present one.
inline bool SameItem(const InventoryItemSO* a, const InventoryItemSO* b) {
    if (a == b) return true;
    if (!a || !b) return false;
    return KeysEqualIgnoringCase(a->key, b->key);
}
inline bool SameItem(const std::shared_ptr<InventoryItemSO>& a, const std::shared_ptr<InventoryItemSO>& b) {
    return SameItem(a.get(), b.get());
}

} // namespace persistence

// Restores of non-consumable store products: a free transaction granting the items a product unlocks, and the
// check whether the player already owns any of them.
#pragma once

#include "liveops/features/Reward.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace liveops {

class NonConsumablesHelper {
public:
    using HasItemFunc = std::function<bool(const std::string&, std::int32_t)>;

    // Restores, in order, the products asked for before.
    static void Initialize(HasItemFunc hasItemFunc);
    static bool TryRestore(const std::string& sku);
    static bool HasItemPurchased(const std::optional<std::vector<ItemToQuantity>>& lines);
    static bool IsItemNonConsumable(const std::optional<Item>& item);
    static bool IsInitialized() { return _isInitialized; }
    static void Reset();

private:
    static inline bool _isInitialized = false;
    static inline std::vector<std::string> _pendingSKURestoration;
    static inline HasItemFunc _hasItemFunc;
};

} // namespace liveops

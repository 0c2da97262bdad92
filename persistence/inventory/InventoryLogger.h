// One-line descriptions of inventory changes, for the reward log.
#pragma once

#include "persistence/inventory/InventoryTypes.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace persistence {

class InventoryLogger {
public:
    static void Init() {}
    // "[coins] Modify: Balance 100 → 150 (value: +50). Placement: level_win (Free)"
    static std::string DescribeChange(const TransactionReceipt& receipt);
    static void LogInventoryChanged(const TransactionReceipt& receipt);
    // "—" for the minimum, "∞" for the maximum, else UTC as "yyyy-MM-dd HH:mm:ss'Z'".
    static std::string FormatDate(platform::DateTime dt);

    template <typename T> static void AddDiff(std::vector<std::string>& parts, const std::string& label,
                                              const T& oldVal, const T& newVal, std::optional<std::int32_t> value,
                                              const std::function<std::string(const T&)>& formatter) {
        if (oldVal == newVal) return;
        std::string entry = label + " " + formatter(oldVal) + " \u2192 " + formatter(newVal);
        if (value) entry += " (value: " + std::string(*value > 0 ? "+" : "") + std::to_string(*value) + ")";
        parts.push_back(std::move(entry));
    }
};

} // namespace persistence

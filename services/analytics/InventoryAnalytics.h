// Every applied inventory change becomes one item-transaction event of the publisher SDK (system changes, caps,
// premium flags and changes of 0 excepted). Attached once for the whole process.
#pragma once

#include "persistence/inventory/InventoryTypes.h"
#include "platform/sdk/TolmicBrask.h"

#include <memory>
#include <optional>

namespace persistence {
class InventoryItemCollection;
}

namespace services {

class InventoryAnalytics {
public:
    static constexpr const char* InfinityLives = "infinity_lives";

    // Attaches to the inventory events once (the start-up hook calls it before the first scene).
    static void OnRuntimeInit();
    static void Reset(); // tests: detaches and forgets the item collection

    static void OnInventoryChanged(const persistence::TransactionReceipt& receipt);
    // The record sent for `receipt`, or none when the change is not reported.
    static std::optional<platform::sdk::ItemTransactionParameters>
    BuildParameters(const persistence::TransactionReceipt& receipt);
    static platform::sdk::CurrencyUsed CurrencyOf(persistence::TransactionSource source);

private:
    static std::shared_ptr<persistence::InventoryItemCollection> ItemCollection();
    static inline std::shared_ptr<persistence::InventoryItemCollection> itemCollection_;
    static inline platform::EventToken token_ = 0;
    static inline bool attached_ = false;
};

} // namespace services

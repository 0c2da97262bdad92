// Raised after every applied inventory change, inside the change and before the record is saved.
#pragma once

#include "persistence/inventory/InventoryTypes.h"
#include "platform/core/Event.h"

namespace persistence {

class InventoryEvents {
public:
    static inline platform::Event<const TransactionReceipt&> OnInventoryChanged;
    static void Reset() { OnInventoryChanged.Clear(); }
};

} // namespace persistence

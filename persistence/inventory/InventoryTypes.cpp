/*
 * Gives fixed text names to the adjustment and source enums. The results are string literals, so
 * callers never free them.
 */
#include "persistence/inventory/InventoryTypes.h"

namespace persistence {

const char* ToString(InventoryAdjustment adjustment) {
    return adjustment == InventoryAdjustment::Overwrite ? "Overwrite" : "Modify";
}

const char* ToString(TransactionSource source) {
    switch (source) {
    case TransactionSource::Free:
        return "Free";
    case TransactionSource::VirtualCurrency:
        return "VirtualCurrency";
    case TransactionSource::IAP:
        return "IAP";
    case TransactionSource::RewardedVideo:
        return "RewardedVideo";
    case TransactionSource::Consumption:
        return "Consumption";
    case TransactionSource::System:
        return "System";
    }
    // Reached only by a value outside the named enumerators, for example one cast from an integer.
    return "Unknown";
}

} // namespace persistence

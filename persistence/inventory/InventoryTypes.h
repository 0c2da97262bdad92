// The vocabulary of inventory changes: which field, how, why, and the request and receipt of one change.
#pragma once

#include "persistence/inventory/InventoryItemState.h"
#include "persistence/items/InventoryItemSO.h"
#include "platform/json/Json.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace persistence {

enum class InventoryField : std::int32_t { Amount = 0, Cap = 1, IsPremium = 2, UnlimitedTill = 3 };
enum class InventoryAdjustment : std::int32_t { Modify = 0, Overwrite = 1 };
enum class TransactionSource : std::int32_t {
    Free = 0,
    VirtualCurrency = 1,
    IAP = 2,
    RewardedVideo = 3,
    Consumption = 4,
    System = 5
};

const char* ToString(InventoryAdjustment adjustment);
const char* ToString(TransactionSource source);

using EventContextMap = std::map<std::string, platform::json::Json>;

// Why and how an item changes; analytics take the event context over.
struct TransactionCost {
    TransactionSource Source = TransactionSource::Free;
    std::string Placement;
    double UnitCost = 0;
    std::string ProductId;
    std::optional<EventContextMap> EventContext;

    static TransactionCost Free(std::string placement, std::optional<EventContextMap> context = std::nullopt) {
        return {TransactionSource::Free, std::move(placement), 0, {}, std::move(context)};
    }
    static TransactionCost Coins(std::string placement, double unitCost,
                                 std::optional<EventContextMap> context = std::nullopt) {
        return {TransactionSource::VirtualCurrency, std::move(placement), unitCost, {}, std::move(context)};
    }
    static TransactionCost IAP(std::string placement, std::string productId,
                               std::optional<EventContextMap> context = std::nullopt) {
        return {TransactionSource::IAP, std::move(placement), 0, std::move(productId), std::move(context)};
    }
    static TransactionCost RV(std::string placement, std::optional<EventContextMap> context = std::nullopt) {
        return {TransactionSource::RewardedVideo, std::move(placement), 0, {}, std::move(context)};
    }
    static TransactionCost Usage(std::string placement, std::optional<EventContextMap> context = std::nullopt) {
        return {TransactionSource::Consumption, std::move(placement), 0, {}, std::move(context)};
    }
    static TransactionCost Debug() { return {TransactionSource::System, "debug", 0, {}, std::nullopt}; }
};

struct TransactionRequest {
    std::shared_ptr<InventoryItemSO> Item;
    InventoryField Field = InventoryField::Amount;
    InventoryAdjustment Adjustment = InventoryAdjustment::Modify;
    std::int32_t Amount = 0;
    TransactionCost Cost;
    std::optional<platform::DateTime> LastTimeRegenerated;
    bool Save = true; // save the record and flush the settings store after the change
};

// One applied change. `NewState` is the live state held in the record, so later changes show through it;
// `OldState` is a copy taken before the change. `Amount` is the request's amount, not the difference.
struct TransactionReceipt {
    std::shared_ptr<InventoryItemSO> Item;
    InventoryField Field = InventoryField::Amount;
    InventoryAdjustment AdjustType = InventoryAdjustment::Modify;
    InventoryItemState OldState;
    std::shared_ptr<InventoryItemState> NewState;
    std::int32_t Amount = 0;
    TransactionCost Cost;

    bool WasSuccessful() const { return true; }
};

} // namespace persistence

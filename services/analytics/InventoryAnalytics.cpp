/*
 * Inventory receipts are turned into the SDK's item transactions here. OnRuntimeInit subscribes
 * once to the inventory event, and each receipt then goes through BuildParameters, which returns
 * either a filled parameter set or nothing when the change is not to be reported. The item
 * collection needed to recognise coins, lives and boosters is fetched on first use and cached
 * until Reset, which also ends the subscription.
 */
#include "services/analytics/InventoryAnalytics.h"

#include "foundation/kinds/BoostersMapping.h"
#include "foundation/locator/ServiceLocator.h"
#include "foundation/logging/LoggerUtils.h"
#include "persistence/inventory/InventoryEvents.h"
#include "persistence/items/InventoryItemCollection.h"
#include "persistence/settings/Progression.h"
#include "platform/text/Clock.h"

#include <cmath>
#include <cstdlib>

namespace services {

using persistence::InventoryField;
using persistence::TransactionSource;
using platform::sdk::CurrencyUsed;

namespace {

// Scalars keep their kind, with integers read as int and fractions as float. Anything else is sent
// as its JSON text, so the array [1,2] becomes the string "[1,2]".
platform::sdk::ContextValue ToContextValue(const platform::json::Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number_integer()) return value.get<int>();
    if (value.is_number_float()) return value.get<float>();
    if (value.is_string()) return value.get<std::string>();
    return value.dump();
}

// Halves move away from zero: 1.5 gives 2 and 2.5 gives 3.
int RoundHalfAway(double value) {
    return static_cast<int>(std::lround(value));
}

} // namespace

// Reached both from the runtime initializer and from AnalyticsManager::Create; the flag keeps it
// to one subscription, so a transaction is not sent twice.
void InventoryAnalytics::OnRuntimeInit() {
    if (attached_) return;
    attached_ = true;
    token_ = persistence::InventoryEvents::OnInventoryChanged.Subscribe(&InventoryAnalytics::OnInventoryChanged);
}

// Clearing the cached collection makes the next receipt ask the service locator again.
void InventoryAnalytics::Reset() {
    if (attached_) persistence::InventoryEvents::OnInventoryChanged.Unsubscribe(token_);
    attached_ = false;
    token_ = 0;
    itemCollection_.reset();
}

// While the cache is empty each call asks the locator again, so receipts that come before the
// collection is registered do not block later ones.
std::shared_ptr<persistence::InventoryItemCollection> InventoryAnalytics::ItemCollection() {
    if (!itemCollection_) Kettlevane::Essentials::ServiceLocator::TryGet(itemCollection_);
    return itemCollection_;
}

CurrencyUsed InventoryAnalytics::CurrencyOf(TransactionSource source) {
    switch (source) {
    case TransactionSource::Free:
        return CurrencyUsed::free;
    case TransactionSource::VirtualCurrency:
        return CurrencyUsed::coins;
    case TransactionSource::IAP:
        return CurrencyUsed::iap;
    case TransactionSource::RewardedVideo:
        return CurrencyUsed::rv;
    case TransactionSource::Consumption:
        return CurrencyUsed::booster;
    default:
        return CurrencyUsed::untracked;
    }
}

std::optional<platform::sdk::ItemTransactionParameters>
InventoryAnalytics::BuildParameters(const persistence::TransactionReceipt& receipt) {
    const auto& cost = receipt.Cost;
    // These changes are dropped before the item is tested, so a system change without an item logs
    // no error.
    if (cost.Source == TransactionSource::System || receipt.Field == InventoryField::Cap ||
        receipt.Field == InventoryField::IsPremium || receipt.Amount == 0)
        return std::nullopt;
    if (!receipt.Item) {
        Kettlevane::Essentials::LoggerUtils::LogError("InventoryAnalytics::OnInventoryChanged: receipt.Item is null");
        return std::nullopt;
    }
    const auto items = ItemCollection();
    // Coins and lives are recognised by being the very same object as in the collection, boosters
    // by key. Without a collection all three flags are false and the item is sent as a plain
    // consumable.
    const bool isCoin = items && items->GetCoin() && items->GetCoin().get() == receipt.Item.get();
    const bool isLife = items && items->GetLife() && items->GetLife().get() == receipt.Item.get();
    const bool isBooster = items && items->GetBooster(receipt.Item->GetKey()) != nullptr;

    platform::sdk::ItemTransactionParameters p;
    p.itemName = receipt.Item->GetAnalyticsKey();
    p.itemType = isCoin ? platform::sdk::ItemType::SoftCurrency : platform::sdk::ItemType::Consumable;
    // Units carry no sign; it moves to the direction below. An amount of -3 becomes 3 units going
    // out.
    p.units = std::abs(receipt.Amount);
    p.balance = receipt.NewState ? receipt.NewState->Amount : 0;
    // Unlimited time is counted in seconds and reported in minutes, replacing the name, units and
    // balance set above. An amount of 5400 gives 90 units, and 90 gives 2 because 1.5 is rounded
    // up.
    if (receipt.Field == InventoryField::UnlimitedTill) {
        p.itemName = InfinityLives;
        p.units = RoundHalfAway(std::abs(static_cast<double>(receipt.Amount)) / 60.0);
        double seconds = 0;
        if (receipt.NewState) seconds = (receipt.NewState->UnlimitedTill - platform::Clock::UtcNow()).TotalSeconds();
        // A period that has already ended would give negative seconds, so the balance is held at
        // 0.
        p.balance = RoundHalfAway(std::max(0.0, seconds) / 60.0);
    }
    p.direction =
        receipt.Amount < 0 ? platform::sdk::TransactionDirection::Out : platform::sdk::TransactionDirection::In;
    p.placement = cost.Placement;
    p.currencyUsed = CurrencyOf(cost.Source);
    // Consumption maps to booster in CurrencyOf, which does not fit a spent life, so lives are
    // reported as free.
    if (cost.Source == TransactionSource::Consumption && isLife) p.currencyUsed = CurrencyUsed::free;
    p.unitCost = cost.UnitCost;
    p.level = std::to_string(persistence::Progression::Load()->CurrentLevel + 1);
    if (!cost.ProductId.empty()) {
        p.placementId = cost.ProductId;
        // The currency is looked up for real-money purchases only, and stays unset when there is
        // no price information or its code is empty.
        if (cost.Source == TransactionSource::IAP)
            if (auto info = platform::sdk::TolmicBrask::GetLocalizedProductPriceInfo(cost.ProductId);
                info && !info->isoCurrencyCode.empty())
                p.iapLocalCurrency = info->isoCurrencyCode;
    }
    if (cost.EventContext)
        for (const auto& [key, value] : *cost.EventContext)
            p.eventContextProperties.Set(key, ToContextValue(value));
    if (isBooster)
        p.eventContextProperties.Set("booster_name", Dravelin::Common::BoostersMapping::GetBoosterNamesJoined());
    return p;
}

// Receipts that BuildParameters turns down end here without a call to the SDK.
void InventoryAnalytics::OnInventoryChanged(const persistence::TransactionReceipt& receipt) {
    if (auto parameters = BuildParameters(receipt)) platform::sdk::TolmicBrask::OnItemTransaction(*parameters);
}

} // namespace services

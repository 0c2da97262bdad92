/*
 * Keeps process-wide state for restoring store products. TryRestore looks up the item names of a
 * SKU, builds a free receipt with one line for each name, and hands the transaction to
 * TransactionRegistry. Until Initialize supplies the ownership check, SKUs only collect in a
 * pending list, which Initialize then replays.
 */
#include "liveops/transactions/NonConsumablesHelper.h"

#include "liveops/transactions/ItemCatalog.h"
#include "liveops/transactions/TransactionRegistry.h"
#include "platform/crypto/Guid.h"
#include "platform/log/Log.h"

namespace liveops {

void NonConsumablesHelper::Initialize(HasItemFunc hasItemFunc) {
    if (!hasItemFunc) return;
    _hasItemFunc = std::move(hasItemFunc);
    // Must be set before the replay, or TryRestore would put each SKU back on the pending list.
    _isInitialized = true;
    // The loop walks a local list, since TryRestore can append to the member.
    auto pending = std::move(_pendingSKURestoration);
    _pendingSKURestoration.clear();
    for (const auto& sku : pending)
        TryRestore(sku);
}

bool NonConsumablesHelper::TryRestore(const std::string& sku) {
    if (!_isInitialized) {
        _pendingSKURestoration.push_back(sku);
        platform::Log::Warning("NonConsumablesHelper is not initialized yet. SKU will be restored later.");
        // False covers both "postponed" and "failed"; a postponed SKU's result is not reported to
        // this caller.
        return false;
    }
    if (sku.empty()) {
        platform::Log::Error("SKU is null or empty and can't, therefore, be restored.");
        return false;
    }
    auto catalog = ItemCatalog::Instance();
    auto names = catalog ? catalog->GetNonConsumableItemNamesBySku(sku) : std::nullopt;
    if (!names || names->empty()) {
        platform::Log::Warning("No items found for SKU: " + sku);
        return false;
    }
    auto receipt = std::make_shared<TransactionReceipt>();
    receipt->purchaseId = "restore_" + sku;
    receipt->price = std::make_shared<FreePrice>();
    receipt->uuid = platform::NewGuid();
    receipt->rewards.emplace();
    // A name the catalogue cannot resolve leaves its line without an item. The transaction looks
    // it up once more before granting, and a line still unresolved fails the whole restore.
    for (const auto& name : *names)
        receipt->rewards->push_back(ItemToQuantity{{}, 1, catalog->GetItemByName(name)});
    platform::Log::Info("Restoring non consumable items: " + receipt->ToString());
    auto transaction = std::make_shared<Transaction>(receipt);
    TransactionRegistry::Restore(transaction);
    // Read straight after Restore, so only a grant completed within that call counts as success.
    return transaction->IsSuccess();
}

bool NonConsumablesHelper::HasItemPurchased(const std::optional<std::vector<ItemToQuantity>>& lines) {
    if (!_isInitialized) {
        platform::Log::Warning("NonConsumablesHelper is not initialized yet. Cannot check if item is purchased.");
        return false;
    }
    if (!lines) return false;
    // One owned item is enough; lines without an item are skipped.
    for (const auto& line : *lines)
        if (line.item && _hasItemFunc(line.item->name, 1)) return true;
    return false;
}

bool NonConsumablesHelper::IsItemNonConsumable(const std::optional<Item>& item) {
    auto catalog = ItemCatalog::Instance();
    // With no catalogue installed, or one already destroyed, the answer is false.
    return catalog && catalog->IsItemNonConsumable(item);
}

void NonConsumablesHelper::Reset() {
    _isInitialized = false;
    _pendingSKURestoration.clear();
    _hasItemFunc = {};
}

} // namespace liveops

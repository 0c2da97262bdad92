/*
 * Turns the live-operations client's reward lines into inventory changes. Load builds the mapping
 * rows from the asset, and later steps find their row through TryGetMapping by item name.
 * GrantRewards first runs Plan over the lines, which changes nothing, then Grant over the finished
 * plan with one shared cost, so an unusable line stops the work before the first change.
 * TryFallbackReward takes a separate path for old store products: it searches its own table and
 * writes to the inventory without the mapper.
 */
#include "offers/integration/Rewards.h"

#include "foundation/logging/LoggerUtils.h"
#include "liveops/client/DadoriRora.h"
#include "liveops/shop/GameShop.h"
#include "liveops/transactions/Transaction.h"
#include "offers/integration/PurchaseContexts.h"
#include "persistence/assets/AssetFile.h"
#include "persistence/inventory/InventoryServiceExtensions.h"
#include "platform/assets/Assets.h"
#include "platform/sdk/TolmicBrask.h"

#include <stdexcept>

namespace offers {

using Kettlevane::Essentials::LoggerUtils;
using persistence::InventoryField;
using persistence::RewardType;
using persistence::TransactionCost;

// Nothing is thrown here: the exception object just carries the text, so callers go on and must
// return their own failure value.
void ReportIntegrationError(const std::string& message) {
    LoggerUtils::LogError(message);
    platform::sdk::TolmicBrask::LogException(std::runtime_error(message));
}

namespace {

// Crash reporting without the error log; callers that want a log line write it themselves, as a
// warning or an error.
void Report(const std::string& message) {
    platform::sdk::TolmicBrask::LogException(std::runtime_error(message));
}

// One row as the designer writes it: the reward type, the item's key and the field by their names.
struct MappingRow {
    // Kept as text so that Load can report an unknown name together with its row. The default
    // "Amount" is one of the names FieldByName knows.
    std::string ItemName, RewardType, InventoryItem, Field = "Amount";
    std::int32_t Multiplier = 1;
    bool IsNoAds = false, IsPlayOn = false;
    template <class V> void Fields(V& v) {
        v("ItemName", ItemName);
        v("RewardType", RewardType);
        v("InventoryItem", InventoryItem);
        v("Field", Field);
        v("Multiplier", Multiplier);
        v("IsNoAds", IsNoAds);
        v("IsPlayOn", IsPlayOn);
    }
};
struct MapperAsset {
    std::vector<MappingRow> mappings;
    template <class V> void Fields(V& v) { v("mappings", mappings); }
};

// Compares printed names from 0 upwards, so the text must match ToString exactly. It relies on
// contiguous values with FreePlayOn last: a type added after it is not found until the loop bound
// moves.
std::optional<RewardType> RewardTypeByName(const std::string& name) {
    for (int i = 0; i <= static_cast<int>(RewardType::FreePlayOn); ++i)
        if (name == persistence::ToString(static_cast<RewardType>(i))) return static_cast<RewardType>(i);
    return std::nullopt;
}

// Exact match; a new InventoryField must be added to this table before a row can name it.
std::optional<InventoryField> FieldByName(const std::string& name) {
    static const std::pair<const char*, InventoryField> names[] = {{"Amount", InventoryField::Amount},
                                                                   {"Cap", InventoryField::Cap},
                                                                   {"IsPremium", InventoryField::IsPremium},
                                                                   {"UnlimitedTill", InventoryField::UnlimitedTill}};
    for (const auto& [text, field] : names)
        if (name == text) return field;
    return std::nullopt;
}

// Coin and life are compared first, as they have getters of their own; any other key goes to
// GetBooster. Load treats a null result as an unknown item.
std::shared_ptr<persistence::InventoryItemSO> ItemByKey(const persistence::InventoryItemCollection& items,
                                                        const std::string& key) {
    for (const auto& item : {items.GetCoin(), items.GetLife()})
        if (item && item->GetKey() == key) return item;
    return items.GetBooster(key);
}

} // namespace

std::shared_ptr<DadoriRoraRewardMapper>
DadoriRoraRewardMapper::Load(const persistence::InventoryItemCollection& items) {
    auto mapper = std::make_shared<DadoriRoraRewardMapper>();
    MapperAsset asset;
    // An asset that cannot be loaded gives an empty mapper, not null; TryGetMapping then returns
    // null for every name.
    if (!persistence::LoadAsset(AssetPath, asset)) return mapper;
    for (const MappingRow& row : asset.mappings) {
        DadoriRoraRewardMapping mapping;
        mapping.ItemName = row.ItemName;
        mapping.Multiplier = row.Multiplier;
        mapping.IsNoAds = row.IsNoAds;
        mapping.IsPlayOn = row.IsPlayOn;
        auto type = RewardTypeByName(row.RewardType);
        auto field = FieldByName(row.Field);
        if (!type || !field) {
            ReportIntegrationError("[DadoriRoraIntegration] Mapping row '" + row.ItemName +
                                   "' has an unknown reward type or field");
            // The dropped row leaves its item name unmapped, unless another row has the same name,
            // and Plan refuses lines with an unmapped name.
            continue;
        }
        mapping.RewardType = *type;
        mapping.Field = *field;
        // An empty key is no error, since no-ads and play-on rows need no item. A row with an
        // unknown key is reported but kept with a null InventoryItem, which Plan refuses for
        // ordinary rows.
        if (!row.InventoryItem.empty()) {
            mapping.InventoryItem = ItemByKey(items, row.InventoryItem);
            if (!mapping.InventoryItem)
                ReportIntegrationError("[DadoriRoraIntegration] Mapping row '" + row.ItemName +
                                       "' names the unknown inventory item '" + row.InventoryItem + "'");
        }
        mapper->mappings.push_back(std::move(mapping));
    }
    return mapper;
}

// The index is built on the first call and holds pointers into `mappings`. Adding or removing rows
// afterwards needs a Rebuild, and pointers handed out earlier must not be used past such a change.
const DadoriRoraRewardMapping* DadoriRoraRewardMapper::TryGetMapping(const std::string& itemName) {
    if (!lookup_) {
        lookup_.emplace();
        for (const auto& row : mappings) {
            if (row.ItemName.empty()) continue;
            // emplace leaves an existing key alone, which lets the first row win: of two rows with
            // the same name and multipliers 1 and 5, the lookup gives the one with 1.
            if (!lookup_->emplace(row.ItemName, &row).second)
                LoggerUtils::LogWarning("[DadoriRoraIntegration] Duplicate TL item name: " + row.ItemName);
        }
    }
    auto found = lookup_->find(itemName);
    return found == lookup_->end() ? nullptr : found->second;
}

std::optional<liveops::Item> ResolveItem(const liveops::ItemToQuantity& line) {
    if (line.item) return line.item;
    if (auto client = liveops::DadoriRora::GetFeatureClient()) return client->GetItemById(line.itemId);
    return std::nullopt;
}

// Unlike Plan, this reports nothing: an unresolved or unmapped line just has no display reward.
std::optional<persistence::RewardMinimal>
DadoriRoraRewardMapper::TryResolveRewardMinimal(const liveops::ItemToQuantity& line, bool skipNoAds) {
    auto item = ResolveItem(line);
    if (!item) return std::nullopt;
    const DadoriRoraRewardMapping* mapping = TryGetMapping(item->name);
    if (!mapping || (skipNoAds && mapping->IsNoAds)) return std::nullopt;
    return persistence::RewardMinimal{mapping->RewardType, line.quantity};
}

bool DadoriRoraRewardMapper::IsNoAdsOnlyReward(const liveops::Reward* reward) {
    // Without the empty check the loop would find no counterexample and an empty reward would
    // count as no-ads only. An unresolved or unmapped line also gives false.
    if (!reward || reward->items.empty()) return false;
    for (const auto& line : reward->items) {
        auto item = ResolveItem(line);
        const DadoriRoraRewardMapping* mapping = item ? TryGetMapping(item->name) : nullptr;
        if (!mapping || !mapping->IsNoAds) return false;
    }
    return true;
}

// Same rule for the shop's reward, whose items carry their names, so ResolveItem is not needed.
bool DadoriRoraRewardMapper::IsNoAdsOnlyReward(const liveops::shop::Reward* reward) {
    if (!reward || reward->items.empty()) return false;
    for (const auto& item : reward->items) {
        const DadoriRoraRewardMapping* mapping = TryGetMapping(item.name);
        if (!mapping || !mapping->IsNoAds) return false;
    }
    return true;
}

// A placement already set wins; otherwise the receipt's price type decides. A null transaction, a
// missing receipt or another price type ends at "dadorirora", since dynamic_cast of a null pointer
// gives null.
std::string DadoriRoraRewardGranter::GetPlacement(const liveops::Transaction* transaction) {
    if (auto placement = TLPlacementContext::Get(); !placement.empty()) return placement;
    const liveops::IPrice* price =
        transaction && transaction->Receipt() ? transaction->Receipt()->price.get() : nullptr;
    if (dynamic_cast<const liveops::RealCurrencyPrice*>(price)) return "iap_purchase";
    if (dynamic_cast<const liveops::RewardedVideoPrice*>(price)) return "rewarded_video";
    return "dadorirora";
}

// Checks what Grant relies on: a valid item, a mapping row and, for inventory rows, an initialized
// service with a state for the item. Each refusal is reported here, so GrantRewards just returns
// false.
std::optional<DadoriRoraRewardGranter::PlannedLine> DadoriRoraRewardGranter::Plan(const liveops::ItemToQuantity& line) {
    auto item = ResolveItem(line);
    if (!item || !item->IsValid()) {
        ReportIntegrationError("[DadoriRoraIntegration] Invalid TL item: " + line.itemId);
        return std::nullopt;
    }
    const DadoriRoraRewardMapping* mapping = mapper_ ? mapper_->TryGetMapping(item->name) : nullptr;
    if (!mapping) {
        ReportIntegrationError("[DadoriRoraIntegration] No mapping for TL item: " + item->name);
        return std::nullopt;
    }
    // The amount is in inventory units: quantity 2 with multiplier 60 gives 120, while
    // TryResolveRewardMinimal gives 2.
    PlannedLine planned{mapping, item->name, line.quantity * mapping->Multiplier};
    // These rows leave before the inventory checks, because Grant does not touch the inventory for
    // them.
    if (mapping->IsNoAds || mapping->IsPlayOn) return planned;
    if (!mapping->InventoryItem) {
        ReportIntegrationError("[DadoriRoraIntegration] Mapping for '" + item->name +
                               "' has no InventoryItem assigned");
        return std::nullopt;
    }
    if (!inventory_ || !inventory_->IsInitialized() || !inventory_->GetState(mapping->InventoryItem)) {
        ReportIntegrationError("[DadoriRoraIntegration] Failed to adjust inventory for '" + item->name + "'");
        return std::nullopt;
    }
    return planned;
}

// Expects a line made by Plan: the mapping pointer is used unchecked, and `mappings` must not
// change between the two calls.
bool DadoriRoraRewardGranter::Grant(const PlannedLine& line, const TransactionCost& cost) {
    if (line.mapping->IsNoAds) {
        platform::sdk::TolmicBrask::EnablePremium();
        return true;
    }
    // Counts as success without an inventory change, so a play-on line does not turn the result of
    // GrantRewards to false.
    if (line.mapping->IsPlayOn) return true;
    persistence::TransactionRequest request;
    request.Item = line.mapping->InventoryItem;
    request.Field = line.mapping->Field;
    request.Adjustment = persistence::InventoryAdjustment::Modify;
    request.Amount = line.amount;
    request.Cost = cost;
    request.Save = true;
    if (inventory_->AdjustState(request)) return true;
    ReportIntegrationError("[DadoriRoraIntegration] Failed to adjust inventory for '" + line.itemName + "'");
    return false;
}

bool DadoriRoraRewardGranter::GrantRewards(liveops::Transaction* transaction) {
    if (!transaction) return false;
    const auto* rewards = transaction->Rewards();
    if (!rewards || !*rewards || (*rewards)->empty()) return true;
    const std::string placement = GetPlacement(transaction);

    // Check every line first, so a purchase is granted whole or not at all (a redelivered purchase then grants
    // nothing twice).
    std::vector<PlannedLine> plan;
    for (const auto& line : **rewards) {
        auto planned = Plan(line);
        if (!planned) return false;
        plan.push_back(*planned);
    }

    const liveops::IPrice* price = transaction->Receipt() ? transaction->Receipt()->price.get() : nullptr;
    // Free stays for a missing receipt, for other price types and for a real-money price with an
    // empty product id.
    TransactionCost cost = TransactionCost::Free(placement);
    if (auto* real = dynamic_cast<const liveops::RealCurrencyPrice*>(price); real && !real->productId.empty())
        cost = TransactionCost::IAP(placement, real->productId);
    else if (dynamic_cast<const liveops::RewardedVideoPrice*>(price))
        cost = TransactionCost::RV(placement);

    bool granted = true;
    // Grant stands left of && so that it runs for every line: with results true, false, true, all
    // three are tried and the outcome is false. Swapped, the third would be skipped.
    for (const PlannedLine& line : plan)
        granted = Grant(line, cost) && granted;
    return granted;
}

// A table that exists but fails to load gives the same empty result as a missing one.
std::optional<LegacyIAPCollection> LegacyIAPCollection::Load() {
    if (!platform::Assets::Exists(AssetPath)) return std::nullopt;
    LegacyIAPCollection collection;
    if (!persistence::LoadAsset(AssetPath, collection)) return std::nullopt;
    return collection;
}

// False stands for an empty id, an unknown product and a failed grant alike; the reported messages
// tell them apart.
bool PreDadoriRoraIAPFallbackRewardService::TryFallbackReward(const std::string& productId) {
    if (productId.empty()) {
        Report("IAP_FALLBACK: ProductId is null or empty");
        return false;
    }
    platform::sdk::TolmicBrask::LogCrashReportingMessage("IAP_FALLBACK: Starting fallback for " + productId);
    const IAPDataSO* product = nullptr;
    // The first entry with the id wins; `product` points into products_, which stays unchanged
    // during the call.
    for (const auto& entry : products_)
        if (!entry.ProductId.empty() && entry.ProductId == productId) {
            product = &entry;
            break;
        }
    if (!product) {
        LoggerUtils::LogWarning("[DadoriRoraIntegration] Fallback: No legacy product found for '" + productId +
                                "', finalizing as unknown");
        Report("IAP_FALLBACK: Unknown SKU '" + productId + "' - no legacy product mapping");
        return false;
    }
    if (GrantLegacyRewards(*product, productId)) {
        platform::sdk::TolmicBrask::LogCrashReportingMessage("IAP_FALLBACK: Legacy rewards granted for " + productId);
        return true;
    }
    Report("IAP_FALLBACK: Failed to grant legacy rewards for " + productId);
    LoggerUtils::LogError("[DadoriRoraIntegration] Fallback: Failed to grant legacy rewards for '" + productId + "'");
    return false;
}

bool PreDadoriRoraIAPFallbackRewardService::GrantLegacyRewards(const IAPDataSO& product, const std::string& productId) {
    using persistence::InventoryServiceExtensions;
    try {
        const TransactionCost cost = TransactionCost::IAP("iap_purchase", productId);
        // Records that the product defines some reward. With no positive amount and no premium
        // flag it stays false, and the caller reports a failed grant.
        bool any = false;
        if (product.Reward > 0) {
            InventoryServiceExtensions::EarnCoins(product.Reward, cost, true);
            any = true;
        }
        // The inventory keys differ from the field names: BoosterRemoveBox is paid as "Magnet" and
        // BoosterClearDock as "Cannon".
        const std::pair<const char*, std::int32_t> boosters[] = {{"Shuffle", product.BoosterShuffle},
                                                                 {"Magnet", product.BoosterRemoveBox},
                                                                 {"Cannon", product.BoosterClearDock}};
        for (const auto& [key, amount] : boosters)
            if (amount > 0) {
                InventoryServiceExtensions::AdjustBooster(key, amount, cost, true);
                any = true;
            }
        // The table holds minutes and the adjustment is made in seconds: 30 becomes 1800.
        if (product.InfiniteLivesMinutes > 0) {
            InventoryServiceExtensions::AdjustLife(product.InfiniteLivesMinutes * 60, InventoryField::UnlimitedTill,
                                                   persistence::InventoryAdjustment::Modify, cost, std::nullopt, true);
            any = true;
        }
        if (product.EnablePremium) {
            platform::sdk::TolmicBrask::EnablePremium();
            any = true;
        }
        if (!any)
            LoggerUtils::LogWarning("[DadoriRoraIntegration] Fallback: Warning - legacy product '" + productId +
                                    "' has no rewards defined");
        return any;
    } catch (const std::exception& e) {
        LoggerUtils::LogError(
            std::string("[DadoriRoraIntegration] Fallback: Exception while granting legacy rewards: ") + e.what());
        // throw_with_nested attaches the exception being handled to the new one, and the inner
        // catch picks up the pair as an exception_ptr. The report thus carries the product id and
        // the original cause, and nothing leaves this function.
        try {
            std::throw_with_nested(std::runtime_error("IAP_FALLBACK: Exception granting legacy rewards for " +
                                                      productId + ": " + e.what()));
        } catch (...) {
            platform::sdk::TolmicBrask::LogException(std::current_exception());
        }
        return false;
    }
}

} // namespace offers

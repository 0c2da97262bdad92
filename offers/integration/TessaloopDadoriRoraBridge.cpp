/*
 * Connects the live-operations side to the game's inventory and to TolmicBrask: balance checks,
 * debits, store purchases, reward granting and feature validation. Item names go through the
 * mapper's rows, and no-ads rows are answered from the premium state instead of the inventory.
 * PurchaseIAP and CurrencyDebit read the shared placement, which must therefore be set before they
 * run.
 */
#include "offers/integration/TessaloopDadoriRoraBridge.h"

#include "foundation/locator/ServiceLocator.h"
#include "liveops/features/IFeature.h"
#include "offers/integration/PurchaseContexts.h"
#include "platform/sdk/TolmicBrask.h"

namespace offers {

using platform::sdk::TolmicBrask;

bool NoAdsVisibilityPolicy::ShouldHideNoAds() {
    if (TolmicBrask::IsPremium()) return true;
    // Looked up on first need and retried on later calls while it is still missing; until then
    // no-ads stays visible to players without premium.
    if (!strategy_) Kettlevane::Essentials::ServiceLocator::TryGet(strategy_);
    return strategy_ ? !strategy_->IsFSEnabledForCurrentSegment() : false;
}

bool TessaloopDadoriRoraBridge::HasItemQuantity(const std::string& item, std::int32_t amount) {
    const DadoriRoraRewardMapping* mapping = mapper_ ? mapper_->TryGetMapping(item) : nullptr;
    if (!mapping) return false;
    // Premium is owned or not, so `amount` plays no part here.
    if (mapping->IsNoAds) return TolmicBrask::IsPremium();
    if (mapping->IsPlayOn || !mapping->InventoryItem || !inventory_) return false;
    auto state = inventory_->GetState(mapping->InventoryItem);
    return state && state->Amount >= amount;
}

void TessaloopDadoriRoraBridge::CurrencyDebit(const std::string& currency, std::int32_t amount) {
    const DadoriRoraRewardMapping* mapping = mapper_ ? mapper_->TryGetMapping(currency) : nullptr;
    if (!mapping)
        return ReportIntegrationError("[DadoriRoraIntegration] CurrencyDebit: No mapping for '" + currency + "'");
    if (!mapping->InventoryItem)
        return ReportIntegrationError("[DadoriRoraIntegration] CurrencyDebit: No inventory item for '" + currency +
                                      "'");
    if (!inventory_) return;
    persistence::TransactionRequest request;
    request.Item = mapping->InventoryItem;
    request.Field = persistence::InventoryField::Amount;
    request.Adjustment = persistence::InventoryAdjustment::Modify;
    // The caller passes the sum to take as a positive number: 30 becomes a change of -30. The
    // row's multiplier is not applied.
    request.Amount = -amount;
    request.Cost =
        persistence::TransactionCost::Coins(TLPlacementContext::currentPlacement.value_or("dadorirora"), 1.0);
    request.Save = true;
    inventory_->AdjustState(request);
}

void TessaloopDadoriRoraBridge::PurchaseIAP(const std::string& productId) {
    platform::sdk::PurchaseBundle bundle(productId);
    bundle.Placement = TLPlacementContext::currentPlacement;
    // Consume drops the kept properties, so a second purchase without a new product click carries
    // none. The placement is just read and remains for the granter.
    bundle.CustomProperties = ShopAnalyticsContext::Consume();
    TolmicBrask::Purchase(bundle);
}

bool TessaloopDadoriRoraBridge::RewardingMethod(liveops::Transaction& transaction) {
    return granter_ && granter_->GrantRewards(&transaction);
}

// `isNoAds` is meaningful when the result is true; it is reset first so that a refused line never
// leaves an old value behind.
bool TessaloopDadoriRoraBridge::IsItemValid(const liveops::ItemToQuantity& line, const std::string& featureName,
                                            bool& isNoAds) {
    isNoAds = false;
    auto item = ResolveItem(line);
    if (!item || !item->IsValid()) {
        ReportIntegrationError("[DadoriRoraIntegration] ValidateFeature: unresolvable item '" + line.itemId + "' in '" +
                               featureName + "'");
        return false;
    }
    const DadoriRoraRewardMapping* mapping = mapper_ ? mapper_->TryGetMapping(item->name) : nullptr;
    if (!mapping) {
        ReportIntegrationError("[DadoriRoraIntegration] ValidateFeature: no mapping for item '" + item->name +
                               "' in '" + featureName + "'");
        return false;
    }
    if (mapping->IsNoAds) {
        isNoAds = true;
        return true;
    }
    if (mapping->IsPlayOn || mapping->InventoryItem) return true;
    ReportIntegrationError("[DadoriRoraIntegration] ValidateFeature: mapping for '" + item->name +
                           "' has no InventoryItem in '" + featureName + "'");
    return false;
}

// One invalid line rejects the whole feature, while a feature without items passes.
bool TessaloopDadoriRoraBridge::ValidateFeature(liveops::IFeature& feature) {
    const std::vector<liveops::ItemToQuantity> items = feature.GetAllFeatureItems();
    if (items.empty()) return true;
    bool hasOtherThanNoAds = false;
    for (const auto& line : items) {
        bool isNoAds = false;
        if (!IsItemValid(line, feature.name(), isNoAds)) return false;
        hasOtherThanNoAds = hasOtherThanNoAds || !isNoAds;
    }
    // A feature of no-ads lines alone is rejected while the policy hides no-ads. For a premium
    // player, no-ads plus coins stays valid, but no-ads by itself does not.
    return hasOtherThanNoAds || !(noAdsPolicy_ && noAdsPolicy_->ShouldHideNoAds());
}

} // namespace offers

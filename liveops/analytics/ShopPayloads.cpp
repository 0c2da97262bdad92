/*
 * Builds the parameter maps of shop events in layers: each derived payload asks its parent for a
 * map and adds its own keys. A request takes the finished map when it is constructed, so later
 * changes to the payload do not reach the event. Tracking then sends that map to the
 * TolmicAnalytics provider alone.
 */
#include "liveops/analytics/ShopPayloads.h"

#include "liveops/analytics/AnalyticsEvents.h"
#include "platform/sdk/TolmicBrask.h"

namespace liveops {

ShopPayload::ShopPayload(const shop::GameShop* shop) {
    // A null shop leaves both values empty, yet GetParameters still writes their keys.
    if (!shop) return;
    shopId_ = shop->id;
    shopName_ = shop->name;
}

platform::sdk::ContextMap ShopPayload::GetParameters() const {
    platform::sdk::ContextMap map;
    map.Set("shop_id", shopId_);
    map.Set("shop_name", shopName_);
    return map;
}

ShopSourcePayload::ShopSourcePayload(const shop::GameShop& shop)
    : ShopPayload(&shop), sourceId_(shop.sourceId), sourceName_(shop.sourceName) {}

ShopSourcePayload::ShopSourcePayload(std::string sourceId, std::string sourceName)
    : ShopPayload(nullptr), sourceId_(std::move(sourceId)), sourceName_(std::move(sourceName)) {}

platform::sdk::ContextMap ShopSourcePayload::GetParameters() const {
    auto map = ShopPayload::GetParameters();
    // An empty source value leaves its key out of the map, unlike the shop keys above.
    if (!sourceId_.empty()) map.Set("shop_open_source_id", sourceId_);
    if (!sourceName_.empty()) map.Set("shop_open_source_name", sourceName_);
    return map;
}

ShopProductPayload::ShopProductPayload(const shop::GameShop* shop, const shop::Product* product) : ShopPayload(shop) {
    // The section is found through the product's id, so both pointers are needed. If no section
    // holds the product, the position stays -1.
    if (shop && product) {
        if (const auto* section = shop->GetSectionByProductId(product->id)) {
            SectionId = section->id;
            SectionName = section->name;
            SectionPosition = shop->IndexOf(section);
        }
    }
    if (!product) return;
    ShopProductId = product->id;
    ShopProductName = product->name;
    ProductPosition = product->productIndex;
    RewardId = product->reward.id;
    RewardName = product->reward.name;
    ProductId = product->price.GetProductIAPId();
}

platform::sdk::ContextMap ShopProductPayload::GetParameters() const {
    auto map = ShopPayload::GetParameters();
    map.Set("section_id", SectionId);
    map.Set("section_name", SectionName);
    map.Set("section_position", SectionPosition);
    map.Set("shop_product_id", ShopProductId);
    map.Set("shop_product_name", ShopProductName);
    map.Set("product_position", ProductPosition);
    map.Set("reward_id", RewardId);
    map.Set("reward_name", RewardName);
    map.Set("product_id", ProductId);
    return map;
}

// GetParameters is virtual, so on a ShopNonCashTransaction this writes the payment keys too.
void ShopProductPayload::SetHeaders() const {
    for (const auto& [key, value] : GetParameters())
        platform::sdk::TolmicBrask::AddTANSessionContextParameter(key, value);
}

ShopNonCashTransaction::ShopNonCashTransaction(const shop::GameShop* shop, const shop::Product* product,
                                               const TransactionReceipt& receipt)
    : ShopProductPayload(shop, product) {
    // Replaces the reward values the base constructor took from the product, so the event reports
    // the receipt's rewards; a missing list counts as empty.
    RewardId = receipt.GetRewardSha256Hash();
    RewardName = Reward{"", receipt.rewards.value_or(std::vector<ItemToQuantity>{})}.ToString();
    paymentType_ = receipt.price ? receipt.price->type() : std::string();
    // Stays 0 for other price types and for no price, since dynamic_cast of a null pointer gives
    // null. A virtual currency amount of 50 is sent as the text "50".
    std::int64_t cost = 0;
    if (auto* vc = dynamic_cast<const VirtualCurrencyPrice*>(receipt.price.get())) cost = vc->amount;
    if (auto* rv = dynamic_cast<const RewardedVideoPrice*>(receipt.price.get())) cost = rv->amount;
    currencyCost_ = std::to_string(cost);
    uuid_ = receipt.uuid;
}

platform::sdk::ContextMap ShopNonCashTransaction::GetParameters() const {
    auto map = ShopProductPayload::GetParameters();
    map.Set("payment_type", paymentType_);
    map.Set("currency_cost", currencyCost_);
    map.Set("non_cash_transaction_uuid", uuid_);
    return map;
}

void ShopRequest::Track() const {
    platform::sdk::TolmicBrask::TrackCustomEvent(
        eventName_, std::nullopt, std::nullopt,
        std::vector<platform::sdk::AnalyticsProvider>{platform::sdk::AnalyticsProvider::TolmicAnalytics}, parameters_);
}

} // namespace liveops

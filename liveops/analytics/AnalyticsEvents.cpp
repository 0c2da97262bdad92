/*
 * Fills the parameter map of each analytics event while it is constructed, reading the feature,
 * spin, receipt or response at that moment. Constructors run from base to derived, so shared keys
 * go in first and the more specific classes add theirs. Track then sends the finished map under
 * the event's name, and later changes to the feature don't alter it. Most counts travel as decimal
 * text, while the configuration events use numbers and a flag.
 */
#include "liveops/analytics/AnalyticsEvents.h"

#include "liveops/features/NPO.h"
#include "liveops/features/Spin.h"
#include "platform/sdk/TolmicBrask.h"

#include <algorithm>
#include <climits>

namespace liveops {
namespace {

using platform::sdk::ContextMap;

std::string OpenSource(Feature& feature) {
    return feature.LastTrigger().empty() ? "badge" : "trigger";
}

std::string Decimal(std::int64_t value) {
    return std::to_string(value);
}

// The SDK's context values are 32-bit: larger counts are held at the bound.
int Clamped(std::int64_t value) {
    // For example, 3000000000 becomes 2147483647; a plain cast would not keep the value and could
    // turn it negative.
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

void AddSpinReward(ContextMap& map, Spin& spin) {
    // A spin without a reward still sends both reward keys, with empty text.
    auto reward = spin.RewardObtained();
    map.Set("feature_id", spin.id());
    map.Set("reward_id", reward ? reward->hashId : std::string());
    map.Set("reward_name", reward ? reward->ToString() : std::string());
}

// Keys that don't apply are left out instead of being sent empty: no cycle count unless the offer
// is endless, no total when it is 0, no step type without a value.
void AddStepKeys(ContextMap& map, NPO& offer, bool withTotal, const std::optional<std::string>& stepType) {
    if (offer.isEndless) map.Set("endless_offer_cycle_count", Decimal(offer.CurrentCycle()));
    const bool isChain = offer.type() == "NPO";
    // CurrentStep counts from 0 and the report from 1, so step 2 is sent as "3". Any type other
    // than "NPO" gets 0, which the next line takes as no step.
    const std::int64_t step = isChain ? static_cast<std::int64_t>(offer.CurrentStep()) + 1 : 0;
    if (step != 0) map.Set("offer_step_number", Decimal(step));
    if (withTotal && offer.TotalChainSteps() != 0) map.Set("offer_step_total", Decimal(offer.TotalChainSteps()));
    if (stepType) map.Set("offer_step_type", *stepType);
}

// A null price fails both casts and costs 0, the same as a price of any other kind.
std::int64_t CurrencyCost(const IPrice* price) {
    if (auto* vc = dynamic_cast<const VirtualCurrencyPrice*>(price)) return vc->amount;
    if (auto* rv = dynamic_cast<const RewardedVideoPrice*>(price)) return rv->amount;
    return 0;
}

} // namespace

void BaseEvent::Track() const {
    platform::sdk::TolmicBrask::TrackCustomEvent(
        EventName(), std::nullopt, std::nullopt,
        std::vector<platform::sdk::AnalyticsProvider>{platform::sdk::AnalyticsProvider::TolmicAnalytics},
        GetParameters());
}

OfferEvent::OfferEvent(std::string eventName, const std::string& offerId, const std::string& offerName)
    : BaseEvent(std::move(eventName)) {
    parameters_.Set("offer_id", offerId);
    parameters_.Set("offer_name", offerName);
}

OfferTryShowEvent::OfferTryShowEvent(Feature& feature) : OfferEvent(Name, feature.id(), feature.name()) {
    parameters_.Set("offer_open_source", OpenSource(feature));
    parameters_.Set("trigger_source", feature.LastTrigger());
    parameters_.Set("offer_type", feature.type());
}

OfferInQueueEvent::OfferInQueueEvent(Feature& feature) : OfferEvent(Name, feature.id(), feature.name()) {
    parameters_.Set("offer_open_source", OpenSource(feature));
    parameters_.Set("trigger_source", feature.LastTrigger());
}

OfferShownEvent::OfferShownEvent(Feature& feature) : OfferEvent(Name, feature.id(), feature.name()) {
    parameters_.Set("offer_type", feature.type());
    parameters_.Set("offer_campaign_name", feature.campaign());
    parameters_.Set("offer_campaign_id", feature.campaignId());
    parameters_.Set("offer_open_source", OpenSource(feature));
    parameters_.Set("trigger_source", feature.LastTrigger());
}

NPOOfferShownEvent::NPOOfferShownEvent(NPO& offer, const std::optional<std::string>& stepType)
    : OfferShownEvent(offer) {
    AddStepKeys(parameters_, offer, true, stepType);
}

OfferClickedEvent::OfferClickedEvent(Feature& feature) : OfferEvent(Name, feature.id(), feature.name()) {
    parameters_.Set("offer_type", feature.type());
}

// The delegated constructor writes the offer's own keys first. A null `clicked` still sends both
// feature keys, with empty text.
OfferClickedEvent::OfferClickedEvent(Feature& feature, IFeature* clicked) : OfferClickedEvent(feature) {
    parameters_.Set("feature_id", clicked ? clicked->id() : std::string());
    parameters_.Set("feature_type", clicked ? clicked->type() : std::string());
}

NPOClickedEvent::NPOClickedEvent(NPO& offer) : OfferClickedEvent(offer) {
    const auto& step = offer.SelectedFeature();
    // A purchase of the whole set takes precedence over the selected step: its fixed id then
    // stands for id, name and type alike. Otherwise the step is used, and a missing step or visual
    // gives empty text.
    const bool buyAll = offer.IsBuyAllTransactionStarted();
    const std::string all = FeatureSet::BuyAllSetPurchaseId;
    parameters_.Set("feature_id", buyAll ? all : step ? step->id() : std::string());
    parameters_.Set("feature_name", buyAll ? all : step && step->visual() ? step->visual()->title : std::string());
    parameters_.Set("feature_type", buyAll ? all : step ? step->type() : std::string());
    // The total is not sent with a click, and the step type is asked for only when the offer's
    // type is "NPO".
    AddStepKeys(parameters_, offer, false, offer.type() == "NPO" ? offer.currentStepPriceType() : std::nullopt);
}

SpinEvent::SpinEvent(std::string eventName, Spin& spin) : BaseEvent(std::move(eventName)) {
    parameters_.Set("offer_id", spin.id());
}

SpinCompletedEvent::SpinCompletedEvent(Spin& spin, const char* eventName) : SpinEvent(eventName, spin) {
    parameters_.Set("spin_count_since_offer_opened", Decimal(spin.RerollCount()));
    AddSpinReward(parameters_, spin);
}

RerollLimitReachedEvent::RerollLimitReachedEvent(Spin& spin) : SpinEvent(Name, spin) {
    parameters_.Set("max_spin_threshold", Decimal(spin.rerollLimit));
}

RerollSucceededEvent::RerollSucceededEvent(Spin& spin) : SpinEvent(Name, spin) {
    AddSpinReward(parameters_, spin);
}

NonCashTransactionEvent::NonCashTransactionEvent(Feature& feature, IFeature* clicked, const TransactionReceipt& receipt,
                                                 bool success)
    : BaseEvent(success ? SuccessName : FailureName) {
    // The cast gives null for a feature that is not a set, so such a feature never counts as
    // buying all.
    auto* set = dynamic_cast<FeatureSet*>(&feature);
    const bool buyAll = set && set->IsBuyAllTransactionStarted();
    parameters_.Set("offer_id", feature.id());
    parameters_.Set("offer_name", feature.name());
    parameters_.Set("offer_type", feature.type());
    const std::string all = FeatureSet::BuyAllSetPurchaseId;
    parameters_.Set("feature_id", buyAll ? all : clicked ? clicked->id() : std::string());
    parameters_.Set("feature_name", buyAll ? all : clicked ? clicked->name() : std::string());
    parameters_.Set("feature_type", buyAll ? all : clicked ? clicked->type() : std::string());
    // A temporary reward is built just to get the text form of what was received; a receipt
    // without rewards counts as an empty list.
    Reward bought{"", receipt.rewards.value_or(std::vector<ItemToQuantity>{})};
    parameters_.Set("reward_name", bought.ToString());
    // Buying all is identified by the offer, so an offer with id "x1" gives "BuyAll_x1"; a single
    // purchase uses the hash of the receipt's rewards.
    parameters_.Set("reward_id", buyAll ? "BuyAll_" + feature.id() : receipt.GetRewardSha256Hash());
    parameters_.Set("payment_type", receipt.price ? receipt.price->type() : std::string());
    parameters_.Set("non_cash_transaction_uuid", receipt.uuid);
    // A cost of 0, which also covers a missing price or one of another kind, leaves the key out.
    if (const auto cost = CurrencyCost(receipt.price.get()); cost != 0) parameters_.Set("currency_cost", Decimal(cost));
    auto* offer = dynamic_cast<NPO*>(&feature);
    // Only an NPO has steps, so other features end here without the keys below.
    if (!offer) return;
    // In this event an offer that is not endless sends the cycle key with empty text, whereas
    // AddStepKeys leaves it out.
    parameters_.Set("endless_offer_cycle_count", offer->isEndless ? Decimal(offer->CurrentCycle()) : std::string());
    parameters_.Set("offer_step_number", Decimal(offer->ChainStepNumber()));
    parameters_.Set("offer_step_type", offer->currentStepPriceType().value_or(std::string()));
}

ConfigStatus::ConfigStatus(std::string eventName, const std::optional<ConfigResponse>& response)
    : BaseEvent(std::move(eventName)) {
    // The empty response gives `r` something to refer to when there is none, and must live as long
    // as `r` does.
    const ConfigResponse none;
    const ConfigResponse& r = response ? *response : none;
    parameters_.Set("time_to_download", response ? static_cast<float>(r.requestDuration.TotalMilliseconds()) : 0.0f);
    parameters_.Set("is_timeout", response ? r.hasTimeout : false);
    parameters_.Set("timeout", response ? r.currentTimeoutInMilliseconds : 0);
    // The size is unsigned and is capped before the cast to signed: a value above INT64_MAX would
    // otherwise turn negative and be reported as INT_MIN. Clamped then brings it down to 32 bits,
    // so 5000000000 is sent as 2147483647.
    parameters_.Set("payload_size",
                    response ? Clamped(static_cast<std::int64_t>(std::min<std::uint64_t>(r.payloadSize, INT64_MAX)))
                             : 0);
    parameters_.Set("response_code", response ? Clamped(r.responseCode) : 0);
    parameters_.Set("error_message", response ? r.errorMessage.value_or(std::string()) : std::string());
}

OfferConfigStatus::OfferConfigStatus(const std::optional<ConfigResponse>& response, const std::string& version)
    : ConfigStatus(Name, response) {
    parameters_.Set("tl_version", version);
}

ShopConfigStatus::ShopConfigStatus(const std::optional<ConfigResponse>& response, const std::string& shopList)
    : ConfigStatus(Name, response) {
    parameters_.Set("shop_list", shopList);
}

} // namespace liveops

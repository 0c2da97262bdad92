/*
 * Status strings raised by one feature come in here and leave as analytics events, while session
 * context parameters are written when a purchase starts and cleared when it ends. The base handler
 * picks at most one reaction per status; the spin and multi-step listeners handle some statuses
 * themselves and pass others down to it. The base code finds the right receipt through virtual
 * calls for the clicked feature and the purchase id. Disposal drops the feature, so the status
 * handlers test for it before doing anything else.
 */
#include "liveops/analytics/FeatureListeners.h"

#include "liveops/analytics/AnalyticsEvents.h"
#include "liveops/features/NPO.h"
#include "liveops/features/Spin.h"
#include "liveops/transactions/TransactionRegistry.h"
#include "platform/log/Log.h"
#include "platform/sdk/TolmicBrask.h"

namespace liveops {
namespace {

using platform::sdk::TolmicBrask;

void SetContext(const std::string& key, platform::sdk::ContextValue value) {
    TolmicBrask::AddTANSessionContextParameter(key, std::optional<platform::sdk::ContextValue>(std::move(value)));
}

// Passes an optional with no value, which is distinct from the empty string SetContext sends for,
// say, a missing reward.
void ClearContext(const char* key) {
    TolmicBrask::AddTANSessionContextParameter(key, std::optional<platform::sdk::ContextValue>());
}

bool Is(const std::string& status, FeatureStatus expected) {
    return status == ToString(expected);
}

} // namespace

// The feature must not be null, since its event is subscribed to at once. The status handler makes
// a virtual call, so once construction is over it reaches the derived listener's override.
FeatureListener::FeatureListener(std::shared_ptr<Feature> feature) : feature_(std::move(feature)) {
    statusToken_ = feature_->statusChanged().Subscribe(
        [this](const std::string& status, IFeature&) { OnFeatureStatusChanged(status); });
    // The handlers hold the flag weakly: a shared copy would keep it alive after the listener and
    // let them call through a dangling this.
    std::weak_ptr<bool> alive = alive_;
    auto clear = [this, alive](const std::string&) {
        if (alive.lock()) RemoveContextParams();
    };
    notifications_ = &TolmicBrask::Backend().Notifications();
    rewardedToken_ = notifications_->OnIAPPurchaseRewarded.Subscribe(clear);
    failedToken_ = notifications_->OnIAPPurchaseFailed.Subscribe(clear);
}

// The SDK may be gone already (at exit, or replaced by a test): the destructor leaves its notifications alone, and
// the handlers left behind do nothing once the listener is gone.
FeatureListener::~FeatureListener() {
    if (feature_) feature_->statusChanged().Unsubscribe(statusToken_);
}

void FeatureListener::Dispose() {
    // Only the SDK backend subscribed to is unsubscribed from; a test may have installed another since.
    if (notifications_ && notifications_ == &TolmicBrask::Backend().Notifications()) {
        notifications_->OnIAPPurchaseRewarded.Unsubscribe(rewardedToken_);
        notifications_->OnIAPPurchaseFailed.Unsubscribe(failedToken_);
    }
    // With both pointers null, a second Dispose does nothing.
    notifications_ = nullptr;
    if (!feature_) return;
    // Unsubscribing comes before the reset, which may release the last reference to the feature.
    feature_->statusChanged().Unsubscribe(statusToken_);
    feature_.reset();
}

void FeatureListener::OnFeatureStatusChanged(const std::string& status) {
    if (!feature_) return;
    // Dispose, reached below on InvalidData, resets feature_; this copy keeps the feature alive
    // until the handler returns.
    auto keep = feature_;
    if (Is(status, FeatureStatus::Triggered)) {
        OfferTryShowEvent(*keep).Track();
    } else if (Is(status, FeatureStatus::InQueue)) {
        OfferInQueueEvent(*keep).Track();
    } else if (Is(status, FeatureStatus::Shown)) {
        OfferShownEvent(*keep).Track();
    } else if (Is(status, FeatureStatus::PurchaseStarted)) {
        OfferClickedEvent(*keep, ClickedFeature()).Track();
        AddContextParams();
    } else if (IsNonCashTransaction(status)) {
        TrackNonCashTransaction();
    } else if (Is(status, FeatureStatus::InvalidData)) {
        Dispose();
    }
}

std::string FeatureListener::PurchaseId() {
    auto* clicked = ClickedFeature();
    return clicked ? clicked->id() : std::string();
}

std::shared_ptr<TransactionReceipt> FeatureListener::FindReceipt() {
    auto transaction = TransactionRegistry::GetTransactionByPurchaseId(PurchaseId());
    return transaction ? transaction->Receipt() : nullptr;
}

// The status is tested first, so other statuses cost no registry search. A real-currency receipt
// gives false, which leaves the context in place for the SDK's rewarded or failed notification to
// clear.
bool FeatureListener::IsNonCashTransaction(const std::string& status) {
    if (!Is(status, FeatureStatus::PurchaseRewarded) && !Is(status, FeatureStatus::PurchaseFailed)) return false;
    auto receipt = FindReceipt();
    return receipt && receipt->price && !dynamic_cast<const RealCurrencyPrice*>(receipt->price.get());
}

bool FeatureListener::IsTransactionSuccess(const std::string& status) {
    return Is(status, FeatureStatus::PurchaseRewarded);
}

void FeatureListener::TrackNonCashTransaction() {
    // Clearing comes first so that the context goes even when no receipt is found and the event is
    // skipped.
    RemoveContextParams();
    if (!feature_) return;
    auto receipt = FindReceipt();
    if (!receipt) {
        platform::Log::Error("Could not find Transaction receipt for feature " + feature_->name());
        return;
    }
    NonCashTransactionEvent(*feature_, ClickedFeature(), *receipt, IsTransactionSuccess(feature_->Status())).Track();
}

void FeatureListener::AddContextParams() {
    if (!feature_) return;
    auto reward = feature_->GetReward();
    SetContext("offer_id", feature_->id());
    SetContext("offer_name", feature_->name());
    SetContext("offer_type", feature_->type());
    SetContext("reward_name", reward ? reward->ToString() : std::string());
    SetContext("reward_id", reward ? reward->hashId : std::string());
    if (auto* clicked = ClickedFeature()) {
        SetContext("feature_id", clicked->id());
        SetContext("feature_type", clicked->type());
    }
}

void FeatureListener::RemoveContextParams() {
    // Must name each key the base AddContextParams sets; one left out would stay in the session
    // after the purchase.
    for (const char* key :
         {"offer_id", "offer_name", "offer_type", "reward_name", "reward_id", "feature_id", "feature_type"})
        ClearContext(key);
}

std::string OfferListener::LastTrigger() {
    return feature_ ? feature_->LastTrigger() : std::string();
}

SpinListener::SpinListener(std::shared_ptr<Spin> spin) : FeatureListener(std::move(spin)) {}

// The cast holds because the constructor takes nothing but a Spin; feature_ must not be null here.
Spin& SpinListener::spin() {
    return static_cast<Spin&>(*feature_);
}

std::string SpinListener::LastTrigger() {
    return feature_ ? feature_->LastTrigger() : std::string();
}

void SpinListener::OnFeatureStatusChanged(const std::string& status) {
    if (!feature_) return;
    auto keep = feature_;
    Spin& wheel = spin();
    // With SPIN_FIRST a purchase start is reported as a pay click, and the early return keeps the
    // base from sending OfferClickedEvent for it. That event is sent at a spin's completion
    // instead.
    if (wheel.spinType == SpinType::SPIN_FIRST && Is(status, FeatureStatus::PurchaseStarted)) {
        SpinPayClickedEvent(wheel).Track();
        AddContextParams();
        return;
    }
    // The base runs first, so a non-cash RerollPurchased yields its transaction event and then
    // RerollSucceededEvent; paid in real currency, it yields the latter alone.
    FeatureListener::OnFeatureStatusChanged(status);
    if (status == ToString(SpinStatus::SpinCompleted)) {
        // A RerollCount of 0 sends the click and then the completion; 1 sends the completion
        // alone, so rerolls add no further clicks.
        if (wheel.spinType == SpinType::SPIN_FIRST && wheel.RerollCount() <= 0)
            OfferClickedEvent(wheel, &wheel).Track();
        SpinCompletedEvent(wheel).Track();
    } else if (status == ToString(SpinStatus::SpinLimitedReached)) {
        RerollLimitReachedEvent(wheel).Track();
    } else if (status == ToString(SpinStatus::RerollStarted)) {
        AddContextParams();
    } else if (status == ToString(SpinStatus::RerollPurchased)) {
        RerollSucceededEvent(wheel).Track();
    }
}

// The base accepts just the two plain purchase results, so the reroll results get the same receipt
// test here.
bool SpinListener::IsNonCashTransaction(const std::string& status) {
    if (status != ToString(SpinStatus::RerollPurchased) && status != ToString(SpinStatus::RerollFailed))
        return FeatureListener::IsNonCashTransaction(status);
    auto receipt = FindReceipt();
    return receipt && receipt->price && !dynamic_cast<const RealCurrencyPrice*>(receipt->price.get());
}

bool SpinListener::IsTransactionSuccess(const std::string& status) {
    return FeatureListener::IsTransactionSuccess(status) || status == ToString(SpinStatus::RerollPurchased);
}

NPOListener::NPOListener(std::shared_ptr<NPO> offer) : FeatureListener(std::move(offer)) {}

NPO& NPOListener::offer() {
    return static_cast<NPO&>(*feature_);
}

std::string NPOListener::LastTrigger() {
    return feature_ ? feature_->LastTrigger() : std::string();
}

IFeature* NPOListener::ClickedFeature() {
    return feature_ ? offer().SelectedFeature().get() : nullptr;
}

// A buy-all purchase is looked up under the set's own id, not that of the selected step.
std::string NPOListener::PurchaseId() {
    if (feature_ && offer().IsBuyAllTransactionStarted()) return feature_->id();
    return FeatureListener::PurchaseId();
}

void NPOListener::OnFeatureStatusChanged(const std::string& status) {
    if (!feature_) return;
    auto keep = feature_;
    NPO& set = offer();
    if (Is(status, FeatureStatus::PurchaseStarted)) {
        NPOClickedEvent(set).Track();
        AddContextParams();
    } else if (Is(status, FeatureStatus::Shown) && set.type() == "NPO") {
        const auto stepType = set.GetCurrentStepPriceAtShown();
        NPOOfferShownEvent(set, stepType).Track();
    } else {
        // Sub-feature purchase results also go this way; the base then calls this class's
        // IsNonCashTransaction, which recognises them.
        FeatureListener::OnFeatureStatusChanged(status);
    }
}

bool NPOListener::IsNonCashTransaction(const std::string& status) {
    if (status != ToString(FeatureSetStatus::SubFeaturePurchaseSuccess) &&
        status != ToString(FeatureSetStatus::SubFeaturePurchaseFailed))
        return FeatureListener::IsNonCashTransaction(status);
    auto receipt = FindReceipt();
    return receipt && receipt->price && !dynamic_cast<const RealCurrencyPrice*>(receipt->price.get());
}

bool NPOListener::IsTransactionSuccess(const std::string& status) {
    return FeatureListener::IsTransactionSuccess(status) ||
           status == ToString(FeatureSetStatus::SubFeaturePurchaseSuccess);
}

void NPOListener::AddContextParams() {
    // The base goes first because its feature_id and feature_type are overwritten below: in a
    // buy-all, the selected step's id gives way to BuyAllSetPurchaseId.
    FeatureListener::AddContextParams();
    if (!feature_) return;
    NPO& set = offer();
    const auto& step = set.SelectedFeature();
    const bool buyAll = set.IsBuyAllTransactionStarted();
    const std::string all = FeatureSet::BuyAllSetPurchaseId;
    SetContext("feature_id", buyAll ? all : step ? step->id() : std::string());
    SetContext("feature_type", buyAll ? all : step ? step->type() : std::string());
    SetContext("feature_name", buyAll ? all : step && step->visual() ? step->visual()->title : std::string());
    if (set.type() != "NPO") return;
    // Clearing in the other branch stops a count left by an earlier endless offer from staying in
    // this one's context.
    if (set.isEndless)
        SetContext("endless_offer_cycle_count", set.CurrentCycle());
    else
        ClearContext("endless_offer_cycle_count");
    SetContext("offer_step_number", set.ChainStepNumber());
}

void NPOListener::RemoveContextParams() {
    FeatureListener::RemoveContextParams();
    for (const char* key : {"endless_offer_cycle_count", "offer_step_number", "feature_name"})
        ClearContext(key);
}

} // namespace liveops

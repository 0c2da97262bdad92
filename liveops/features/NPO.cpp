/*
 * Runs an offer of several steps by listening to its own status channel. Showing it selects the
 * saved step, the set sells that step, and the purchase result comes back as a status that
 * advances the chain, completes the offer or returns it to Idle. Going Idle clears the selection
 * and the buy-all flag, so the step must be selected again before the next purchase. Id, steps and
 * triggers must be set before Initialize, as the store keys and the step checks depend on them.
 */
#include "liveops/features/NPO.h"

#include "liveops/conditions/ConditionDates.h"
#include "platform/log/Log.h"

namespace liveops {

void NPO::Initialize() {
    currentStep_ = ConditionStore::GetInt(StepKey(), 0);
    currentCycle_ = ConditionStore::GetInt(CycleKey(), 1);
    RepairStep();
    // Repeated on each call, so steps added since the last one get the triggers too.
    for (const auto& step : Features())
        if (step) step->SetTriggers(triggers());
    if (listening_) return;
    listening_ = true;
    // Capturing this is enough because the event is a member and ends with the offer.
    statusChanged().Subscribe([this](const std::string& status, IFeature&) { OnOwnStatusChanged(status); });
}

// A saved step can lie outside the chain when the document lost steps since it was saved (or the store was
// edited): start the current cycle again rather than select a step that does not exist.
void NPO::RepairStep() {
    const auto count = static_cast<std::int64_t>(Features().size());
    // Step 0 is accepted even with no steps, which avoids a warning and a save on each call. With
    // three steps a saved 4 goes back to 0, while the cycle is kept.
    if (currentStep_ >= 0 && (currentStep_ < count || currentStep_ == 0)) return;
    platform::Log::Warning("DadoriRora: saved step " + std::to_string(currentStep_) + " of offer " + id() +
                           " is outside its " + std::to_string(count) + " steps; starting the cycle again");
    currentStep_ = 0;
    Save();
}

std::optional<std::string> NPO::GetCurrentStepPriceAtShown() {
    RepairStep();
    // Still needed after the repair: an offer without steps stays at 0, and there is nothing to
    // select.
    if (currentStep_ >= static_cast<std::int64_t>(Features().size())) return std::nullopt;
    SetSelectedFeature(Features()[static_cast<std::size_t>(currentStep_)]);
    return currentStepPriceType();
}

std::optional<std::string> NPO::currentStepPriceType() {
    auto price = GetPrice();
    if (!price) return std::nullopt;
    return price->type();
}

void NPO::IncreaseProgression() {
    currentStep_ = Increment(currentStep_);
    // With three steps, reaching 3 closes the cycle: the step returns to 0 and the cycle moves on.
    // Before that, only the progress is saved and no further status is sent.
    if (currentStep_ >= TotalChainSteps()) {
        currentCycle_ = Increment(currentCycle_);
        currentStep_ = 0;
        // Saved before the status, so listeners that read the store find the new cycle.
        Save();
        SetStatus(isEndless ? ToString(FeatureStatus::Idle) : ToString(NPOStatus::NPOCompleted));
        return;
    }
    Save();
}

void NPO::Save() {
    ConditionStore::SetInt(StepKey(), currentStep_);
    ConditionStore::SetInt(CycleKey(), currentCycle_);
}

// The fields in memory keep their values, so a Save before the next Initialize would write them
// back.
void NPO::Reset() {
    if (ConditionStore::HasKey(StepKey())) ConditionStore::Delete(StepKey());
    if (ConditionStore::HasKey(CycleKey())) ConditionStore::Delete(CycleKey());
}

bool NPO::IsBuyAllPriceValid() {
    // An endless chain has no last step, so a price for all of it makes the data invalid.
    if (isEndless && buyAllPrice) return false;
    return FeatureSet::IsBuyAllPriceValid();
}

void NPO::PurchaseAllFeatures() {
    if (isEndless) {
        platform::Log::Warning("Try to BuyAll an endless chained offer. That's not possible.");
        return;
    }
    FeatureSet::PurchaseAllFeatures();
}

// Runs inside a delivery, so statuses set from here wait in the queue and every listener first
// hears the one being handled.
void NPO::OnOwnStatusChanged(const std::string& status) {
    if (status == ToString(FeatureStatus::Idle)) {
        SetSelectedFeature(nullptr);
        _isBuyAllTransactionStarted = false;
    } else if (status == ToString(FeatureSetStatus::SubFeaturePurchaseSuccess)) {
        OnSetPurchaseSucceeded();
    } else if (status == ToString(FeatureSetStatus::SubFeaturePurchaseFailed)) {
        // The step is not advanced, so the same one can be tried again.
        SetStatus(ToString(FeatureStatus::Idle));
    }
}

void NPO::OnSetPurchaseSucceeded() {
    // Buying everything ends the offer whatever the step, and leaves the saved step and cycle
    // alone.
    if (_isBuyAllTransactionStarted) {
        SetStatus(isEndless ? ToString(FeatureStatus::Idle) : ToString(NPOStatus::NPOCompleted));
    } else if (isChained) {
        IncreaseProgression();
    } else {
        SetStatus(ToString(NPOStatus::NPOCompleted));
    }
}

platform::sdk::ContextMap NPO::GetContextParameters() {
    auto reward = GetReward();
    platform::sdk::ContextMap map;
    map.Set("offer_id", id());
    map.Set("offer_name", name());
    map.Set("offer_type", type());
    map.Set("reward_name", reward ? reward->ToString() : std::string());
    map.Set("reward_id", reward ? reward->hashId : std::string());
    const auto& step = SelectedFeature();
    // No single step stands for a buy-all, so the fixed text fills all three feature keys.
    if (_isBuyAllTransactionStarted) {
        for (const char* key : {"feature_id", "feature_type", "feature_name"})
            map.Set(key, BuyAllSetPurchaseId);
    } else {
        map.Set("feature_id", step ? step->id() : std::string());
        map.Set("feature_type", step ? step->type() : std::string());
        map.Set("feature_name", step && step->visual() ? step->visual()->title : std::string());
    }
    if (type() != "NPO") return map;
    // Not endless: the key is there without a value (an empty text).
    if (isEndless)
        map.Set("endless_offer_cycle_count", currentCycle_);
    else
        map.Set("endless_offer_cycle_count", "");
    // Counted from 1: step 0 is sent as 1. After a purchase has advanced the chain this is already
    // the next step.
    map.Set("offer_step_number", ChainStepNumber());
    return map;
}

} // namespace liveops

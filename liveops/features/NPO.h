// A multi-step offer ("2PO", "3PO", "NPO"): a set whose sub-features are steps. Side-by-side sets complete on one
// purchase; chained ones advance a step per purchase and, when endless, start a new cycle after the last step. The
// step and cycle are kept in the settings store so a chain survives restarts.
#pragma once

#include "liveops/features/FeatureSet.h"

#include <optional>

namespace liveops {

class IServerFeature;

class NPO : public FeatureSet {
public:
    // Loads the saved step and cycle, gives every step the offer's triggers and listens to its own statuses (once).
    void Initialize();
    // Selects the current step and gives its price type, nothing when the step has no price.
    std::optional<std::string> GetCurrentStepPriceAtShown();
    void IncreaseProgression();
    void Save();
    // Forgets the saved step and cycle; the next Initialize starts again from step 0 of cycle 1.
    void Reset();

    bool IsBuyAllPriceValid() override;
    void PurchaseAllFeatures() override;
    platform::sdk::ContextMap GetContextParameters() override;

    std::int32_t CurrentCycle() const { return currentCycle_; }
    std::int32_t CurrentStep() const { return currentStep_; }
    std::int32_t ChainStepNumber() const { return currentStep_ + 1; }
    std::int32_t TotalChainSteps() { return static_cast<std::int32_t>(Features().size()); }
    bool AllPurchased() const { return currentStep_ == 0 && currentCycle_ > 1; }
    // The selected step's price type.
    std::optional<std::string> currentStepPriceType();

    std::string StepKey() const { return "currentStep" + id(); }
    std::string CycleKey() const { return "cycleCount" + id(); }

    bool onePurchaseOnly = false;
    bool isChained = false;
    bool isEndless = false;
    // The offer's record in the offers document, kept by campaigns while the chain is in progress.
    std::shared_ptr<IServerFeature> serverNPO;

private:
    void OnOwnStatusChanged(const std::string& status);
    void OnSetPurchaseSucceeded();
    void RepairStep();

    std::int32_t currentCycle_ = 1;
    std::int32_t currentStep_ = 0;
    bool listening_ = false;
};

} // namespace liveops

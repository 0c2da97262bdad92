// The game's purchase delegate: every store outcome finds the live-operations transaction waiting for its product,
// validates or fails it, falls back to the legacy table when none waits, announces the result once on
// TLPurchaseEvents and leaves crash-report breadcrumbs ("IAP_REWARD: ...").
#pragma once

#include "offers/integration/Rewards.h"
#include "platform/sdk/TolmicBrask.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace offers {

class DadoriRoraPurchaseManager final : public platform::sdk::IPurchaseDelegate {
public:
    explicit DadoriRoraPurchaseManager(std::shared_ptr<PreDadoriRoraIAPFallbackRewardService> fallback)
        : fallbackService_(std::move(fallback)) {}

    bool OnPurchaseComplete(const platform::sdk::ProductReceivedInfo& product,
                            const platform::sdk::PurchaseValidation& validation) override;
    void OnPurchaseFailure(platform::sdk::PurchaseFailureReason reason,
                           const platform::sdk::ProductReceivedInfo& product, const std::string& description) override;
    void OnInitializeSuccess() override {}
    void OnInitializeFailure(const std::string& reason) override;

private:
    bool RunFallback(const std::string& identifier);
    void MarkFailureHandled(const std::string& productId, const liveops::Transaction* transaction);
    bool IsFailureAlreadyHandled(const std::string& productId, const liveops::Transaction* transaction) const;

    // Per product, the receipt id of the transaction whose outcome was last recorded (none: no transaction).
    std::map<std::string, std::optional<std::string>> handledFailures_;
    std::shared_ptr<PreDadoriRoraIAPFallbackRewardService> fallbackService_;
};

// The settings screen's restore: asks the store to deliver owned products again.
class RestorePurchasesHelper {
public:
    static void RequestRestore();
};

} // namespace offers

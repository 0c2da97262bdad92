/*
 * Turns the store's callbacks into purchase outcomes for the game. A completed purchase tries
 * restoration, then the waiting transaction, then the legacy fallback; OnPurchaseFailure takes the
 * purchases the store itself reports as failed. Both callbacks share handledFailures_, which keeps
 * the last recorded outcome per product, so a transaction that fails validation and then also gets
 * a failure callback is announced once. Outcomes go to listeners through TLPurchaseEvents.
 */
#include "offers/integration/DadoriRoraPurchaseManager.h"

#include "foundation/logging/LoggerUtils.h"
#include "liveops/transactions/NonConsumablesHelper.h"
#include "liveops/transactions/TransactionRegistry.h"
#include "offers/integration/TLPurchaseEvents.h"
#include "shell/lose/LoseFlowAnalytics.h"

#include <stdexcept>

namespace offers {

using Kettlevane::Essentials::LoggerUtils;
using platform::sdk::TolmicBrask;

namespace {

void Breadcrumb(const std::string& text) {
    TolmicBrask::LogCrashReportingMessage(text);
}
// The text is wrapped in an exception object that is handed over, not thrown, so the caller
// carries on.
void Report(const std::string& text) {
    TolmicBrask::LogException(std::runtime_error(text));
}

void LoseFlowAction(const std::string& action, const std::string& productId) {
    shell::LoseFlowAnalytics::LoseFlowAction(action, {productId.empty() ? std::string("unknown") : productId});
}

} // namespace

// Returns true when the product was restored, validated or granted by the fallback. Lookups use
// the raw product id; identifier, with "unknown" for an empty id, serves the messages and the
// fallback call.
bool DadoriRoraPurchaseManager::OnPurchaseComplete(const platform::sdk::ProductReceivedInfo& product,
                                                   const platform::sdk::PurchaseValidation& validation) {
    const std::string& productId = product.ProductId;
    const std::string identifier = productId.empty() ? "unknown" : productId;
    Breadcrumb("IAP_REWARD: OnPurchaseComplete started for " + identifier);
    // A missing restoration flag counts as false, and TryRestore is then not called. A successful
    // restore raises no purchase event; a declined one goes on as an ordinary purchase.
    if (validation.isRestorationPurchase.value_or(false) && liveops::NonConsumablesHelper::TryRestore(productId)) {
        Breadcrumb("IAP_REWARD: Restoration success for " + identifier);
        return true;
    }
    auto transaction = liveops::TransactionRegistry::GetTransactionBySKU(productId);
    if (!transaction) return RunFallback(identifier);

    Breadcrumb("IAP_REWARD: ValidatePayment for " + identifier);
    // IsSuccess is read straight after this call, so validation must have reached its verdict by
    // the time it returns.
    transaction->ValidatePayment();
    if (transaction->IsSuccess()) {
        Breadcrumb("IAP_REWARD: Success via TransactionRegistry for " + identifier);
        // A success is recorded too, despite the method's name: a late failure callback with no
        // waiting transaction, or with the same receipt id, is then dropped.
        MarkFailureHandled(productId, transaction.get());
        TLPurchaseEvents::RaisePurchaseSuccess(transaction.get());
        LoseFlowAction("purchase_success", productId);
        return true;
    }
    Report("IAP_REWARD: TransactionNotSuccess for " + identifier);
    if (IsFailureAlreadyHandled(productId, transaction.get())) {
        LoggerUtils::Log("[DadoriRoraIntegration] Failure already announced for '" + identifier + "'");
        return false;
    }
    MarkFailureHandled(productId, transaction.get());
    TLPurchaseEvents::RaisePurchaseFailed(transaction.get());
    LoseFlowAction("purchase_fail", productId);
    return false;
}

// Listeners get a null transaction here and must cope with it. A missing fallback service counts
// as a refusal.
bool DadoriRoraPurchaseManager::RunFallback(const std::string& identifier) {
    LoggerUtils::LogWarning("[DadoriRoraIntegration] Transaction not found for '" + identifier +
                            "', using fallback service");
    const bool granted = fallbackService_ && fallbackService_->TryFallbackReward(identifier);
    if (granted) {
        Breadcrumb("IAP_REWARD: Fallback success for " + identifier);
        TLPurchaseEvents::RaisePurchaseSuccess(nullptr);
        LoseFlowAction("purchase_success", identifier);
    } else {
        Report("IAP_REWARD: FallbackFailed for " + identifier);
    }
    return granted;
}

void DadoriRoraPurchaseManager::OnPurchaseFailure(platform::sdk::PurchaseFailureReason reason,
                                                  const platform::sdk::ProductReceivedInfo& product,
                                                  const std::string& description) {
    const std::string& productId = product.ProductId;
    LoggerUtils::LogWarning("[DadoriRoraIntegration] Purchase failed for '" +
                            (productId.empty() ? std::string("unknown") : productId) +
                            "': " + platform::sdk::PurchaseFailureReasonName(reason) + " " + description);
    // A failure without a product id cannot be looked up or recorded, so it goes straight to the
    // announcement with a null transaction.
    if (!productId.empty()) {
        auto transaction = liveops::TransactionRegistry::GetTransactionBySKU(productId);
        if (IsFailureAlreadyHandled(productId, transaction.get())) {
            LoggerUtils::Log("[DadoriRoraIntegration] Failure already announced for '" + productId + "'");
            return;
        }
        // Recorded before Fail and the event, so a repeated callback arriving while listeners run
        // already finds the entry.
        MarkFailureHandled(productId, transaction.get());
        if (transaction) {
            transaction->Fail();
            TLPurchaseEvents::RaisePurchaseFailed(transaction.get());
            LoseFlowAction("purchase_fail", productId);
            return;
        }
    }
    TLPurchaseEvents::RaisePurchaseFailed(nullptr);
}

void DadoriRoraPurchaseManager::OnInitializeFailure(const std::string& reason) {
    LoggerUtils::LogError("[DadoriRoraIntegration] Store initialisation failed: " + reason);
}

// Keeps one entry per product, overwritten by the latest outcome. A transaction without a receipt
// is stored like no transaction, as an empty optional.
void DadoriRoraPurchaseManager::MarkFailureHandled(const std::string& productId,
                                                   const liveops::Transaction* transaction) {
    std::optional<std::string> uuid;
    if (transaction && transaction->Receipt()) uuid = transaction->Receipt()->uuid;
    handledFailures_[productId] = std::move(uuid);
}

// No entry means not handled. With "A" recorded, a transaction with receipt id "A" is handled,
// while one with "B" is new and gets announced. Without a transaction or a receipt id to compare,
// the entry alone decides.
bool DadoriRoraPurchaseManager::IsFailureAlreadyHandled(const std::string& productId,
                                                        const liveops::Transaction* transaction) const {
    auto found = handledFailures_.find(productId);
    if (found == handledFailures_.end()) return false;
    if (!transaction) return true;
    if (transaction->Receipt() && !transaction->Receipt()->uuid.empty())
        return found->second && *found->second == transaction->Receipt()->uuid;
    return true;
}

// The callback only logs the result; restored products are dealt with in OnPurchaseComplete, by
// their restoration flag.
void RestorePurchasesHelper::RequestRestore() {
    TolmicBrask::RestorePurchases([](platform::sdk::RestoreResult result) {
        LoggerUtils::Log(std::string("Restore purchases: ") + platform::sdk::RestoreResultName(result));
    });
}

} // namespace offers

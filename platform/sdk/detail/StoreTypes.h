// The store records of the SDK: states, products, purchase bundles, the purchase delegate the game registers, and
// the failure reasons it is told about.
#pragma once

#include "platform/sdk/EventContext.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::sdk {

enum class IAPInitializationState {
    NotInstalled = 0,
    Disabled = 1,
    NotInitialized = 2,
    InitializationInProgress = 3,
    InitializationFailed = 4,
    Initialized = 5
};

enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2, Unknown = 3 };

enum class PurchaseFailureReason {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7
};
const char* PurchaseFailureReasonName(PurchaseFailureReason reason);

struct LocalizedPriceInfo {
    double price = 0.0;
    std::string isoCurrencyCode;
};

struct ProductReceivedInfo {
    std::string ProductId;
    ProductType Type = ProductType::Unknown;
    std::string LocalizedPrice;
    LocalizedPriceInfo PriceInfo;
    std::string TransactionId;
};

struct PurchaseValidation {
    std::optional<bool> isRestorationPurchase;
};

struct PurchaseBundle {
    explicit PurchaseBundle(std::string productId = {}) : ProductId(std::move(productId)) {}
    std::string ProductId;
    std::optional<std::string> Placement;
    std::optional<ContextMap> CustomProperties;
};

enum class RestoreResult { Success = 0, Failed = 1, NotSupported = 2 };
const char* RestoreResultName(RestoreResult result);

// What the game registers to hear store outcomes.
class IPurchaseDelegate {
public:
    virtual ~IPurchaseDelegate() = default;
    // True when the purchase was honoured.
    virtual bool OnPurchaseComplete(const ProductReceivedInfo& product, const PurchaseValidation& validation) = 0;
    virtual void OnPurchaseFailure(PurchaseFailureReason reason, const ProductReceivedInfo& product,
                                   const std::string& description) = 0;
    virtual void OnInitializeSuccess() = 0;
    virtual void OnInitializeFailure(const std::string& reason) = 0;
};

// How the stand-in answers a purchase of a product.
enum class PurchaseOutcome { Succeed, Fail, Cancel, NeverAnswer };

// Desktop: asks the player to confirm a purchase (a panel); headless: answers as scripted.
class IPurchaseConfirmer {
public:
    virtual ~IPurchaseConfirmer() = default;
    virtual void Confirm(const ProductReceivedInfo& product, std::function<void(bool confirmed)> done) = 0;
};

// Headless: answers every question at once with the scripted choice and keeps what was asked.
class ScriptedPurchaseConfirmer final : public IPurchaseConfirmer {
public:
    void Confirm(const ProductReceivedInfo& product, std::function<void(bool)> done) override {
        asked.push_back(product.ProductId);
        done(confirm);
    }
    bool confirm = true;
    std::vector<std::string> asked;
};

} // namespace platform::sdk

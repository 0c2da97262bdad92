// The store of the SDK stand-in: a product catalogue with localised prices, purchases answered through the game's
// purchase delegate as scripted per product (succeed, fail, cancel or never answer), restore of owned
// non-consumables, and purchase counts kept across restarts. Answers arrive through the main-thread executor.
#pragma once

#include "platform/core/Event.h"
#include "platform/device/detail/KeyValueStorage.h"
#include "platform/sdk/AnalyticsNotifications.h"
#include "platform/sdk/detail/MainThreadExecutor.h"
#include "platform/sdk/detail/StoreTypes.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::sdk {

class Store {
public:
    static constexpr const char* PurchaseCountKey = "sdk_purchase_count";
    static constexpr const char* OwnedProductsKey = "sdk_owned_products";

    Store(MainThreadExecutor& executor, std::shared_ptr<device::IKeyValueStorage> storage);

    // {"products":[{"productId","type","localizedPrice","price","isoCurrencyCode"}]}; bad entries are skipped and
    // reported. False when the document itself is unreadable (the catalogue is then empty).
    bool LoadCatalogueFromText(const std::string& text);
    bool LoadCatalogueFromFile(const std::string& path);
    void AddProduct(const ProductReceivedInfo& product) { catalogue_[product.ProductId] = product; }

    IAPInitializationState GetIAPStatus() const { return status_; }
    // Raises the status-update notification when the state changes.
    void SetIAPStatus(IAPInitializationState status);
    Event<IAPInitializationState> OnIAPStatusUpdate;

    // Where the purchase outcomes are announced (none: nowhere).
    void SetNotifications(AnalyticsNotifications* notifications) { notifications_ = notifications; }
    void RegisterPurchaseDelegate(std::shared_ptr<IPurchaseDelegate> purchaseDelegate);
    void SetConfirmer(std::shared_ptr<IPurchaseConfirmer> confirmer) { confirmer_ = std::move(confirmer); }
    void SetPurchaseOutcome(const std::string& productId, PurchaseOutcome outcome) { outcomes_[productId] = outcome; }
    void SetDefaultPurchaseOutcome(PurchaseOutcome outcome) { defaultOutcome_ = outcome; }

    void Purchase(const PurchaseBundle& bundle);
    // Owned non-consumables come back through OnPurchaseComplete with isRestorationPurchase set; then the callback.
    void RestorePurchases(std::function<void(RestoreResult)> callback);
    // Answers the purchases held by NeverAnswer (test hook); returns how many there were.
    size_t AnswerPendingPurchases(PurchaseOutcome outcome);

    // Empty while the product is unknown.
    std::string GetLocalizedProductPrice(const std::string& productId) const;
    std::optional<LocalizedPriceInfo> GetLocalizedProductPriceInfo(const std::string& productId) const;
    std::optional<ProductReceivedInfo> FindProduct(const std::string& productId) const;

    int PurchaseCount() const;
    std::vector<ProductReceivedInfo> PurchasedProducts() const;
    const std::vector<PurchaseBundle>& PurchaseRequests() const { return requests_; }

private:
    void Answer(const ProductReceivedInfo& product, PurchaseOutcome outcome);
    void DeliverSuccess(const ProductReceivedInfo& product, bool restoration);
    void DeliverFailure(PurchaseFailureReason reason, const ProductReceivedInfo& product, const std::string& text);
    std::vector<std::string> OwnedIds() const;
    void SaveOwned(const std::vector<std::string>& ids);

    MainThreadExecutor& executor_;
    std::shared_ptr<device::IKeyValueStorage> storage_;
    std::map<std::string, ProductReceivedInfo> catalogue_;
    IAPInitializationState status_ = IAPInitializationState::Initialized;
    std::shared_ptr<IPurchaseDelegate> delegate_;
    std::shared_ptr<IPurchaseConfirmer> confirmer_;
    std::map<std::string, PurchaseOutcome> outcomes_;
    PurchaseOutcome defaultOutcome_ = PurchaseOutcome::Succeed;
    std::vector<PurchaseBundle> requests_;
    std::vector<ProductReceivedInfo> pending_;
    int transactionCounter_ = 0;
    AnalyticsNotifications* notifications_ = nullptr;
};

} // namespace platform::sdk

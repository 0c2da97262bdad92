#include "platform/sdk/detail/Store.h"

#include "platform/json/Json.h"
#include "platform/sdk/detail/SdkLog.h"
#include "platform/storage/PosixFileSystem.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace platform::sdk {

const char* PurchaseFailureReasonName(PurchaseFailureReason reason) {
    static const char* names[] = {
        "PurchasingUnavailable", "ExistingPurchasePending", "ProductUnavailable",   "SignatureInvalid",
        "UserCancelled",         "PaymentDeclined",         "DuplicateTransaction", "Unknown"};
    auto index = static_cast<size_t>(reason);
    return index < 8 ? names[index] : "Unknown";
}

const char* RestoreResultName(RestoreResult result) {
    switch (result) {
    case RestoreResult::Success:
        return "Success";
    case RestoreResult::Failed:
        return "Failed";
    case RestoreResult::NotSupported:
        break;
    }
    return "NotSupported";
}

namespace {
using platform::json::Json;

std::optional<ProductType> ParseProductType(const Json& value) {
    if (value.is_number_integer()) {
        auto n = value.get<long long>();
        if (n >= 0 && n <= 3) return static_cast<ProductType>(n);
        return std::nullopt;
    }
    if (!value.is_string()) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    static const char* names[] = {"Consumable", "NonConsumable", "Subscription", "Unknown"};
    for (int i = 0; i < 4; ++i)
        if (text == names[i]) return static_cast<ProductType>(i);
    return std::nullopt;
}

std::optional<ProductReceivedInfo> ParseProduct(const Json& entry) {
    if (!entry.is_object()) return std::nullopt;
    auto id = entry.find("productId");
    if (id == entry.end() || !id->is_string() || id->get_ref<const std::string&>().empty()) return std::nullopt;
    ProductReceivedInfo product;
    product.ProductId = id->get<std::string>();
    auto type = ParseProductType(entry.value("type", Json("Consumable")));
    if (!type) return std::nullopt;
    product.Type = *type;
    auto price = entry.value("price", Json(0.0));
    if (!price.is_number() || !std::isfinite(price.get<double>()) || price.get<double>() < 0) return std::nullopt;
    product.PriceInfo.price = price.get<double>();
    auto text = entry.value("localizedPrice", Json(""));
    auto currency = entry.value("isoCurrencyCode", Json(""));
    if (!text.is_string() || !currency.is_string()) return std::nullopt;
    product.LocalizedPrice = text.get<std::string>();
    product.PriceInfo.isoCurrencyCode = currency.get<std::string>();
    return product;
}
} // namespace

Store::Store(MainThreadExecutor& executor, std::shared_ptr<device::IKeyValueStorage> storage)
    : executor_(executor), storage_(std::move(storage)) {}

bool Store::LoadCatalogueFromText(const std::string& text) {
    catalogue_.clear();
    auto doc = platform::json::TryParse(text).value_or(Json());
    auto products = doc.is_object() ? doc.find("products") : doc.end();
    if (!doc.is_object() || products == doc.end() || !products->is_array()) {
        SdkLogWrite(SdkLogLevel::Error, "Store: the product catalogue is not readable");
        return false;
    }
    size_t index = 0;
    for (const auto& entry : *products) {
        auto product = ParseProduct(entry);
        if (product)
            catalogue_[product->ProductId] = *product;
        else
            SdkLogWrite(SdkLogLevel::Error, "Store: catalogue entry " + std::to_string(index) + " skipped");
        ++index;
    }
    return true;
}

bool Store::LoadCatalogueFromFile(const std::string& path) {
    std::string text;
    const auto& files = platform::storage::PosixFileSystem::Shared();
    if (!files->Exists(path)) {
        catalogue_.clear();
        // A build may ship no products: the store then offers none (a catalogue that cannot be read is an error).
        SdkLogWrite(SdkLogLevel::Info, "Store: no product catalogue file; the store offers no products");
        return false;
    }
    if (const platform::storage::FsStatus read = files->ReadAll(path, text); !read) {
        catalogue_.clear();
        SdkLogWrite(SdkLogLevel::Error, "Store: the product catalogue cannot be read: " + read.Error);
        return false;
    }
    return LoadCatalogueFromText(text);
}

void Store::SetIAPStatus(IAPInitializationState status) {
    if (status == status_) return;
    status_ = status;
    OnIAPStatusUpdate.Raise(status);
}

void Store::RegisterPurchaseDelegate(std::shared_ptr<IPurchaseDelegate> purchaseDelegate) {
    delegate_ = std::move(purchaseDelegate);
    if (!delegate_) return;
    auto target = delegate_;
    bool ready = status_ == IAPInitializationState::Initialized;
    executor_.Post([target, ready] {
        if (ready)
            target->OnInitializeSuccess();
        else
            target->OnInitializeFailure("PurchasingUnavailable");
    });
}

void Store::Purchase(const PurchaseBundle& bundle) {
    requests_.push_back(bundle);
    auto product = FindProduct(bundle.ProductId);
    if (!product) {
        ProductReceivedInfo unknown;
        unknown.ProductId = bundle.ProductId;
        DeliverFailure(PurchaseFailureReason::ProductUnavailable, unknown, "Unknown product");
        return;
    }
    if (status_ != IAPInitializationState::Initialized) {
        DeliverFailure(PurchaseFailureReason::PurchasingUnavailable, *product, "The store is not initialized");
        return;
    }
    auto found = outcomes_.find(product->ProductId);
    PurchaseOutcome outcome = found == outcomes_.end() ? defaultOutcome_ : found->second;
    if (!confirmer_) return Answer(*product, outcome);
    auto info = *product;
    confirmer_->Confirm(
        info, [this, info, outcome](bool confirmed) { Answer(info, confirmed ? outcome : PurchaseOutcome::Cancel); });
}

void Store::Answer(const ProductReceivedInfo& product, PurchaseOutcome outcome) {
    switch (outcome) {
    case PurchaseOutcome::Succeed:
        return DeliverSuccess(product, false);
    case PurchaseOutcome::Fail:
        return DeliverFailure(PurchaseFailureReason::PaymentDeclined, product, "The payment was declined");
    case PurchaseOutcome::Cancel:
        return DeliverFailure(PurchaseFailureReason::UserCancelled, product, "The purchase was cancelled");
    case PurchaseOutcome::NeverAnswer:
        pending_.push_back(product);
        return;
    }
}

size_t Store::AnswerPendingPurchases(PurchaseOutcome outcome) {
    auto pending = std::move(pending_);
    pending_.clear();
    for (const auto& product : pending)
        Answer(product, outcome);
    return pending.size();
}

void Store::DeliverSuccess(const ProductReceivedInfo& product, bool restoration) {
    ProductReceivedInfo info = product;
    info.TransactionId = "desktop-" + std::to_string(++transactionCounter_);
    executor_.Post([this, info, restoration] {
        if (!delegate_) {
            SdkLogWrite(SdkLogLevel::Warning, "Store: no purchase delegate for " + info.ProductId);
            return;
        }
        auto target = delegate_;
        PurchaseValidation validation;
        validation.isRestorationPurchase = restoration;
        bool honoured = target->OnPurchaseComplete(info, validation);
        if (!honoured || restoration) return;
        if (notifications_) notifications_->OnIAPPurchaseRewarded.Raise(info.ProductId);
        storage_->SetInt(PurchaseCountKey, PurchaseCount() + 1);
        if (info.Type != ProductType::Consumable) {
            auto ids = OwnedIds();
            if (std::find(ids.begin(), ids.end(), info.ProductId) == ids.end()) ids.push_back(info.ProductId);
            SaveOwned(ids);
        }
        storage_->Save();
    });
}

void Store::DeliverFailure(PurchaseFailureReason reason, const ProductReceivedInfo& product, const std::string& text) {
    executor_.Post([this, reason, product, text] {
        if (!delegate_) {
            SdkLogWrite(SdkLogLevel::Warning, "Store: no purchase delegate for " + product.ProductId);
            return;
        }
        auto target = delegate_;
        target->OnPurchaseFailure(reason, product, text);
        if (notifications_) notifications_->OnIAPPurchaseFailed.Raise(product.ProductId);
    });
}

void Store::RestorePurchases(std::function<void(RestoreResult)> callback) {
    if (status_ != IAPInitializationState::Initialized) {
        executor_.Post([callback] {
            if (callback) callback(RestoreResult::Failed);
        });
        return;
    }
    for (const auto& id : OwnedIds()) {
        auto product = FindProduct(id);
        if (!product) {
            product = ProductReceivedInfo{};
            product->ProductId = id;
            product->Type = ProductType::NonConsumable;
        }
        DeliverSuccess(*product, true);
    }
    executor_.Post([callback] {
        if (callback) callback(RestoreResult::Success);
    });
}

std::string Store::GetLocalizedProductPrice(const std::string& productId) const {
    auto product = FindProduct(productId);
    return product ? product->LocalizedPrice : std::string();
}

std::optional<LocalizedPriceInfo> Store::GetLocalizedProductPriceInfo(const std::string& productId) const {
    auto product = FindProduct(productId);
    if (!product) return std::nullopt;
    return product->PriceInfo;
}

std::optional<ProductReceivedInfo> Store::FindProduct(const std::string& productId) const {
    auto it = catalogue_.find(productId);
    if (it == catalogue_.end()) return std::nullopt;
    return it->second;
}

int Store::PurchaseCount() const {
    int count = storage_->GetInt(PurchaseCountKey).value_or(0);
    return count < 0 ? 0 : count;
}

std::vector<ProductReceivedInfo> Store::PurchasedProducts() const {
    std::vector<ProductReceivedInfo> products;
    for (const auto& id : OwnedIds()) {
        auto product = FindProduct(id);
        if (product) products.push_back(*product);
    }
    return products;
}

std::vector<std::string> Store::OwnedIds() const {
    std::vector<std::string> ids;
    auto text = storage_->GetString(OwnedProductsKey);
    if (!text) return ids;
    auto doc = platform::json::TryParse(*text).value_or(Json());
    if (!doc.is_array()) return ids;
    for (const auto& id : doc)
        if (id.is_string()) ids.push_back(id.get<std::string>());
    return ids;
}

void Store::SaveOwned(const std::vector<std::string>& ids) {
    storage_->SetString(OwnedProductsKey, platform::json::WriteCompact(Json(ids)));
}

} // namespace platform::sdk

// Purchases on the desktop: a panel naming the product and its localised price, with "Buy" and "Cancel". Buying
// lets the store answer as configured; cancelling (or the panel going away unanswered) cancels the purchase.
#pragma once

#include "platform/sdk/detail/StoreTypes.h"
#include "platform/sdk/desktop/detail/DesktopPanel.h"

namespace platform::sdk {

class DesktopPurchaseConfirmer final : public IPurchaseConfirmer {
public:
    static constexpr const char* kCanvas = "SdkPurchaseCanvas";
    static constexpr const char* kProduct = "SdkPurchaseCanvas/Panel/Product";
    static constexpr const char* kPrice = "SdkPurchaseCanvas/Panel/Price";
    static constexpr const char* kBuy = "SdkPurchaseCanvas/Panel/BuyButton";
    static constexpr const char* kCancel = "SdkPurchaseCanvas/Panel/CancelButton";

    void Confirm(const ProductReceivedInfo& product, std::function<void(bool confirmed)> done) override;

    // The price as the player should read it: the store's localised text, else the amount and currency code.
    static std::string PriceText(const ProductReceivedInfo& product);

private:
    panel::Lifetime lifetime_ = panel::NewLifetime();
};

} // namespace platform::sdk

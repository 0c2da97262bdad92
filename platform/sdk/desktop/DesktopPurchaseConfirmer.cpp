/*
 * Asks the player to confirm a purchase and reports true for Buy and false for Cancel or a panel
 * that vanishes unanswered. Both buttons go through one DesktopPanelAnswer, so the store hears a
 * single reply.
 */
#include "platform/sdk/desktop/detail/DesktopPurchaseConfirmer.h"

#include "platform/sdk/desktop/detail/DesktopPanel.h"

#include <cmath>
#include <cstdio>

namespace platform::sdk {

std::string DesktopPurchaseConfirmer::PriceText(const ProductReceivedInfo& product) {
    // The store's own formatted price wins; the number is used only when that text is empty.
    if (!product.LocalizedPrice.empty()) return product.LocalizedPrice;
    double price = product.PriceInfo.price;
    // An unusable amount yields empty text, so the price row stays blank while the purchase can
    // still be confirmed.
    if (!std::isfinite(price) || price < 0) return std::string();
    char amount[64];
    std::snprintf(amount, sizeof amount, "%.2f", price);
    std::string text = amount;
    // A price of 4.99 with code EUR reads "4.99 EUR"; without a code it is just "4.99".
    if (!product.PriceInfo.isoCurrencyCode.empty()) text += " " + product.PriceInfo.isoCurrencyCode;
    return text;
}

void DesktopPurchaseConfirmer::Confirm(const ProductReceivedInfo& product, std::function<void(bool)> done) {
    SceneObject* canvas = panel::CreateCanvas(kCanvas, panel::kOpaqueOverlay);
    auto* answer = canvas->AddComponent<DesktopPanelAnswer>();
    answer->Expect(panel::WhileAlive(lifetime_, std::move(done)), false);
    SceneObject* box = panel::CreateBox(canvas, 860, 700);
    panel::AddText(panel::AddRow(box, "Title", 50, 100), "Confirm purchase", 60, panel::kInk, true);
    panel::AddText(panel::AddRow(box, "Product", 190, 90), product.ProductId, 48, panel::kInk);
    panel::AddText(panel::AddRow(box, "Price", 290, 90), PriceText(product), 56, panel::kAccent, true);

    Handle<DesktopPanelAnswer> owner(answer);
    panel::AddButton(box, "CancelButton", "Cancel", -200, 60, 340, panel::kQuiet, panel::kInk)
        ->onClick.Subscribe([owner] {
            if (DesktopPanelAnswer* a = owner.Get()) a->Answer(false);
        });
    panel::AddButton(box, "BuyButton", "Buy", 200, 60, 340)->onClick.Subscribe([owner] {
        if (DesktopPanelAnswer* a = owner.Get()) a->Answer(true);
    });
}

} // namespace platform::sdk

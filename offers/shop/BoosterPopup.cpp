/*
 * Sells a pack of one booster kind for coins from a pop-up that pauses the game through the global
 * time scale. OpenFor finds the pop-up of a kind, OpenPopup fills Price and Amount, and the buy
 * button either trades coins for boosters or announces that coins ran out and hands over to an
 * offer flow or the shop. Buying uses the Price and Amount left by the last opening, so OpenPopup
 * has to run first. The pause is shared with the shop, which restarts time when it closes; a bus
 * message lets the pop-up pause again.
 */
#include "offers/shop/BoosterPopup.h"

#include "foundation/kinds/BoostersMapping.h"
#include "foundation/logging/DelegateExtentions.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "persistence/inventory/InventoryServiceExtensions.h"
#include "persistence/remoteconfig/RemoteConfigs.h"
#include "persistence/remoteconfig/RemoteConfigsExtensions.h"
#include "platform/core/Find.h"
#include "platform/text/Format.h"
#include "platform/time/Time.h"
#include "shell/boosters/UIPowerUpButton.h"
#include "shell/localization/UILocalizationHelper.h"
#include "shell/shop/IShopPanel.h"

namespace offers {

namespace ge = Kettlevane::Essentials::GameEvents;
using Kettlevane::Essentials::MessageBusStatic;
using persistence::InventoryServiceExtensions;

using shell::UIPowerUpButton;

// OpenPopup may run before this Awake; initialized_ is then already true, and the pop-up it has
// just shown must not be hidden again.
void UIBoosterPopup::Awake() {
    // Hidden until a booster button opens it.
    if (!initialized_)
        if (auto* popup = Popup.Get()) popup->SetActive(false);
    // The callbacks hold a handle instead of this, so one that fires after the component is gone
    // finds null and does nothing.
    auto self = platform::Handle<UIBoosterPopup>(this);
    if (auto* button = PurchaseButton.Get())
        buyToken_ = button->onClick.Subscribe([self] {
            if (auto* p = self.Get()) p->OnPurchaseButtonClicked();
        });
    if (auto* button = CloseButton.Get())
        closeToken_ = button->onClick.Subscribe([self] {
            if (auto* p = self.Get()) p->ClosePopup();
        });
    textsToken_ = shell::UILocalizationHelper::AddDynamicTexts([self] {
        if (auto* p = self.Get()) p->LocalizeDynamicTexts();
    });
    MessageBusStatic::Bus().Bind<ge::ShopToggled>(this, &UIBoosterPopup::OnShopToggled);
}

void UIBoosterPopup::OnDestroy() {
    MessageBusStatic::Bus().UnBind<ge::ShopToggled>(this, &UIBoosterPopup::OnShopToggled);
    shell::UILocalizationHelper::RemoveDynamicTexts(textsToken_);
    if (auto* button = PurchaseButton.Get()) button->onClick.Unsubscribe(buyToken_);
    if (auto* button = CloseButton.Get()) button->onClick.Unsubscribe(closeToken_);
    // A scene left with the pop-up open must not keep the game paused.
    if (IsOpen()) platform::Time::SetTimeScale(1);
    shell::OfferFlowHooks::Dispose(oocOfferFlow_);
}

bool UIBoosterPopup::IsOpen() const {
    const platform::SceneObject* popup = Popup.Get();
    return popup && popup->activeSelf();
}

void UIBoosterPopup::OpenPopup() {
    const auto prices =
        persistence::RemoteConfigsExtensions::GetData<persistence::ItemPricesData, persistence::ItemPricesConfig>();
    switch (PowerUpType) {
    case PowerUpTypeEnum::Shuffle:
        Price = prices->BoosterShufflePackPrice;
        Amount = prices->BoosterShufflePackSize;
        break;
    case PowerUpTypeEnum::Magnet:
        Price = prices->BoosterRemoveBoxPackPrice;
        Amount = prices->BoosterRemoveBoxPackSize;
        break;
    case PowerUpTypeEnum::Cannon:
        Price = prices->BoosterClearDockPackPrice;
        Amount = prices->BoosterClearDockPackSize;
        break;
    }
    if (auto* text = PriceTxt.Get()) text->SetText(platform::Format("{0:N0}", Price));
    if (auto* text = AmountTxt.Get()) text->SetText("x" + std::to_string(Amount));
    // Needs Amount from the switch above, because the line it builds ends in "x" and that number.
    LocalizeDynamicTexts();
    initialized_ = true;
    if (auto* popup = Popup.Get()) popup->SetActive(true);
    platform::Time::SetTimeScale(0);
}

// Time goes back to 1 whatever it was before the opening, since OpenPopup does not keep the
// earlier value.
void UIBoosterPopup::ClosePopup() {
    platform::Time::SetTimeScale(1);
    if (auto* popup = Popup.Get()) popup->SetActive(false);
}

void UIBoosterPopup::LocalizeDynamicTexts() {
    if (auto* text = AmountTxt2.Get())
        text->SetText(shell::UILocalizationHelper::GetLocalizedText("Generic.Get") + " x" + std::to_string(Amount));
}

void UIBoosterPopup::OnPurchaseButtonClicked() {
    // The balance is read at the click and not at the opening, as coins may have come in while the
    // pop-up waited.
    if (InventoryServiceExtensions::GetCoinsAmount() >= Price) {
        ClosePopup();
        const std::string placement = Dravelin::Common::BoostersMapping::GetBoosterKey(PowerUpType)
                                          .value_or(UIPowerUpButton::KindName(PowerUpType)) +
                                      "_purchase";
        persistence::EventContextMap context{
            {"booster_name", platform::json::Json(Dravelin::Common::BoostersMapping::GetBoosterNamesJoined())}};
        InventoryServiceExtensions::SpendCoins(Price, persistence::TransactionCost::Coins(placement, 1, context), true);
        // The cast keeps the fraction: 1000 coins for 3 boosters is 333.33 each, not 333. A pack
        // size of 0 gives 0 instead of a division by zero.
        const double unitCost = Amount > 0 ? static_cast<double>(Price) / Amount : 0.0;
        InventoryServiceExtensions::AdjustBooster(UIPowerUpButton::KindName(PowerUpType), Amount,
                                                  persistence::TransactionCost::Coins(placement, unitCost), true);
        Kettlevane::Essentials::DelegateExtentions::InvokeSafe(&UIPowerUpButton::OnRefreshBoosterVisuals, PowerUpType);
        MessageBusStatic::Bus().Send(ge::PowerUpPurchased{PowerUpType, Price});
        return;
    }
    MessageBusStatic::Bus().Send(ge::OutOfCoins{});
    // The pop-up stays open beneath the offer or the shop; a bought offer buys the pack when its coins now suffice.
    auto resume = [self = platform::Handle<UIBoosterPopup>(this)] {
        // This may run long after the click, so it checks that the pop-up still exists, is still
        // open and can now be paid for. The coin check also keeps the call below on its buying
        // branch, so a resume cannot start the offer flow again.
        UIBoosterPopup* popup = self.Get();
        if (popup && popup->IsOpen() && InventoryServiceExtensions::GetCoinsAmount() >= popup->Price)
            popup->OnPurchaseButtonClicked();
    };
    // The shop opens only when no offer flow takes the moment, so the player never gets both from
    // one click.
    if (shell::OfferFlowHooks::TryHandleOutOfCoins(oocOfferFlow_, "shop_booster", shell::ShopLocation::in_game, resume))
        return;
    if (auto* shop = shell::IShopPanel::Instance()) shop->ShowShop(shell::ShopLocation::in_game, "shop_booster");
}

// UIShop sets the time scale to 1 before it sends its closing message, so the 0 set here is the
// value that stays.
void UIBoosterPopup::OnShopToggled(const ge::ShopToggled& message) {
    // The shop closing over the pop-up resumes the game; the pop-up still waits for the player.
    if (!message.IsOpen && IsOpen()) platform::Time::SetTimeScale(0);
}

UIBoosterPopup* UIBoosterPopup::Find(PowerUpTypeEnum type) {
    for (UIBoosterPopup* popup : platform::FindObjectsOfType<UIBoosterPopup>())
        if (popup->PowerUpType == type) return popup;
    return nullptr;
}

// False means that the scene has no pop-up of this kind and that nothing was opened or paused.
bool UIBoosterPopup::OpenFor(PowerUpTypeEnum type) {
    UIBoosterPopup* popup = Find(type);
    if (!popup) return false;
    popup->OpenPopup();
    return true;
}

} // namespace offers

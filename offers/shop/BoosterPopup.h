// The pop-up a booster button opens at an empty stock: a pack of that booster for coins (its price and size from the
// remote item prices). Enough coins buy it and the button shows the new stock; too few send the player to the
// out-of-coins offer, the mini shop or the shop, the pop-up waiting beneath it. The game is paused while it is open.
#pragma once

#include "foundation/kinds/PowerUpTypeEnum.h"
#include "foundation/messaging/GameEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/shop/OfferFlowHooks.h"

#include <memory>
#include <string>

namespace offers {

using Dravelin::Common::PowerUpTypeEnum;

class UIBoosterPopup : public platform::Component {
public:
    PowerUpTypeEnum PowerUpType = PowerUpTypeEnum::Shuffle;
    // What opening shows and closing hides.
    platform::Handle<platform::SceneObject> Popup;
    platform::Handle<platform::ui::Text> PriceTxt, AmountTxt, AmountTxt2;
    platform::Handle<platform::ui::Button> PurchaseButton, CloseButton;
    int Price = 0;
    int Amount = 0;

    void OpenPopup();
    void ClosePopup();
    void OnPurchaseButtonClicked();
    void LocalizeDynamicTexts();
    bool IsOpen() const;
    // The scene's pop-up of that booster (none when the scene has none), and the opening the booster buttons call.
    static UIBoosterPopup* Find(PowerUpTypeEnum type);
    static bool OpenFor(PowerUpTypeEnum type);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnShopToggled(const Kettlevane::Essentials::GameEvents::ShopToggled& message);

    // The out-of-coins offer of the buy button (made on first use, disposed with the pop-up).
    std::shared_ptr<shell::IBlockerOfferFlow> oocOfferFlow_;
    bool initialized_ = false;
    platform::EventToken buyToken_ = 0, closeToken_ = 0, textsToken_ = 0;
};

} // namespace offers

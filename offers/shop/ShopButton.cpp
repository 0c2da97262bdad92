/*
 * Applies one visibility rule to the shop button again whenever a bound game event arrives; the
 * bindings last from Awake to OnDestroy, not just while the object is active, so a button that hid
 * its own object can be shown again.
 */
#include "offers/shop/ShopButton.h"

#include "foundation/messaging/MessageBusStatic.h"
#include "offers/flows/OfferFlows.h"
#include "offers/integration/PurchaseContexts.h"

namespace offers {

using Kettlevane::Essentials::MessageBusStatic;
namespace ge = Kettlevane::Essentials::GameEvents;

// Both parts must hold: in the pop-up variant with no active feature for the trigger the button
// stays, or the player would have neither offer nor shop.
bool ShopButton::ShouldHide() {
    return OocVariantRouter::IsPopupVariant() &&
           FeaturePrioritySelector::HasActiveFeaturesForTrigger(DadoriRoraTriggers::OutOfCoins);
}

void ShopButton::ApplyOocButtonFlow() {
    SetButtonActive(!ShouldHide());
}

void ShopButton::SetButtonActive(bool active) {
    platform::SceneObject* target = buttonTarget.Get();
    if (!target) target = gameObject();
    if (target) target->SetActive(active);
}

void ShopButton::Awake() {
    auto& bus = MessageBusStatic::Bus();
    bus.Bind<ge::Start>(this, &ShopButton::OnStart);
    bus.Bind<ge::Revive>(this, &ShopButton::OnRevive);
    bus.Bind<ge::Failed>(this, &ShopButton::OnFailed);
    bus.Bind<ge::Completed>(this, &ShopButton::OnCompleted);
}

void ShopButton::OnDestroy() {
    auto& bus = MessageBusStatic::Bus();
    bus.UnBind<ge::Start>(this, &ShopButton::OnStart);
    bus.UnBind<ge::Revive>(this, &ShopButton::OnRevive);
    bus.UnBind<ge::Failed>(this, &ShopButton::OnFailed);
    bus.UnBind<ge::Completed>(this, &ShopButton::OnCompleted);
}

} // namespace offers

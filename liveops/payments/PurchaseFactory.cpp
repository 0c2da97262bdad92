/*
 * Chooses the payment class by the price's real class and connects it to the game's hooks, which
 * are static and therefore shared by all payments. Payments reach the hooks only through the
 * static functions here, which cope with a hook that is not set.
 */
#include "liveops/payments/PurchaseFactory.h"

#include "foundation/locator/TypeName.h"
#include "platform/core/Exceptions.h"

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace liveops {
namespace {

// The readable class name of a price, for the refusal message.
std::string ClassName(const IPrice& price) {
    // IPrice has virtual functions, so typeid on the reference names the derived class, not
    // IPrice.
    return Kettlevane::Essentials::QualifiedTypeName(typeid(price));
}

} // namespace

std::shared_ptr<IPayment> PurchaseFactory::Create(const std::shared_ptr<IPrice>& price) {
    if (!price) return nullptr;
    if (auto iap = std::dynamic_pointer_cast<RealCurrencyPrice>(price)) {
        auto payment = std::make_shared<IAPPayment>(iap);
        // Subscribed before the payment is handed out, so the event raised by Start already has
        // its listener.
        payment->purchaseIAP.Subscribe([](const std::string& productId) { PurchaseIAP(productId); });
        return payment;
    }
    // The payment gets the static functions, not copies of the stored hooks; a copy would keep
    // whatever was set at this moment.
    if (auto vc = std::dynamic_pointer_cast<VirtualCurrencyPrice>(price))
        return std::make_shared<VirtualCurrencyPayment>(vc, &CurrencyAvailability, &CurrencyDebit);
    if (auto rv = std::dynamic_pointer_cast<RewardedVideoPrice>(price))
        return std::make_shared<RewardedVideoPayment>(rv);
    if (std::dynamic_pointer_cast<FreePrice>(price)) return std::make_shared<FreePayment>();
    throw platform::NotSupportedException("Type " + ClassName(*price) + " unexpected.");
}

bool PurchaseFactory::CurrencyAvailability(const std::string& item, std::int32_t quantity) {
    // Without a hook the answer is no, so a currency payment fails before it reaches the debit.
    return currencyAvailability_ ? currencyAvailability_(item, quantity) : false;
}

void PurchaseFactory::CurrencyDebit(const std::string& item, std::int32_t quantity) {
    if (currencyDebit_) currencyDebit_(item, quantity);
}

void PurchaseFactory::PurchaseIAP(const std::string& productId) {
    if (purchaseIAP_) purchaseIAP_(productId);
}

void PurchaseFactory::SetHooks(VirtualCurrencyPayment::Availability availability, VirtualCurrencyPayment::Debit debit,
                               std::function<void(const std::string&)> purchase) {
    // All three hooks are replaced together; an empty function removes its hook, which is how
    // Reset works.
    currencyAvailability_ = std::move(availability);
    currencyDebit_ = std::move(debit);
    purchaseIAP_ = std::move(purchase);
}

} // namespace liveops

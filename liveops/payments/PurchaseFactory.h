// Turns a price into the payment that collects it. The game's hooks (currency check and debit, store purchase)
// are read when a payment uses them, so payments made before the bridge was linked still reach it.
#pragma once

#include "liveops/payments/Payments.h"

#include <functional>
#include <memory>

namespace liveops {

class PurchaseFactory {
public:
    // Nothing for no price; NotSupportedException ("Type {0} unexpected.") for a price class it does not know.
    static std::shared_ptr<IPayment> Create(const std::shared_ptr<IPrice>& price);

    static bool CurrencyAvailability(const std::string& item, std::int32_t quantity);
    static void CurrencyDebit(const std::string& item, std::int32_t quantity);
    static void PurchaseIAP(const std::string& productId);

    static void SetHooks(VirtualCurrencyPayment::Availability availability, VirtualCurrencyPayment::Debit debit,
                         std::function<void(const std::string&)> purchase);
    static void Reset() { SetHooks({}, {}, {}); }

private:
    static inline VirtualCurrencyPayment::Availability currencyAvailability_;
    static inline VirtualCurrencyPayment::Debit currencyDebit_;
    static inline std::function<void(const std::string&)> purchaseIAP_;
};

} // namespace liveops

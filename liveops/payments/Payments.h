// The four payments: free, store, rewarded videos and soft currency.
#pragma once

#include "liveops/payments/Payment.h"
#include "liveops/payments/Prices.h"

#include <functional>

namespace liveops {

class FreePayment final : public Payment {
public:
    static constexpr const char* Type = "free";
    bool CanAfford() override { return true; }
    void Start() override;
};

// Starts a store purchase; the answer is set from outside as Paid or Failed.
class IAPPayment final : public Payment {
public:
    static constexpr const char* Type = "iap";
    explicit IAPPayment(std::shared_ptr<RealCurrencyPrice> p) : price(std::move(p)) {}
    bool CanAfford() override { return true; }
    void Start() override;
    std::shared_ptr<RealCurrencyPrice> price;
    platform::Event<const std::string&> purchaseIAP;
};

// Plays the price's videos one after another; a video not watched to its end fails the payment.
class RewardedVideoPayment final : public Payment {
public:
    static constexpr const char* Type = "rv";
    explicit RewardedVideoPayment(std::shared_ptr<RewardedVideoPrice> p) : price(std::move(p)) {}
    bool CanAfford() override;
    void Start() override;
    std::shared_ptr<RewardedVideoPrice> price;
    std::int32_t RVLeft = 0;

private:
    void ShowNext();
    void OnVideoEnded(bool watched);
};

class VirtualCurrencyPayment final : public Payment {
public:
    static constexpr const char* Type = "virtual_currency";
    using Availability = std::function<bool(const std::string&, std::int32_t)>;
    using Debit = std::function<void(const std::string&, std::int32_t)>;
    VirtualCurrencyPayment(std::shared_ptr<VirtualCurrencyPrice> p, Availability availability, Debit debit)
        : price(std::move(p)), currencyAvailability(std::move(availability)), currencyDebit(std::move(debit)) {}
    bool CanAfford() override;
    void Start() override;
    std::shared_ptr<VirtualCurrencyPrice> price;
    Availability currencyAvailability;
    Debit currencyDebit;
};

} // namespace liveops

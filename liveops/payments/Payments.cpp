/*
 * Starts each kind of payment and moves it through its states. Every Start reports Started first;
 * free and currency payments then finish within the same call, while videos continue through
 * callbacks.
 */
#include "liveops/payments/Payments.h"

#include "platform/sdk/TolmicBrask.h"

namespace liveops {

void FreePayment::Start() {
    SetState(PaymentState::Started);
    SetState(PaymentState::Paid);
}

void IAPPayment::Start() {
    SetState(PaymentState::Started);
    if (price) purchaseIAP.Raise(price->productId);
}

bool RewardedVideoPayment::CanAfford() {
    return platform::sdk::TolmicBrask::IsRewardedVideoAvailable();
}

void RewardedVideoPayment::Start() {
    SetState(PaymentState::Started);
    if (!CanAfford()) {
        SetState(PaymentState::Failed);
        return;
    }
    RVLeft = price ? price->amount : 0;
    ShowNext();
}

void RewardedVideoPayment::ShowNext() {
    // The callback holds the payment weakly, so an answer that arrives after the payment is gone
    // is dropped.
    std::weak_ptr<Payment> weak = weak_from_this();
    platform::sdk::TolmicBrask::ShowRewardedVideo(
        [weak](bool watched) {
            if (auto self = std::static_pointer_cast<RewardedVideoPayment>(weak.lock())) self->OnVideoEnded(watched);
        },
        "");
}

void RewardedVideoPayment::OnVideoEnded(bool watched) {
    if (!watched) {
        SetState(PaymentState::Failed);
        return;
    }
    // With a price of 2 videos, the first leaves 1 and shows another, the second leaves 0 and the
    // state becomes Paid.
    --RVLeft;
    if (RVLeft <= 0) {
        SetState(PaymentState::Paid);
    } else {
        ShowNext();
    }
}

bool VirtualCurrencyPayment::CanAfford() {
    // A price of nothing or less is a document fault: asking the game for it would credit the player.
    return price && price->IsValid() && currencyAvailability &&
           currencyAvailability(price->currencyType, price->amount);
}

void VirtualCurrencyPayment::Start() {
    SetState(PaymentState::Started);
    if (!CanAfford()) {
        SetState(PaymentState::Failed);
        return;
    }
    // The debit comes before Paid, so listeners that react to Paid run after the currency was
    // asked for.
    if (currencyDebit) currencyDebit(price->currencyType, price->amount);
    SetState(PaymentState::Paid);
}

} // namespace liveops

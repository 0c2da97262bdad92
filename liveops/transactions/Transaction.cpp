/*
 * Drives a purchase through the states of its payment. The constructors subscribe to the payment,
 * and OnPaymentStateChanged does the rest: Paid leads to Grant, which sets Rewarded or Failed, and
 * that change comes back through the same handler to Complete. Complete raises the event, then
 * Release drops the subscription and all handlers. Rewarding functions and completion handlers
 * must therefore be attached before the payment is paid or fails.
 */
#include "liveops/transactions/Transaction.h"

#include "liveops/payments/PurchaseFactory.h"
#include "liveops/transactions/ItemCatalog.h"
#include "platform/core/Exceptions.h"
#include "platform/crypto/Guid.h"
#include "platform/log/Log.h"

namespace liveops {

Transaction::Transaction(std::string purchaseId, std::shared_ptr<IPrice> price, const std::shared_ptr<Reward>& reward)
    : _payment(PurchaseFactory::Create(price)) {
    if (!_payment) throw platform::ArgumentNullException("Purchase is null");
    _receipt = std::make_shared<TransactionReceipt>();
    _receipt->purchaseId = std::move(purchaseId);
    _receipt->price = std::move(price);
    if (reward) _receipt->rewards = reward->items;
    _receipt->uuid = platform::NewGuid();
    Listen();
}

// _payment is declared before _receipt, so the price is read before the receipt is moved from; the
// order of the two members matters. A null receipt gives a null price.
Transaction::Transaction(std::shared_ptr<TransactionReceipt> receipt)
    : _payment(PurchaseFactory::Create(receipt ? receipt->price : nullptr)), _receipt(std::move(receipt)) {
    if (!_payment) throw platform::ArgumentNullException("Purchase is null");
    Listen();
}

Transaction::~Transaction() {
    // The payment is shared and may outlive this object, while the subscribed lambda holds a plain
    // this.
    if (_payment && paymentToken_) _payment->stateChanged().Unsubscribe(paymentToken_);
}

void Transaction::Listen() {
    paymentToken_ = _payment->stateChanged().Subscribe([this](PaymentState state) { OnPaymentStateChanged(state); });
}

const std::optional<std::vector<ItemToQuantity>>* Transaction::Rewards() const {
    // Points into the receipt, so it is valid only while the receipt lives. A null pointer means
    // no receipt, an empty optional a receipt without rewards.
    return _receipt ? &_receipt->rewards : nullptr;
}

void Transaction::Start() {
    _payment->Start();
}

void Transaction::ValidatePayment() {
    _payment->SetState(PaymentState::Paid);
}

void Transaction::Fail() {
    _payment->SetState(PaymentState::Failed);
}

void Transaction::AddRewardingFunc(RewardingFunc func) {
    if (func) rewardingFunc_.push_back(std::move(func));
}

void Transaction::OnPaymentStateChanged(PaymentState state) {
    switch (state) {
    case PaymentState::Failed:
        // Set before Complete, so completion handlers already see the result through IsSuccess.
        isSuccess_ = false;
        Complete(false);
        break;
    case PaymentState::Rewarded:
        isSuccess_ = true;
        Complete(true);
        break;
    case PaymentState::Paid:
        try {
            Grant();
        } catch (const std::exception& e) {
            platform::Log::Error(std::string("Transaction Rewarding Failed with exception: ") + e.what());
            _payment->SetState(PaymentState::Failed);
        }
        break;
    case PaymentState::None:
    case PaymentState::Started:
        break;
    }
}

void Transaction::Grant() {
    // With no function to grant the rewards, the payment fails rather than completing with nothing
    // given.
    if (rewardingFunc_.empty() || !RefreshRewards()) {
        _payment->SetState(PaymentState::Failed);
        return;
    }
    bool granted = false;
    // Works on a copy because a function may attach others or cause the list to be cleared. Each
    // one runs whatever the earlier answers were: true then false ends as Failed.
    for (const auto& func : std::vector(rewardingFunc_))
        granted = func(*this);
    _payment->SetState(granted ? PaymentState::Rewarded : PaymentState::Failed);
}

// Every line needs a valid item; unresolved ones are looked up again in the current offers document.
bool Transaction::RefreshRewards() {
    if (!_receipt || !_receipt->rewards) {
        platform::Log::Error("Transaction Rewarding Failed: No rewards to process");
        return false;
    }
    auto catalog = ItemCatalog::Instance();
    // All lines are resolved before any rewarding function runs, so one bad line out of three
    // grants nothing. Items already valid are kept and not looked up again.
    for (auto& line : *_receipt->rewards) {
        if (line.item && line.item->IsValid()) continue;
        std::optional<Item> item = catalog ? catalog->GetItemById(line.itemId) : std::nullopt;
        if (!item || !item->IsValid()) {
            platform::Log::Error("Transaction Rewarding Failed: Invalid or unnamed item " + line.itemId);
            return false;
        }
        line.item = std::move(item);
    }
    return true;
}

void Transaction::Complete(bool success) {
    // A completion handler may drop the last owner; the transaction stays alive until it has let go of everyone.
    auto keepAlive = weak_from_this().lock();
    // Errors thrown by handlers are logged here, so Release still follows.
    transactionCompleted.RaiseSafe(
        [](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                platform::Log::Error(std::string("Transaction completion handler failed: ") + e.what());
            } catch (...) {
                platform::Log::Error("Transaction completion handler failed");
            }
        },
        *this, success);
    Release();
}

void Transaction::Release() {
    if (paymentToken_) _payment->stateChanged().Unsubscribe(paymentToken_);
    // Zero tells the destructor that there is nothing left to unsubscribe.
    paymentToken_ = 0;
    // Handlers may own a shared pointer to this transaction; clearing both lists breaks such a
    // cycle.
    rewardingFunc_.clear();
    transactionCompleted.Clear();
}

} // namespace liveops

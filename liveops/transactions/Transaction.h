// One purchase: the payment made from its price and the receipt of what it buys. When the payment is paid, the
// transaction grants its reward lines through the granting function and completes; then it lets go of every
// listener. Transactions live in shared pointers.
#pragma once

#include "liveops/payments/Payment.h"
#include "liveops/transactions/TransactionReceipt.h"
#include "platform/core/Event.h"

#include <functional>
#include <memory>

namespace liveops {

class Transaction : public std::enable_shared_from_this<Transaction> {
public:
    using RewardingFunc = std::function<bool(Transaction&)>;

    // ArgumentNullException "Purchase is null" when the price gives no payment.
    Transaction(std::string purchaseId, std::shared_ptr<IPrice> price, const std::shared_ptr<Reward>& reward);
    explicit Transaction(std::shared_ptr<TransactionReceipt> receipt);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Start();
    // The store (or a restore) reported the purchase: granting and completion run inside this call.
    void ValidatePayment();
    void Fail();

    bool IsSuccess() const { return isSuccess_; }
    void SetIsSuccess(bool value) { isSuccess_ = value; }
    const std::optional<std::vector<ItemToQuantity>>* Rewards() const;
    const std::shared_ptr<TransactionReceipt>& Receipt() const { return _receipt; }
    const std::shared_ptr<IPayment>& Payment() const { return _payment; }

    // When several are attached, the answer of the last one counts.
    void AddRewardingFunc(RewardingFunc func);
    platform::Event<Transaction&, bool> transactionCompleted;

private:
    void Listen();
    void OnPaymentStateChanged(PaymentState state);
    void Grant();
    bool RefreshRewards();
    void Complete(bool success);
    void Release();

    std::shared_ptr<IPayment> _payment;
    std::shared_ptr<TransactionReceipt> _receipt;
    std::vector<RewardingFunc> rewardingFunc_;
    platform::EventToken paymentToken_ = 0;
    bool isSuccess_ = false;
};

} // namespace liveops

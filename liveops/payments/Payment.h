// Collecting a price. A payment reports its progress as states; a state set while states are being delivered waits
// its turn, so every listener sees them in order and a whole purchase can complete inside one call.
#pragma once

#include "platform/core/Event.h"

#include <deque>
#include <memory>
#include <string>

namespace liveops {

enum class PaymentState { None = 0, Started = 1, Failed = 2, Paid = 3, Rewarded = 4 };

const char* ToString(PaymentState state);

class IPayment {
public:
    virtual ~IPayment() = default;
    virtual PaymentState State() const = 0;
    virtual platform::Event<PaymentState>& stateChanged() = 0;
    virtual bool CanAfford() = 0;
    virtual void SetState(PaymentState state) = 0;
    virtual void Start() = 0;
};

// Payments live in shared pointers: delivery keeps the payment alive while its listeners run.
class Payment : public IPayment, public std::enable_shared_from_this<Payment> {
public:
    PaymentState State() const override { return _state; }
    platform::Event<PaymentState>& stateChanged() override { return stateChanged_; }
    // Queues the state unless it is the last one delivered; a handler's failure is reported and the others run.
    void SetState(PaymentState state) override;

protected:
    PaymentState _state = PaymentState::None;

private:
    void Deliver();

    bool _isProcessingStatus = false;
    std::deque<PaymentState> _statusQueue;
    platform::Event<PaymentState> stateChanged_;
};

} // namespace liveops

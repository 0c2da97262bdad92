/*
 * Passes payment states to listeners strictly one after another: SetState queues, and the
 * outermost call runs the loop in Deliver until the queue is empty.
 */
#include "liveops/payments/Payment.h"

#include "foundation/logging/DelegateExtentions.h"

namespace liveops {
namespace {

// Clears the delivering mark however delivery ends.
struct DeliveryMark {
    bool& flag;
    explicit DeliveryMark(bool& f) : flag(f) { flag = true; }
    ~DeliveryMark() { flag = false; }
};

} // namespace

const char* ToString(PaymentState state) {
    switch (state) {
    case PaymentState::None:
        return "None";
    case PaymentState::Started:
        return "Started";
    case PaymentState::Failed:
        return "Failed";
    case PaymentState::Paid:
        return "Paid";
    case PaymentState::Rewarded:
        return "Rewarded";
    }
    return "Unknown";
}

void Payment::SetState(PaymentState state) {
    if (state == _state) return;
    _statusQueue.push_back(state);
    // A call from inside a listener only queues; the loop already running delivers it afterwards.
    if (!_isProcessingStatus) Deliver();
}

void Payment::Deliver() {
    // Declared before the mark so that it is released after it: the mark's destructor still writes
    // to this object, which a listener may have let go.
    auto keepAlive = weak_from_this().lock();
    DeliveryMark mark(_isProcessingStatus);
    while (!_statusQueue.empty()) {
        _state = _statusQueue.front();
        _statusQueue.pop_front();
        Kettlevane::Essentials::DelegateExtentions::InvokeSafe(stateChanged_, _state, "Payment stateChanged");
    }
}

} // namespace liveops

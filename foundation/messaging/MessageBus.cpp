#include "foundation/messaging/MessageBus.h"

namespace Kettlevane::Essentials {

platform::EventToken MessageBus::SubscribeOnHandleMessageException(ErrorHandler handler) {
    std::lock_guard lock(errorMutex_);
    return onHandleMessageException_.Subscribe(std::move(handler));
}

bool MessageBus::UnsubscribeOnHandleMessageException(platform::EventToken token) {
    std::lock_guard lock(errorMutex_);
    return onHandleMessageException_.Unsubscribe(token);
}

void MessageBus::RaiseHandlerError(std::exception_ptr error) {
    platform::Event<std::exception_ptr> snapshot;
    {
        std::lock_guard lock(errorMutex_);
        snapshot = onHandleMessageException_;
    }
    // A subscriber's own error ends the Send and reaches the sender.
    if (!snapshot.Empty()) snapshot.Raise(error);
}

void MessageBus::ThrowModified() {
    throw platform::InvalidOperationException("Collection was modified; enumeration operation may not execute.");
}

} // namespace Kettlevane::Essentials

/*
 * Passes handler errors to the bus's exception event and raises the error for a collection
 * modified during enumeration.
 */
#include "foundation/messaging/MessageBus.h"

namespace Kettlevane::Essentials {

void MessageBus::RaiseHandlerError(std::exception_ptr error) {
    if (!OnHandleMessageException.Empty()) OnHandleMessageException.Raise(error);
}

void MessageBus::ThrowModified() {
    throw platform::InvalidOperationException("Collection was modified; enumeration operation may not execute.");
}

} // namespace Kettlevane::Essentials

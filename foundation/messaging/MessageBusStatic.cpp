/*
 * Builds the shared bus on demand; Reset invalidates references taken earlier, and the next Bus()
 * starts empty.
 */
#include "foundation/messaging/MessageBusStatic.h"

namespace Kettlevane::Essentials {

MessageBus& MessageBusStatic::Bus() {
    if (!busInstance_) busInstance_ = new MessageBus();
    return *busInstance_;
}

void MessageBusStatic::Reset() {
    delete busInstance_;
    busInstance_ = nullptr;
}

} // namespace Kettlevane::Essentials

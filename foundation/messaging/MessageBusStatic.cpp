#include "foundation/messaging/MessageBusStatic.h"

namespace Kettlevane::Essentials {

MessageBus& MessageBusStatic::Bus() {
    if (!busInstance_) busInstance_ = std::make_unique<MessageBus>();
    return *busInstance_;
}

void MessageBusStatic::Reset() {
    busInstance_.reset();
}

} // namespace Kettlevane::Essentials

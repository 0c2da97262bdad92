// The process-wide message bus every part of the game uses.
#pragma once

#include "foundation/Essentials.h"
#include "foundation/messaging/MessageBus.h"

#include <memory>

namespace Kettlevane::Essentials {

class MessageBusStatic {
public:
    // Created on first use; the same instance on every call. It is never destroyed at exit, so that objects that
    // outlive static destruction (services held by the process-wide container) can still unbind from it.
    static MessageBus& Bus();
    // Drops the instance and its bindings (tests only).
    static void Reset();

private:
    static inline MessageBus* busInstance_ = nullptr;
};

} // namespace Kettlevane::Essentials

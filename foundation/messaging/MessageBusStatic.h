// The process-wide message bus every part of the game uses.
#pragma once

#include "foundation/Essentials.h"
#include "foundation/messaging/MessageBus.h"

#include <memory>

namespace Kettlevane::Essentials {

class MessageBusStatic {
public:
    // Created on first use; the same instance on every call.
    static MessageBus& Bus();
    // Drops the instance and its bindings (tests only).
    static void Reset();

private:
    static inline std::unique_ptr<MessageBus> busInstance_;
};

} // namespace Kettlevane::Essentials

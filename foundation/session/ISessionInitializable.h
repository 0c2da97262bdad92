// A long-lived service that needs asynchronous set-up before the first scene plays. Services run one at a time by
// ascending Order (see SessionInitializableOrderConsts).
#pragma once

#include "foundation/Essentials.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tasks/Task.h"

namespace Kettlevane::Essentials {

class ISessionInitializable {
public:
    virtual ~ISessionInitializable() = default;
    virtual int Order() const = 0;
    virtual platform::Task<void> Initialize(platform::CancellationToken ctoken) = 0;
};

} // namespace Kettlevane::Essentials

// Start-up services whose subsystems the game does not have yet: each takes its place in the ordered session start
// (so the order and the log show the whole sequence) and completes at once. Replaced by the real service when its
// subsystem lands.
#pragma once

#include "foundation/session/ISessionInitializable.h"
#include "foundation/session/SessionInitializableOrderConsts.h"

#include <string>

namespace app {

class PendingStartupService : public Kettlevane::Essentials::ISessionInitializable {
public:
    int Order() const override = 0;
    platform::Task<void> Initialize(platform::CancellationToken) override { co_return; }
};

// One class per place, so the container binds each once and the start-up log names it.
#define TESSALOOP_PENDING_STARTUP(Name, order)                                                                         \
    class Name final : public PendingStartupService {                                                                  \
    public:                                                                                                            \
        int Order() const override { return order; }                                                                   \
    };

using Orders = Kettlevane::Essentials::SessionInitializableOrderConsts;
#undef TESSALOOP_PENDING_STARTUP

} // namespace app

// Runs every session initialisable one at a time by ascending Order, then starts the startables. A failing or
// cancelled service is reported and skipped; the token is handed on, never tested between services.
#pragma once

#include "foundation/Essentials.h"
#include "foundation/session/ISessionInitializable.h"
#include "foundation/session/SessionStarter.h"

#include <memory>
#include <vector>

namespace platform::di {
class DiContainer;
}

namespace Kettlevane::Essentials {

class SessionInitializer {
public:
    // Sorts `systems` by Order, stably: equal orders keep the given order.
    SessionInitializer(std::vector<std::shared_ptr<ISessionInitializable>> systems,
                       std::shared_ptr<SessionStarter> sessionStarter);

    // The initializer must outlive the returned task (the container keeps it for the process).
    platform::Task<void> Initialize(platform::CancellationToken ctoken);

    const std::vector<std::shared_ptr<ISessionInitializable>>& Systems() const { return _systems; }

    // Binds SessionStarter and SessionInitializer in `container`, fed with every ISessionStartable and
    // ISessionInitializable binding in binding order.
    static void Bind(platform::di::DiContainer& container);

private:
    std::vector<std::shared_ptr<ISessionInitializable>> _systems;
    std::shared_ptr<SessionStarter> _sessionStarter;
};

} // namespace Kettlevane::Essentials

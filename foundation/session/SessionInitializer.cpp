/*
 * Drives the session's start: the constructor drops null services and sorts the rest, Initialize
 * awaits them one after another, and the starter is called at the end. Bind registers both classes
 * so that the container can supply their service lists.
 */
#include "foundation/session/SessionInitializer.h"

#include "foundation/logging/LoggerUtils.h"
#include "foundation/session/SystemName.h"
#include "platform/di/DiContainer.h"

#include <algorithm>
#include <exception>
#include <string>

namespace Kettlevane::Essentials {

namespace {
void Progress(const std::string& text) {
    LoggerUtils::LogCustom(text, LoggerUtils::LIGHT_BLUE);
}
} // namespace

SessionInitializer::SessionInitializer(std::vector<std::shared_ptr<ISessionInitializable>> systems,
                                       std::shared_ptr<SessionStarter> sessionStarter)
    : _sessionStarter(std::move(sessionStarter)) {
    for (auto& system : systems)
        if (system) _systems.push_back(std::move(system));
    std::stable_sort(_systems.begin(), _systems.end(),
                     [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
}

platform::Task<void> SessionInitializer::Initialize(platform::CancellationToken ctoken) {
    const std::string context = "SessionInitializer";
    Progress("[" + context + "] :: initializing ...");
    for (const auto& system : _systems) {
        const std::string name = TextForm(*system);
        std::exception_ptr error;
        try {
            Progress("[" + name + "] :: initializing ...");
            // Awaited inside the loop, so a service can rely on those with a lower Order having
            // been tried, though not on their having succeeded.
            co_await system->Initialize(ctoken);
            Progress("[" + name + "] :: initialized!");
        } catch (...) {
            // Cancellation lands here as well, so it is logged like any other error and the next
            // service still gets its turn.
            error = std::current_exception();
        }
        if (error) LoggerUtils::LogException(error, context);
    }
    Progress("[" + context + "] :: initialized");
    // Reached even when services failed; a null starter simply means nothing is started.
    if (_sessionStarter) _sessionStarter->Start();
}

void SessionInitializer::Bind(platform::di::DiContainer& container) {
    using platform::di::All;
    container.Bind<SessionStarter>().AsSingle().WithArgs<All<ISessionStartable>>();
    // The argument order has to match the constructor: the services first, then the starter.
    container.Bind<SessionInitializer>().AsSingle().WithArgs<All<ISessionInitializable>, SessionStarter>();
}

} // namespace Kettlevane::Essentials

/*
 * Holds the startable services and starts them synchronously, one after another. Null entries are
 * dropped in the constructor, so Start can dereference each one.
 */
#include "foundation/session/SessionStarter.h"

#include "foundation/logging/LoggerUtils.h"
#include "foundation/session/SystemName.h"

namespace Kettlevane::Essentials {

SessionStarter::SessionStarter(std::vector<std::shared_ptr<ISessionStartable>> systems) {
    for (auto& system : systems)
        if (system) _systems.push_back(std::move(system));
}

void SessionStarter::Start() {
    for (const auto& system : _systems) {
        const std::string name = TextForm(*system);
        // The try sits inside the loop so that a service that throws loses only its own "started!"
        // message and the remaining ones still start.
        try {
            LoggerUtils::LogCustom("[" + name + "] :: starting!", LoggerUtils::LIGHT_BLUE);
            system->Start();
            LoggerUtils::LogCustom("[" + name + "] :: started!", LoggerUtils::LIGHT_BLUE);
        } catch (...) {
            LoggerUtils::LogException(std::current_exception(), "SessionStarter");
        }
    }
}

} // namespace Kettlevane::Essentials

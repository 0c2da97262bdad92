// Starts every session startable, in the order the container yields them, once initialisation has ended.
#pragma once

#include "foundation/Essentials.h"
#include "foundation/session/ISessionStartable.h"

#include <memory>
#include <vector>

namespace Kettlevane::Essentials {

class SessionStarter {
public:
    explicit SessionStarter(std::vector<std::shared_ptr<ISessionStartable>> systems);

    // Starts each system in order; one that throws is reported with the context "SessionStarter".
    void Start();

    const std::vector<std::shared_ptr<ISessionStartable>>& Systems() const { return _systems; }

private:
    std::vector<std::shared_ptr<ISessionStartable>> _systems;
};

} // namespace Kettlevane::Essentials

// A service that begins its work once every session initialisable has finished.
#pragma once

#include "foundation/Essentials.h"

namespace Kettlevane::Essentials {

class ISessionStartable {
public:
    virtual ~ISessionStartable() = default;
    virtual void Start() = 0;
};

} // namespace Kettlevane::Essentials

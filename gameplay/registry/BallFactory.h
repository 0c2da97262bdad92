// Creates ball objects: from the registered ball or dock-lock template when the content provides one, otherwise a
// bare object carrying a BallComponent (tests and tools).
#pragma once

#include "platform/math/Vector3.h"

namespace gameplay {

class BallComponent;

struct BallFactory {
    static constexpr const char* BallTemplate = "Gameplay/Ball";
    static constexpr const char* DockLockTemplate = "Gameplay/DockLock";

    static BallComponent* CreateBall(platform::Vector3 position);
    static BallComponent* CreateDockLock(platform::Vector3 position);
};

} // namespace gameplay

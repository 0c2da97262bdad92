// A dock lock key hidden in a box: when its box has sent all its balls and is removed, the key frees up to
// DockLocksOpenAmount locked dock places, oldest first; each lock slides off the loop and a key visual flies to it,
// and both vanish when it arrives.
#pragma once

#include "platform/core/Component.h"

#include <cstdint>
#include <string>

namespace gameplay {

class DockLockKeyComponent : public platform::Component {
public:
    std::int32_t DockLocksOpenAmount = 6;
    // Template (platform::Templates) of the flying key.
    std::string VisualKeyPrefab;

    // Called by the box when it is removed after launching (never for a revive box).
    void Activate();
};

} // namespace gameplay

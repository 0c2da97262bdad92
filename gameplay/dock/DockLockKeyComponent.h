// A dock lock key hidden in a box: when its box has sent all its balls and is removed, the key frees up to
// DockLocksOpenAmount locked dock places, oldest first; each lock slides off the loop and a key visual flies to it,
// and both vanish when it arrives.
#pragma once

#include "levels/board/BoardComponents.h"

#include <cstdint>
#include <string>

namespace gameplay {

// DockLocksOpenAmount is the base's, written by the level builder.
class DockLockKeyComponent : public levels::board::DockLockKeyComponentBase {
public:
    // Template (platform::Templates) of the flying key.
    std::string VisualKeyPrefab;

    // Called by the box when it is removed after launching (never for a revive box).
    void Activate();
};

} // namespace gameplay

// The placeholder left on a vacated board cell: it marks the cell as empty for spawners and for the reachability
// of the board's entries.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "platform/math/VectorInt.h"

namespace gameplay {

class EmptyGridSlot : public platform::Component {
public:
    bool OpenAtStart = false;
    bool IsTopOnMechanicTile = false;
    platform::Handle<platform::Component> MechanicComponent;

    static platform::Vector3Int ConvertToGridPos(platform::Vector3 position);
    // Same x and y of ConvertToGridPos; z is not compared.
    bool IsInSamePosition(platform::Vector3 position) const;
};

} // namespace gameplay

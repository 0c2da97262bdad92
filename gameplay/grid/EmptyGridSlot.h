// The placeholder left on a vacated board cell: it marks the cell as empty for spawners and for the reachability
// of the board's entries.
#pragma once

#include "levels/board/BoardComponents.h"
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "platform/math/VectorInt.h"

namespace gameplay {

// A level's empty cells are built as these (OpenAtStart is the base's). The enabled placeholders on active objects
// are listed (EnabledComponents<EmptyGridSlot>), so that the board's fixed step finds them without a scene-wide search.
class EmptyGridSlot : public levels::board::EmptyGridSlotBase {
public:
    EmptyGridSlot() { ListWhileEnabled(platform::EnabledComponents<EmptyGridSlot>::List()); }
    bool IsTopOnMechanicTile = false;
    platform::Handle<platform::Component> MechanicComponent;

    static platform::Vector3Int ConvertToGridPos(platform::Vector3 position);
    // Same x and y of ConvertToGridPos; z is not compared.
    bool IsInSamePosition(platform::Vector3 position) const;
};

} // namespace gameplay

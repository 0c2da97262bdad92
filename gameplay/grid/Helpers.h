// Board utilities shared by the board's components: neighbouring boxes along the four directions, placeholder tiles
// of vacated cells, and the playable-box locks.
#pragma once

#include "foundation/conditions/ConditionType.h"
#include "platform/math/Vector3.h"

#include <vector>

namespace gameplay {

class BoxComponent;
class EmptyGridSlot;
class LevelHandler;

class Helpers {
public:
    static constexpr float NeighbourDistance = 1.5f;

    // The nearest box whose square a ray from `origin` along `direction` meets within `distance` (the box the
    // origin lies in is not hit). Revive boxes are never answered; helper boxes only when nothing else is hit.
    static BoxComponent* CheckNeighborBox(platform::Vector3 origin, platform::Vector3 direction, float distance);
    // Left, right, down, up.
    static std::vector<BoxComponent*> GetNeighborBoxes(platform::Vector3 position);
    static int GetBlockedNeighborsCount(platform::Vector3 position, const BoxComponent* exclude);

    static EmptyGridSlot* AddEmptyPlaceHolderTile(LevelHandler* levelHandler, platform::Vector3 position,
                                                  bool openAtStart, const std::string& name);
    static void RemoveEmptyPlacelholderTile(LevelHandler* levelHandler, EmptyGridSlot* slot);
    static bool ShouldSkipEmptyPlaceholderAfterBoxDestroy(const BoxComponent* box, platform::Vector3 position);
    static const std::vector<Kettlevane::Essentials::ConditionType>& LockingBoxConditions();
    // The outlet reveal of a board without open-at-start entries: balls leave the board at its bottom, so every
    // box next to a free cell that connects to the row under the board opens (after `delay` seconds). Launching
    // boxes let the flow through. Answers how many boxes started opening.
    static int RevealFromOutlet(float delay);
};

} // namespace gameplay

// Board utilities shared by the board's components: neighbouring boxes by rays against the box layer, placeholder tiles
// of vacated cells, and the playable-box locks.
#pragma once

#include "foundation/conditions/ConditionType.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Vector3.h"

#include <string>
#include <type_traits>
#include <vector>

namespace gameplay {

class BoxComponent;
class EmptyGridSlot;
class LevelHandler;

class Helpers {
public:
    static constexpr float NeighbourDistance = 1.5f;

    // One ray from `origin` along `direction` (its length does not matter) of `distance` world units against the
    // box layer, seeing at most the four nearest hits; the T on the hit object (the rigid body's object when the
    // collider belongs to one). A single hit answers its T unless that T is a revive box. Among several hits, those
    // on a helper box (item type Magnet) or a revive box are skipped and the nearest remaining T wins, the earlier
    // hit on a tie. A box the origin lies in is not hit. A zero direction or a distance that is not positive answers
    // none. The hit buffer is shared: not reentrant, main thread only.
    template <typename T = BoxComponent>
    static T* CheckNeighborBox(platform::Vector3 origin, platform::Vector3 direction, float distance) {
        const int hits = CastNeighborRay(origin, direction, distance);
        if (hits == 1) {
            T* found = NeighborHitObjectComponent<T>(0);
            if constexpr (std::is_base_of_v<BoxComponent, T>)
                if (found && IsReviveBox(found)) return nullptr;
            return found;
        }
        T* best = nullptr;
        float bestDistance = 0;
        for (int i = 0; i < hits; ++i) {
            T* candidate = NeighborHitObjectComponent<T>(i);
            if (!candidate || IsSkippedNeighbor(i)) continue;
            if (!best || NeighborHitDistance(i) < bestDistance) {
                best = candidate;
                bestDistance = NeighborHitDistance(i);
            }
        }
        return best;
    }
    // Left, right, down, up, each NeighbourDistance long; the neighbours found, in that order.
    template <typename T = BoxComponent> static std::vector<T*> GetNeighborBoxes(platform::Vector3 position) {
        return CollectNeighbors<T>(position, 4);
    }
    // Left, right, down, up, then up-left, up-right, down-left, down-right. Every ray is NeighbourDistance long, so
    // a diagonal ray reaches the near corner of the diagonal neighbour's square, not its centre.
    template <typename T = BoxComponent>
    static std::vector<T*> GetNeighborBoxesWithDiagonals(platform::Vector3 position) {
        return CollectNeighbors<T>(position, 8);
    }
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

private:
    // Casts into the shared hit buffer and answers how many hits it holds (0 for a ray that cannot be cast).
    static int CastNeighborRay(platform::Vector3 origin, platform::Vector3 direction, float distance);
    static platform::SceneObject* NeighborHitObject(int hit);
    static float NeighborHitDistance(int hit);
    // The hit object carries a box that is a helper box or a revive box.
    static bool IsSkippedNeighbor(int hit);
    static bool IsReviveBox(const BoxComponent* box);
    // The four directions, then the four diagonals.
    static platform::Vector3 NeighborDirection(int index);

    template <typename T> static T* NeighborHitObjectComponent(int hit) {
        platform::SceneObject* object = NeighborHitObject(hit);
        return object ? object->GetComponent<T>() : nullptr;
    }
    template <typename T> static std::vector<T*> CollectNeighbors(platform::Vector3 position, int directions) {
        std::vector<T*> out;
        for (int i = 0; i < directions; ++i)
            if (T* found = CheckNeighborBox<T>(position, NeighborDirection(i), NeighbourDistance)) out.push_back(found);
        return out;
    }
};

} // namespace gameplay

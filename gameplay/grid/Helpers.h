// Board utilities shared by the board's components: neighbouring boxes by rays against the box layer, placeholder tiles
// of vacated cells, and the playable-box locks.
#pragma once

#include "foundation/conditions/ConditionType.h"
#include "foundation/kinds/BoxTypeEnum.h"
#include "levels/resources/ResourceManager.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Vector3.h"

#include <cstddef>
#include <functional>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

namespace gameplay {

class BoxComponent;
class EmptyGridSlot;
class LevelHandler;

// The bomb helper boxes of the registry, found while walking it: the count is re-read at every step, so boxes
// registered or removed during a walk are seen as they come. Each walk starts from the registry's first entry.
class BombBoxSequence {
public:
    class iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = BoxComponent*;
        using difference_type = std::ptrdiff_t;
        using pointer = BoxComponent**;
        using reference = BoxComponent*;

        iterator() = default;
        explicit iterator(std::size_t index) : index_(index) { Settle(); }
        BoxComponent* operator*() const { return current_; }
        iterator& operator++() {
            ++index_;
            Settle();
            return *this;
        }
        // Every finished walk compares equal to the end, wherever it stopped.
        bool operator==(const iterator& other) const { return current_ == other.current_; }

    private:
        void Settle();
        std::size_t index_ = 0;
        BoxComponent* current_ = nullptr;
    };
    iterator begin() const { return iterator(0); }
    iterator end() const { return iterator(); }
};

class Helpers {
public:
    static constexpr float NeighbourDistance = 1.5f;
    using BoxItemData = Dravelin::Common::ResourceManager::BoxItemData;
    // Asked before a destroyed box leaves a placeholder: true when a spawner is about to fill the box's cell
    // (a side or centre tunnel it launches, an elevator's spawn cell, a neighbouring gift box with gifts waiting).
    // The spawner mechanics register their rule when they load.
    using PlaceholderSkipRule = std::function<bool(const BoxComponent& box, platform::Vector3 cellPosition)>;
    static int AddPlaceholderSkipRule(PlaceholderSkipRule rule);
    static void RemovePlaceholderSkipRule(int id);
    static void ResetStatics();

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

    // Bomb helper boxes: untappable boxes of item type Magnet that carry a reveal across an emptied cell.
    static BombBoxSequence GetAllBombBoxes() { return {}; }
    // The first bomb of `boxes` (default: every bomb) on the same cell, compared in steps of 0.1 units; z ignored.
    static BoxComponent* GetBombInSamePosition(platform::Vector3 position);
    static BoxComponent* GetBombInSamePosition(platform::Vector3 position, const std::vector<BoxComponent*>& boxes);
    // Puts a bomb (and one on the partner's cell) where `box` stood, or at `position` without a box, with a
    // placeholder tile under it; appends the bombs made to `bombs` when given. A cell that already has a bomb only
    // gets its tile. Without a resource manager or a bomb template no bomb is made.
    static void CreateEmptyHelperBox(BoxComponent* box, platform::Vector3 position, bool openAtStart,
                                     std::vector<BoxComponent*>* bombs = nullptr);
    // Destroys the bomb on that cell, if any, at the end of the frame.
    static void RemoveEmptyHelperBox(platform::Vector3 position);

    // Box snapshots kept by the spawners and restored onto the boxes they spawn.
    static Dravelin::Common::BoxTypeEnum GetBoxTypeEnumFromBox(const BoxComponent* box);
    static BoxItemData CreateBoxItemDataFromBox(const BoxComponent* box);
    static void ApplyBoxItemDataMultiColorToSpawnedBox(BoxComponent* spawnedBox, const BoxItemData& data);
    static void ApplyBoxItemDataConditionsToSpawnedBox(BoxComponent* spawnedBox, const BoxItemData& data);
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

// Board utilities shared by the board's components: neighbouring boxes along the four directions, placeholder tiles
// of vacated cells, and the playable-box locks.
#pragma once

#include "foundation/conditions/ConditionType.h"
#include "foundation/kinds/BoxTypeEnum.h"
#include "levels/resources/ResourceManager.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"

#include <cstddef>
#include <functional>
#include <iterator>
#include <string>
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
};

} // namespace gameplay

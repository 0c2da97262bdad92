// Board utilities shared by the board's components: neighbouring boxes by rays against the box layer, placeholder tiles
// of vacated cells, the playable-box locks, and the reachability of cells from the board's open entries with the
// reveal pass built on it.
#pragma once

#include "foundation/conditions/ConditionType.h"
#include "foundation/kinds/BoxTypeEnum.h"
#include "gameplay/grid/GridKey.h"
#include "levels/loader/LevelLoader.h"
#include "levels/resources/ResourceManager.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Vector3.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_set>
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
    // A cell that can receive a box: an empty slot (open at start or not) lies within 20 key units of it.
    static bool IsValidSlotKey(GridKey key);
    // The level set's settings of a condition kind from the loader's container; none (with an error report) without
    // a loader or a container.
    template <typename T> static std::shared_ptr<T> GetConditionSettings(const levels::LevelLoader* loader) {
        if (!loader) {
            ReportError("[Helpers] LevelLoader is null");
            return nullptr;
        }
        if (!loader->ConditionsSettingsContainer) {
            ReportError("[Helpers] ConditionsSettingsContainer is null");
            return nullptr;
        }
        return loader->ConditionsSettingsContainer->GetConditionSettings<T>();
    }
    // The resource manager's box template of a box kind; none (with an error report) for another kind or without a
    // resource manager.
    static const std::string* GetBoxPrefab(const Dravelin::Common::ResourceManager* resources,
                                           Dravelin::Common::BoxTypeEnum boxType);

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

    // Reachability from the board's open entries (open-at-start boxes and empty slots). Balls flow through empty
    // cells (empty slots and placeholder tiles) and through pass-through boxes (launching ones and bomb helper
    // boxes); every other box, the cells reserved by spawners and the cells the mechanics close block the flow.
    //
    // The reached boxes, in the order they were reached.
    struct ReachableBoxes {
        std::vector<BoxComponent*> Order;
        std::unordered_set<const BoxComponent*> Set;
        bool Contains(const BoxComponent* box) const { return Set.count(box) > 0; }
        bool Add(BoxComponent* box);
    };
    // Cells the mechanics close to the flow (tunnels, gates), and cells that a spawner is about to fill because a
    // launching box of `boxes` sets it off. The mechanics register their rule when they load.
    using KeysRule = std::function<void(const std::vector<BoxComponent*>& boxes, GridKeySet& keys)>;
    static int AddMarbleBlockedKeysRule(KeysRule rule);
    static int AddLaunchingSpawnerKeysRule(KeysRule rule);
    // Whether any mechanic closes cells to the flow by a rule of its own.
    static bool HasMarbleBlockedKeysRules();
    static void RemoveKeysRule(int id);

    // Whether balls can flow from an open entry to `target` (a cell, or a box's cell through one of its four
    // neighbours). Without arrays the registered boxes and the scene's empty slots are used.
    static bool IsPositionReachableFromStart(platform::Vector3 target,
                                             const std::vector<BoxComponent*>* boxes = nullptr,
                                             const std::vector<EmptyGridSlot*>* empties = nullptr);
    // The board's reveal pass over every bomb helper box: tidies the empty cells (each free cell gets a bomb helper
    // box and a fresh placeholder tile), floods the board from its open entries, and reveals every reached box and
    // unreveals every tappable box that lost its way in. Not reentrant; run it after a board change.
    static void UpdateGridBoxes();
    static void UpdateGridBoxes(bool removeEmptySlotsWithBoxKey, const std::vector<BoxComponent*>* bombBoxes);
    // Whether a playable box can be reached from `box` through neighbouring boxes that still hold balls.
    static bool HasReachablePlayableBox(BoxComponent* box);
    // Whether playing `playedBox` lets play go on: a spawner it sets off still holds boxes, or one of its
    // neighbours (other than `leaveOut`) can be played after it.
    static bool WillHavePlayableProgressAfterTargetBoxPlay(BoxComponent* playedBox, const BoxComponent* leaveOut,
                                                           bool countResidualLaunch);
    // Marks a box reached; an open-at-start box on a cell that is not reserved also floods on from its cell.
    static void MarkBoxAsReachable(BoxComponent* box, ReachableBoxes& reachable, std::deque<platform::Vector3>& queue);
    // One step of the flood: the empty cells next to `position` that are not yet visited are visited, queued, and
    // the boxes beside them marked.
    static void ProcessEmptyNeighbors(platform::Vector3 position, GridKeySet& visited, ReachableBoxes& reachable,
                                      std::deque<platform::Vector3>& queue,
                                      const std::vector<EmptyGridSlot*>* empties = nullptr,
                                      const std::vector<BoxComponent*>* boxes = nullptr,
                                      const GridKeySet* launchingSpawnerKeys = nullptr);
    // The keys balls may roll through now: every empty slot and pass-through box on a cell that is neither
    // reserved nor blocked. The board's steering (`forRollingBalls`) walks the same cells, except that balls still
    // leave a launching box's cell, or a held cell they are in, while a spawner is about to fill it, and roll on
    // through a held cell that is their only way out.
    static GridKeySet WalkableKeys(const std::vector<BoxComponent*>& boxes, const std::vector<EmptyGridSlot*>& empties,
                                   bool forRollingBalls = false);
    // Of the cells `closing` (cells about to close to rolling balls), those on the way out of the loose balls and
    // of the balls launching boxes still let out that have no way down to the bottom row through the `open` cells
    // alone: each ball's way through the fewest closing cells.
    static GridKeySet CellsOnlyWayOutOfLooseBalls(const GridKeySet& open, const GridKeySet& closing,
                                                  const std::vector<BoxComponent*>& boxes,
                                                  const std::vector<EmptyGridSlot*>& empties);
    // Whether closing the cells would shut loose balls in (or the balls a launching box still lets out): they lie on
    // the only way out of some of them. Balls in the cells themselves are left out.
    static bool WouldShutInLooseBalls(const std::vector<platform::Vector3>& cells);
    // Every live empty slot of the scene.
    static std::vector<EmptyGridSlot*> SceneEmptySlots();

private:
    static void ReportError(const std::string& text);
    // Forgets the mechanics' key rules (with ResetStatics).
    static void ResetReachabilityRules();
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

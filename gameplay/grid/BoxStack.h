// What the box spawners share: the stack of stored boxes a spawner holds (boxes the level places beneath its cell,
// turned into snapshots on its first frame) and the making of a box from one of those snapshots.
#pragma once

#include "levels/resources/ResourceManager.h"
#include "platform/math/Vector3.h"

#include <vector>

namespace platform {
class SceneObject;
class Transform;
} // namespace platform

namespace gameplay {

class BoxComponent;

// A mechanic whose first layer of boxes takes the boxes spawners put on its cells (the elevator); empty slots on
// such cells name it as their mechanic.
class IFirstLayerHost {
public:
    virtual ~IFirstLayerHost() = default;
    virtual void AddExtraBox(BoxComponent* box) = 0;
    // Takes `box` into the first layer when `spawnWorldPosition` is one of that layer's cells.
    virtual bool TryAddExtraBoxOnFirstLayerSpawnCell(BoxComponent* box, platform::Vector3 spawnWorldPosition) = 0;
};

struct BoxStack {
    using BoxItemData = Dravelin::Common::ResourceManager::BoxItemData;

    // The registered boxes standing on the cell of `position` (same x and y within 0.1) further into the board than
    // `position` itself, in dispensing order (equal indices keep registration order); each is snapshot and removed.
    static std::vector<BoxItemData> TakeStackedBoxes(platform::Vector3 position);
    // A new box object for a snapshot at `at`, from the scene resource manager's template of its box type, put under
    // the level's boxes; none (with an error in the silent log) when there is no template. The box is marked spawning
    // and gets the snapshot's colours and conditions; it is not set up yet.
    static BoxComponent* InstantiateStoredBox(const BoxItemData& data, platform::Vector3 at);
    // Sets a spawned box up on its cell: open-at-start flag, then Init with nine balls.
    static void SetUp(BoxComponent& box, const BoxItemData& data, platform::Vector3 cell, bool openAtStart,
                      bool autoreveal, bool disableOpeningAnim);
    // Grows `target` from its current scale to `to` over `seconds` (out-quad), dying with it.
    static void ScaleTo(platform::Transform& target, platform::Vector3 to, float seconds);
    // Whether a ball still rolling on the board overlaps the square of the cell at `cell`: a spawned box waits for
    // the cell's last balls to leave before it lands there.
    static bool CellHoldsLooseBall(platform::Vector3 cell);
    // Whether loose balls still need the cell: one overlaps it, or it lies on the only way out of some (a box put
    // there would shut them in). A spawned box waits for neither before it lands there.
    static bool CellNeededByLooseBalls(platform::Vector3 cell);
    // Fires an animator trigger on the object when it has an animator with that parameter.
    static void FireTrigger(platform::SceneObject* object, const std::string& name);
    // The number shown on a spawner's count text.
    static std::string CountText(int count) { return std::to_string(count); }
};

} // namespace gameplay

// What the level builder needs of the board's components: the fields it writes and the operations it calls. The
// board layer derives its components from these (gameplay::BoxComponent from BoxComponentBase, and so on); the
// builder's default templates carry these bases so that a level can be built, and seen, on its own.
#pragma once

#include "foundation/conditions/ConditionData.h"
#include "foundation/extensions/WorldDirections.h"
#include "foundation/kinds/ItemTypesEnum.h"
#include "levels/data/BoxColorSlotRef.h"
#include "levels/data/PictureColors.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {
class SceneObject;
}

namespace Dravelin::Common {
struct ZoningData;
}

namespace levels::board {

using Dravelin::Common::ItemTypesEnum;
using Tessaloop::LevelEditor::Data::BoxColorSlotRef;

using Kettlevane::Essentials::WorldDirections;

class CustomerLockKeyComponentBase : public platform::Component {};

class LockControllerBase : public platform::Component {
public:
    // The key that opens this lock, set when a chain key claims it.
    platform::Handle<platform::SceneObject> Key;
};

class BoxLockComponentBase : public platform::Component {
public:
    bool RequiresKey = false;
    bool RequiresCustomers = false;
    bool IsPin = false;
    bool IsCrate = false;
    int ChainGroupIndex = 0;
    int PlanksCount = 0;
    float revealDelay = 0.22f;
    // Opens the blocker once; a key box calls it when it is played. The board's lock component gives the behaviour.
    virtual void Open() {}
};

class BoxComponentBase : public platform::Component {
public:
    int BoxMultiplier = 1;
    ItemTypesEnum ItemType = ItemTypesEnum::Empty;
    bool Hidden = false, SuperHidden = false, ReviveBox = false, OpenAtStart = false, PrePlacedBalls = false,
         HasIce = false, HasDirection = false, ShowConnectionVisual = false;
    BoxColorSlotRef RuntimeColorSlot{};
    BoxColorSlotRef RuntimeSwapColorPartner{};
    int SortOrder = 0;
    int DispensingIndex = -1;
    int ChainGroupIndex = 0;
    Kettlevane::Essentials::ConditionDataList ConditionsData;
    // A single-ball picture box: the colour and item type of each ball slot, from the level file.
    std::vector<levels::SingleBallSlot> SingleBallColors;
    // The attached key's animated object (the key's root until animators exist), or empty.
    platform::Handle<platform::SceneObject> KeyAnim;
    platform::Handle<CustomerLockKeyComponentBase> CustomerKey;
    platform::Handle<BoxComponentBase> ConnectedTo;
    platform::Handle<BoxComponentBase> ConnectedFrom;
    std::vector<platform::Handle<BoxLockComponentBase>> BoxLockOpener;
    platform::Handle<LockControllerBase> TargetLockController;

    // Optional parts of the box template that the builder turns (child objects by name).
    static constexpr const char* DirectionMarkerName = "DirectionMarker";
    static constexpr const char* ConnectionVisualName = "ConnectionVisual";
    platform::SceneObject* DirectionMarker() const;
    platform::SceneObject* ConnectionVisual() const;

    // Sets the box up with its balls; the board layer fills the balls in.
    virtual void Init(ItemTypesEnum itemType, platform::Vector3 position, bool autoreveal, int ballCount,
                      bool disableOpeningAnim);
    // A multi-colour box takes the level's colour entries (Empty ones are filled when the level starts); other
    // boxes have none.
    virtual void SetColorEntries(const std::vector<ItemTypesEnum>& entries) { (void)entries; }
};

// Scenery a level holds, as the builder placed it (world positions): the rope, bar or route template's own
// component makes the piece from it on its first frame. A rope's ends are anchors, riding in the boxes on its end
// cells when there are any (gone with the box).
class ScenePlacementBase : public platform::Component {
public:
    int Kind = 0;
    platform::Vector3 From{}, To{};
    platform::Handle<platform::Transform> FromAnchor, ToAnchor;
    ItemTypesEnum Color = ItemTypesEnum::Empty;
    std::string Text;
    // The bar's bend and the rider's speed, in world units (per second).
    float Bend = 0, Speed = 1;
    std::vector<platform::Vector3> Route, Branch;
    int Junction = 1;
};

// An empty cell placed with the level: balls may flow through it, and an open one is an entry of the board's flow.
class EmptyGridSlotBase : public platform::Component {
public:
    bool OpenAtStart = false;
};

// A dock lock key hidden in a box: frees this many locked dock places when its box is removed.
class DockLockKeyComponentBase : public platform::Component {
public:
    std::int32_t DockLocksOpenAmount = 6;
};

// Moving parts: a box group's folder that slides by Movement per played box, and a line that slides the boxes above
// an opened box by Movement along the world up axis.
class MovingGroupBase : public platform::Component {
public:
    platform::Vector3 Movement{0, -1.5f, 0};
};

class MovingLineBase : public platform::Component {
public:
    float Movement = -1.5f;
};

class GateComponentBase : public platform::Component {
public:
    int Multiplier = 2;
    int SecondMultiplier = 1;
    float Delay = 0.2f;
    float BallOffset = 0.5f;
    bool DoNotMultiplyAgain = false;
    bool DoNotCenterBalls = true;
};

class PanelControllerBase : public platform::Component {
public:
    int CustomerCount = 3;
};

class ColoredPanelControllerBase : public PanelControllerBase {
public:
    ItemTypesEnum RequiredType = ItemTypesEnum::Empty;
};

class RemovablePillarControllerBase : public platform::Component {
public:
    WorldDirections GrowthDirection = WorldDirections::None;
    int Size = 0;
    bool Initialized = false;
    // Only Up, Down, Left or Right are accepted; others are reported and ignored.
    virtual void Initialize(WorldDirections growthDirection, int size);
};

class DockSplineSpawnerBase : public platform::Component {
public:
    int SpawnedIndex = -1;
    // Creates dock shape `index` as a child; the board layer supplies the shapes.
    virtual void SpawnDockSpline(int index) { SpawnedIndex = index; }
};

class ZoningHandlerBase : public platform::Component {
public:
    bool LastHard = false, LastVeryHard = false;
    // The material set of the current level (the hard-level set for a hard level), or none.
    virtual const Dravelin::Common::ZoningData* CurrentZoningSet(bool /*hardLevel*/) const { return nullptr; }
    // Applies the zone of the effective current level to the board's materials; false when nothing was applied.
    virtual bool SetZoningMats(bool hardLevel, bool veryHardLevel);
};

// The condition record of a box that carries a customer key. It builds no live condition: building puts the key on
// the box, through the hook the board mechanics set (nothing without it).
class CustomerKeyConditionData final : public Kettlevane::Essentials::ConditionData,
                                       public Kettlevane::Essentials::IConditionBuilder {
public:
    static inline std::function<void(Kettlevane::Essentials::IConditionCollection*)> AttachKey;
    Kettlevane::Essentials::ICondition* Build(Kettlevane::Essentials::IConditionCollection* collection) override {
        if (AttachKey) AttachKey(collection);
        return nullptr;
    }
    Kettlevane::Essentials::ConditionType ConditionType() const override {
        return Kettlevane::Essentials::ConditionType::CustomerKey;
    }
    std::shared_ptr<Kettlevane::Essentials::ConditionData> Clone() const override {
        return std::make_shared<CustomerKeyConditionData>();
    }
};

// The condition record of a box that carries a chain key of a chain group.
class ChainKeyConditionData final : public Kettlevane::Essentials::ConditionData {
public:
    int ChainGroupIndex = 0;
    Kettlevane::Essentials::ConditionType ConditionType() const override {
        return Kettlevane::Essentials::ConditionType::ChainKey;
    }
    std::shared_ptr<Kettlevane::Essentials::ConditionData> Clone() const override {
        auto copy = std::make_shared<ChainKeyConditionData>();
        copy->ChainGroupIndex = ChainGroupIndex;
        return copy;
    }
};

} // namespace levels::board

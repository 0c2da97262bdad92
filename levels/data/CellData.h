// One cell of a level grid and the records it may carry: the boxes stored in a container, a multiplier gate's
// settings and a lock's settings. Multi-cell mechanics are stored once, on their anchor cell.
#pragma once

#include "foundation/conditions/ConditionData.h"
#include "levels/data/BoxColorSlotRef.h"
#include "levels/data/LevelEnums.h"
#include "levels/data/PictureColors.h"
#include "platform/math/VectorInt.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Tessaloop::LevelEditor::Data {

using Kettlevane::Essentials::ConditionDataList;

struct LockData {
    LockType Type = LockType::Key;
    std::int32_t CustomerCount = 3;
    std::int32_t RequiredColorType = 0;
    std::int32_t PlanksCount = 2;
    float RevealDelay = 0.22f;
    std::vector<std::int32_t> LockedCellIndices;
    std::int32_t ChainGroupIndex = 0;
};

// A box stored inside a container (tunnel, centre tunnel, gift box).
struct BoxItemData {
    std::int32_t BoxGroupIndex = 0;
    CellModifiers Modifiers = CellModifiers::None;
    BoxColorSlotRef SwapColorPartner{};
    std::int32_t PreAssignedColorType = 0;
    std::int32_t SortOrder = 0;
    std::int32_t SiblingIndex = 0;
    std::shared_ptr<LockData> Lock;
    std::shared_ptr<ConditionDataList> ConditionsData; // not created by default
};

struct ContainerData {
    std::vector<BoxItemData> StoredBoxes;
};

struct GateData {
    std::int32_t Multiplier = 2;
    std::int32_t SecondMultiplier = 1;
    float Delay = 0.2f;
    float BallOffset = 0.5f;
    bool DoNotMultiplyAgain = false;
    bool DoNotCenterBalls = true;
    std::vector<std::int32_t> AssociatedBoxIndices;
    std::vector<std::int32_t> AssociatedTunnelIndices;
    bool SetUpBoxesAtStart = true;
};

class CellData : public Kettlevane::Essentials::IConditionDataCollection {
public:
    static constexpr platform::Vector2Int NoAnchor{-1, -1};

    platform::Vector2Int Position{};
    CellCategory Category = CellCategory::Empty;
    CellModifiers Modifiers = CellModifiers::None;
    std::int32_t BoxGroupIndex = 0;
    Data::Direction Direction = Data::Direction::None;
    std::int32_t ConnectedToCellIndex = -1;
    BoxColorSlotRef SwapColorPartner{};
    std::int32_t BoxMultiplier = 1;
    std::int32_t PreAssignedColorType = 0;
    platform::Vector2Int AnchorPosition = NoAnchor;
    std::int32_t Layer = 0;
    std::int32_t SortOrder = 0;
    std::int32_t SiblingIndex = 0;
    std::shared_ptr<ContainerData> Container;
    std::shared_ptr<GateData> Gate;
    std::shared_ptr<LockData> Lock;
    ConditionDataList Conditions;
    // A box of a picture level in single-ball mode: one colour per ball slot (empty for other boxes).
    std::vector<levels::SingleBallSlot> SingleBallColors;
    // A box holding a dock lock key: the locked dock places the key frees when the box is removed (0: no key).
    std::int32_t DockLockKey = 0;
    // A multi-colour box: its colour entries in order, item types (0 fills the entry from the level's colours when
    // the level starts). Empty for every other box; a three-colour box takes its own three entries.
    std::vector<std::int32_t> MultiColors;

    ConditionDataList* ConditionsData() override { return &Conditions; }
    bool IsMultiCellDependent() const { return AnchorPosition.x >= 0; }

    // (index mod columns, index div columns); columns below 1 count as 1.
    static platform::Vector2Int IndexToPosition(std::int32_t index, std::int32_t columns);
};

// The condition record that carries a removable pillar's stalk length.
class RemovablePillarData final : public Kettlevane::Essentials::ConditionData {
public:
    std::int32_t Size = 0;

    Kettlevane::Essentials::ConditionType ConditionType() const override {
        return Kettlevane::Essentials::ConditionType::RemovablePillar;
    }
    std::shared_ptr<Kettlevane::Essentials::ConditionData> Clone() const override {
        auto copy = std::make_shared<RemovablePillarData>();
        copy->Size = Size;
        return copy;
    }
};

// The condition record of a box that launches blocker balls in some of its slots.
class BlockerBallsData final : public Kettlevane::Essentials::ConditionData {
public:
    // A box's customers are worked out as two colours' worth of balls: its blocker balls fill the third.
    static constexpr std::int32_t BallsPerBox = 3;
    std::int32_t BallsAmount = BallsPerBox;

    Kettlevane::Essentials::ConditionType ConditionType() const override {
        return Kettlevane::Essentials::ConditionType::BlockerBalls;
    }
    std::shared_ptr<Kettlevane::Essentials::ConditionData> Clone() const override {
        auto copy = std::make_shared<BlockerBallsData>();
        copy->BallsAmount = BallsAmount;
        return copy;
    }
};

// The condition record of a toggle box: whether its lid starts closed. The toggle box mechanic builds the live
// condition from it.
class ToggleBoxConditionData final : public Kettlevane::Essentials::ConditionData {
public:
    bool StartsLocked = false;

    Kettlevane::Essentials::ConditionType ConditionType() const override {
        return Kettlevane::Essentials::ConditionType::ToggleBox;
    }
    std::shared_ptr<Kettlevane::Essentials::ConditionData> Clone() const override {
        auto copy = std::make_shared<ToggleBoxConditionData>();
        copy->StartsLocked = StartsLocked;
        return copy;
    }
};

} // namespace Tessaloop::LevelEditor::Data

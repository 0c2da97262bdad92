// The level file form of the level data records, on the platform's record layer: enumerations by name (or number),
// grid positions as [x, y], cell modifiers as a list of names, and every record refusing members it does not know.
#pragma once

#include "levels/data/LevelDataSO.h"
#include "platform/json/Convert.h"

#include <memory>

namespace Tessaloop::LevelEditor::Data {

using platform::json::Json;
using platform::json::ReadContext;

bool FromJson(const Json& j, CellCategory& out, ReadContext& context);
Json ToJson(CellCategory value);
bool FromJson(const Json& j, Direction& out, ReadContext& context);
Json ToJson(Direction value);
bool FromJson(const Json& j, LockType& out, ReadContext& context);
Json ToJson(LockType value);
bool FromJson(const Json& j, TutorialType& out, ReadContext& context);
Json ToJson(TutorialType value);
bool FromJson(const Json& j, BoxColorSlotKind& out, ReadContext& context);
Json ToJson(BoxColorSlotKind value);
// A list of flag names, or the flags as a number.
bool FromJson(const Json& j, CellModifiers& out, ReadContext& context);
Json ToJson(CellModifiers value);

bool FromJson(const Json& j, BoxColorSlotRef& out, ReadContext& context);
Json ToJson(const BoxColorSlotRef& value);
bool FromJson(const Json& j, std::shared_ptr<LockData>& out, ReadContext& context);
Json ToJson(const std::shared_ptr<LockData>& value);
bool FromJson(const Json& j, std::shared_ptr<GateData>& out, ReadContext& context);
Json ToJson(const std::shared_ptr<GateData>& value);
bool FromJson(const Json& j, std::shared_ptr<ContainerData>& out, ReadContext& context);
Json ToJson(const std::shared_ptr<ContainerData>& value);
bool FromJson(const Json& j, BoxItemData& out, ReadContext& context);
Json ToJson(const BoxItemData& value);
bool FromJson(const Json& j, CustomerLaneData& out, ReadContext& context);
Json ToJson(const CustomerLaneData& value);
bool FromJson(const Json& j, CellData& out, ReadContext& context);
Json ToJson(const CellData& value);
bool FromJson(const Json& j, MovingGroupData& out, ReadContext& context);
Json ToJson(const MovingGroupData& value);
bool FromJson(const Json& j, MovingLineData& out, ReadContext& context);
Json ToJson(const MovingLineData& value);
bool FromJson(const Json& j, SceneComponentKind& out, ReadContext& context);
Json ToJson(SceneComponentKind value);
bool FromJson(const Json& j, SceneComponentData& out, ReadContext& context);
Json ToJson(const SceneComponentData& value);

} // namespace Tessaloop::LevelEditor::Data

namespace levels {

bool FromJson(const platform::json::Json& j, ColorData& out, platform::json::ReadContext& context);
platform::json::Json ToJson(const ColorData& value);
bool FromJson(const platform::json::Json& j, SingleBallSlot& out, platform::json::ReadContext& context);
platform::json::Json ToJson(const SingleBallSlot& value);

} // namespace levels

namespace levels::io {

// A grid position: [x, y] (or {"x": .., "y": ..}).
struct GridPosition {
    platform::Vector2Int& value;
};
bool FromJson(const platform::json::Json& j, GridPosition& out, platform::json::ReadContext& context);
platform::json::Json ToJson(const GridPosition& value);

// A list of grid positions.
struct GridPositions {
    std::vector<platform::Vector2Int>& value;
};
bool FromJson(const platform::json::Json& j, GridPositions& out, platform::json::ReadContext& context);
platform::json::Json ToJson(const GridPositions& value);

// A vector as [x, y, z].
struct Triple {
    platform::Vector3& value;
};
bool FromJson(const platform::json::Json& j, Triple& out, platform::json::ReadContext& context);
platform::json::Json ToJson(const Triple& value);

// A point in grid units: [x, y], fractions allowed.
struct Pair {
    platform::Vector2& value;
};
bool FromJson(const platform::json::Json& j, Pair& out, platform::json::ReadContext& context);
platform::json::Json ToJson(const Pair& value);
// A list of such points.
struct Pairs {
    std::vector<platform::Vector2>& value;
};
bool FromJson(const platform::json::Json& j, Pairs& out, platform::json::ReadContext& context);
platform::json::Json ToJson(const Pairs& value);

} // namespace levels::io

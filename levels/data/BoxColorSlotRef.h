// A value reference to one box's colour slot: a grid cell, a box stored in a container, or a slot of a three-colour
// box, identified by layer and grid position.
#pragma once

#include "levels/data/LevelEnums.h"
#include "platform/math/VectorInt.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Tessaloop::LevelEditor::Data {

struct BoxColorSlotRef {
    BoxColorSlotKind Kind = BoxColorSlotKind::None;
    std::int32_t Layer = 0;
    platform::Vector2Int Position{};
    std::int32_t StoredBoxIndex = 0;

    static BoxColorSlotRef None() { return {}; }
    static BoxColorSlotRef CreateGridCell(std::int32_t layer, platform::Vector2Int position) {
        return {BoxColorSlotKind::GridCell, layer, position, 0};
    }
    static BoxColorSlotRef CreateStoredBox(std::int32_t layer, platform::Vector2Int position, std::int32_t index) {
        return {BoxColorSlotKind::StoredBox, layer, position, index};
    }
    bool IsNone() const { return Kind == BoxColorSlotKind::None; }
    bool operator==(const BoxColorSlotRef&) const = default;

    // Wrapping 32-bit hash: kind, layer, position and stored index folded with the factor 397.
    std::int32_t GetHashCode() const;
    // "GridCell L0 (3,4)[0]".
    std::string ToString() const;
};

} // namespace Tessaloop::LevelEditor::Data

template <> struct std::hash<Tessaloop::LevelEditor::Data::BoxColorSlotRef> {
    std::size_t operator()(const Tessaloop::LevelEditor::Data::BoxColorSlotRef& r) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(r.GetHashCode()));
    }
};

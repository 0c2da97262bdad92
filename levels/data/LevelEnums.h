// The enumerations of the level data: what stands on a cell, box variants, directions, lock kinds, tutorials and the
// kinds of box colour slot.
#pragma once

#include <cstdint>

namespace Tessaloop::LevelEditor::Data {

// The numbers run from 0 to 15 without a gap because ToString uses them as table indices.
enum class CellCategory : std::int32_t {
    Empty = 0,
    Box = 1,
    Wall = 2,
    Tunnel = 3,
    CenterTunnel = 4,
    GiftBox = 5,
    Gate = 6,
    Elevator = 7,
    Pin = 8,
    Panel = 9,
    Crate = 10,
    LockedChainHorizontal = 11,
    LockedChainVertical = 12,
    LockedChainShortHorizontal = 13,
    LockedChainShortVertical = 14,
    RemovablePillar = 15,
};

// Bit flags, so each value is its own power of two and a cell can carry several: Hidden | IceBox
// is 1 + 128 = 129. A new flag has to take an unused bit.
enum class CellModifiers : std::int32_t {
    None = 0,
    Hidden = 1,
    SuperHidden = 2,
    HasChainKey = 4,
    HasCustomerKey = 8,
    ReviveBox = 16,
    OpenAtStart = 32,
    PrePlacedBalls = 64,
    IceBox = 128,
    ThreeColorBox = 256,
};

// A scoped enum has no bit operators of its own, hence the way through the underlying integer.
constexpr CellModifiers operator|(CellModifiers a, CellModifiers b) {
    return static_cast<CellModifiers>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr CellModifiers operator&(CellModifiers a, CellModifiers b) {
    return static_cast<CellModifiers>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
// One shared bit is enough. Asking a Hidden cell for Hidden | SuperHidden gives 1 & 3 = 1, which
// is true. Asking for None is false for every value.
constexpr bool HasFlag(CellModifiers value, CellModifiers flag) {
    return (value & flag) != CellModifiers::None;
}

enum class Direction : std::int32_t { None = 0, Up = 1, Right = 2, Down = 3, Left = 4 };

enum class LockType : std::int32_t { Key = 0, Customer = 1, Pin = 2, Crate = 3, Chain = 4 };

enum class TutorialType : std::int32_t {
    None = 0,
    FirstTime = 1,
    BoosterMagnet = 2,
    BoosterShuffle = 3,
    BoosterCannon = 4
};

enum class BoxColorSlotKind : std::int32_t { None = 0, GridCell = 1, StoredBox = 2, ThreeColorBoxSlot = 3 };

const char* ToString(CellCategory value);
const char* ToString(TutorialType value);
const char* ToString(BoxColorSlotKind value);
const char* ToString(Direction value);

} // namespace Tessaloop::LevelEditor::Data

// Axis direction flags used by the board mechanics and the vector helpers.
#pragma once

#include "foundation/Essentials.h"

#include <cstdint>

namespace Kettlevane::Essentials {

enum class WorldDirections : std::int32_t {
    None = 0,
    Up = 1,
    Down = 2,
    Left = 4,
    Right = 8,
    Forward = 16,
    Backward = 32,
    All = 63
};

constexpr WorldDirections operator|(WorldDirections a, WorldDirections b) {
    return static_cast<WorldDirections>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr WorldDirections operator&(WorldDirections a, WorldDirections b) {
    return static_cast<WorldDirections>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
constexpr WorldDirections operator~(WorldDirections a) {
    return static_cast<WorldDirections>(~static_cast<std::int32_t>(a) & 63);
}

class WorldDirectionsExtensions {
public:
    static constexpr WorldDirections PlanarCardinalFour =
        WorldDirections::Up | WorldDirections::Down | WorldDirections::Left | WorldDirections::Right;

    // Every flag of `required` is in `mask` (an empty set always is).
    static constexpr bool ContainsAllBitsOf(WorldDirections mask, WorldDirections required) {
        return (mask & required) == required;
    }
    // Exactly one flag, and it is Up, Down, Left or Right.
    static constexpr bool IsSinglePlanarWorldCardinal(WorldDirections direction) {
        const auto bits = static_cast<std::int32_t>(direction);
        return bits != 0 && (bits & (bits - 1)) == 0 && ContainsAllBitsOf(PlanarCardinalFour, direction);
    }
};

} // namespace Kettlevane::Essentials

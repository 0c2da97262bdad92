// Helpers over 3D vectors: direction flags to and from vectors, component edits, flattening, clamping, rotation
// about y, integer conversions with halves to even, snapping and validity.
#pragma once

#include "foundation/extensions/WorldDirections.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/VectorInt.h"

#include <array>

namespace Kettlevane::Essentials {

class Vector3Extensions {
public:
    // The six axes, the pairs of two axes, then the eight triples; earlier ones win ties in GetDirection.
    static constexpr std::array<std::int32_t, 26> DirectionCandidatesForGetDirection = {
        1, 2, 4, 8, 16, 32, 5, 9, 6, 10, 20, 24, 36, 40, 17, 33, 18, 34, 21, 37, 25, 41, 22, 38, 26, 42};

    // The normalised sum of the flags' unit vectors; zero for None, All and sets that cancel out.
    static platform::Vector3 GetDirectionVector(WorldDirections direction);
    // The candidate set closest in angle to `vector`; None for a (near) zero vector.
    static WorldDirections GetDirection(platform::Vector3 vector);

    static platform::Vector3 WithX(platform::Vector3 v, float x) { return {x, v.y, v.z}; }
    static platform::Vector3 WithY(platform::Vector3 v, float y) { return {v.x, y, v.z}; }
    static platform::Vector3 WithZ(platform::Vector3 v, float z) { return {v.x, v.y, z}; }
    static platform::Vector3 AddX(platform::Vector3 v, float d) { return {v.x + d, v.y, v.z}; }
    static platform::Vector3 AddY(platform::Vector3 v, float d) { return {v.x, v.y + d, v.z}; }
    static platform::Vector3 AddZ(platform::Vector3 v, float d) { return {v.x, v.y, v.z + d}; }
    static platform::Vector3 Abs(platform::Vector3 v);
    static platform::Vector3 FlattenXZ(platform::Vector3 v) { return {v.x, 0, v.z}; }
    static platform::Vector3 FlattenXY(platform::Vector3 v) { return {v.x, v.y, 0}; }
    static platform::Vector2 ToVector2XZ(platform::Vector3 v) { return {v.x, v.z}; }
    static platform::Vector2 ToVector2XY(platform::Vector3 v) { return {v.x, v.y}; }
    static platform::Vector3 FromVector2XZ(platform::Vector2 xz, float y) { return {xz.x, y, xz.y}; }
    static platform::Vector3 ClampMagnitude(platform::Vector3 v, float maxLength);
    static float SqrDistanceTo(platform::Vector3 from, platform::Vector3 to) { return (to - from).SqrMagnitude(); }
    static float DistanceTo(platform::Vector3 from, platform::Vector3 to) { return (to - from).Magnitude(); }
    static platform::Vector3 RotateAroundY(platform::Vector3 v, float degrees);
    // Halves to even; out-of-range values saturate.
    static platform::Vector3Int RoundToInt(platform::Vector3 v);
    static platform::Vector3Int FloorToInt(platform::Vector3 v);
    static platform::Vector3Int CeilToInt(platform::Vector3 v);
    // Each component to the nearest multiple of step (halves to even); unchanged for step <= 0.
    static platform::Vector3 Snap(platform::Vector3 v, float step);
    static bool IsApproximately(platform::Vector3 v, platform::Vector3 other, float epsilon = 0.00001f);
    static bool IsValid(platform::Vector3 v);
};

} // namespace Kettlevane::Essentials

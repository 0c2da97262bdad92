// An axis-aligned box in world space given by centre and extents (half sizes), as colliders report their bounds.
#pragma once

#include "platform/math/Vector3.h"

#include <cmath>

namespace platform::physics {

// The faces belong to the box, so Contains and Intersects both count touching. The constructor
// takes the full size and halves it.
struct Bounds3 {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds3() = default;
    constexpr Bounds3(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}
    // Expects min <= max on each axis; otherwise extents turn negative and Contains is false for
    // all points. Corners (0, 0, 0) and (4, 2, 2) give centre (2, 1, 1) and extents (2, 1, 1).
    static constexpr Bounds3 FromMinMax(Vector3 min, Vector3 max) { return Bounds3((min + max) * 0.5f, max - min); }

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    constexpr bool Contains(Vector3 p) const {
        Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    constexpr bool Intersects(const Bounds3& o) const {
        Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
    // Clamps each axis on its own, so a point inside comes back unchanged. On an axis spanning 0
    // to 4, 7 becomes 4.
    constexpr Vector3 ClosestPoint(Vector3 p) const {
        Vector3 lo = min(), hi = max();
        return Vector3::Min(Vector3::Max(p, lo), hi);
    }
    constexpr bool operator==(const Bounds3&) const = default;
};

} // namespace platform::physics

// Geometry of the 3D query scene: oriented boxes and spheres, with ray casts, overlap tests and box sweeps.
// Everything here works in world space; the scene turns its colliders into these shapes.
#pragma once

#include "platform/math/Bounds.h"
#include "platform/math/Quaternion.h"

#include <optional>

namespace platform::physics {

struct OrientedBox3 {
    Vector3 center;
    Vector3 halfExtents{0.5f, 0.5f, 0.5f};
    Quaternion rotation;

    Vector3 Axis(int i) const;
    Vector3 ToLocal(Vector3 p) const { return Quaternion::Inverse(rotation) * (p - center); }
    Vector3 ClosestPoint(Vector3 p) const;
    Bounds WorldBounds() const;
};

struct Sphere3 {
    Vector3 center;
    float radius = 0.5f;

    Vector3 ClosestPoint(Vector3 p) const;
    Bounds WorldBounds() const { return Bounds(center, Vector3{radius, radius, radius} * 2.0f); }
};

// Where a ray or sweep first touches a shape; the normal points out of the shape that was hit.
struct ShapeHit3 {
    float distance = 0.0f;
    Vector3 point;
    Vector3 normal;
};

// Ray casts take a unit direction. A ray that starts inside a shape does not hit it.
std::optional<ShapeHit3> RayCast(Vector3 origin, Vector3 direction, float maxDistance, const OrientedBox3& box);
std::optional<ShapeHit3> RayCast(Vector3 origin, Vector3 direction, float maxDistance, const Sphere3& sphere);

// Touching counts as overlapping.
bool Overlap(const OrientedBox3& a, const OrientedBox3& b);
bool Overlap(const OrientedBox3& box, const Sphere3& sphere);
bool Overlap(const Sphere3& a, const Sphere3& b);

// Moves `box` along the unit direction up to maxDistance and reports the first touch. A shape the box already
// overlaps is hit at distance 0 with the normal against the direction.
std::optional<ShapeHit3> Sweep(const OrientedBox3& box, Vector3 direction, float maxDistance,
                               const OrientedBox3& target);
std::optional<ShapeHit3> Sweep(const OrientedBox3& box, Vector3 direction, float maxDistance, const Sphere3& target);

} // namespace platform::physics

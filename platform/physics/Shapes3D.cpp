/*
 * Answers closest-point, overlap, ray and sweep questions for oriented boxes and spheres, keeping
 * no state between calls. Box against box goes through ForEachSatAxis, which hands candidate axes
 * to a test and stops at the first refusal; box against sphere builds on ClosestPoint instead.
 * Rays and sweeps need a direction of unit length, since the travel they compute is compared with
 * maxDistance and returned as the distance. Touching counts as overlapping, while a ray that
 * starts strictly inside a shape misses it.
 */
#include "platform/physics/detail/Shapes3D.h"

#include <algorithm>
#include <cmath>

namespace platform::physics {

namespace {

float Component(Vector3 v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}

Vector3 UnitAxis(int i) {
    return i == 0 ? Vector3::Right() : (i == 1 ? Vector3::Up() : Vector3::Forward());
}

// Half width of the box's shadow on an axis.
float ProjectedRadius(const OrientedBox3& box, const Vector3 axes[3], Vector3 l) {
    // The absolute value of each term picks the corner reaching furthest along l: an unrotated box
    // with half extents (1, 2, 3) and l = (0.6, 0.8, 0) gives 0.6 + 1.6 = 2.2.
    return std::fabs(box.halfExtents.x * Vector3::Dot(axes[0], l)) +
           std::fabs(box.halfExtents.y * Vector3::Dot(axes[1], l)) +
           std::fabs(box.halfExtents.z * Vector3::Dot(axes[2], l));
}

// The 15 separating-axis candidates of two boxes; near-parallel edge pairs give no usable axis and are skipped.
template <typename Fn> bool ForEachSatAxis(const Vector3 a[3], const Vector3 b[3], Fn&& fn) {
    for (int i = 0; i < 3; ++i)
        if (!fn(a[i]) || !fn(b[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            Vector3 l = Vector3::Cross(a[i], b[j]);
            // The cross product of two unit axes is as long as the sine of their angle, so this
            // limit drops pairs within about 0.001 radians. The rest are normalised because Sweep
            // returns the axis as its hit normal.
            float len2 = l.SqrMagnitude();
            if (len2 > 1e-6f && !fn(l / std::sqrt(len2))) return false;
        }
    return true;
}

void Axes(const OrientedBox3& box, Vector3 out[3]) {
    for (int i = 0; i < 3; ++i)
        out[i] = box.Axis(i);
}

} // namespace

Vector3 OrientedBox3::Axis(int i) const {
    return rotation * UnitAxis(i);
}

Vector3 OrientedBox3::ClosestPoint(Vector3 p) const {
    Vector3 local = ToLocal(p);
    // Half extents must not be negative, because std::clamp requires its lower bound not to exceed
    // the upper one.
    Vector3 clamped{std::clamp(local.x, -halfExtents.x, halfExtents.x),
                    std::clamp(local.y, -halfExtents.y, halfExtents.y),
                    std::clamp(local.z, -halfExtents.z, halfExtents.z)};
    return center + rotation * clamped;
}

Bounds OrientedBox3::WorldBounds() const {
    Vector3 axes[3];
    Axes(*this, axes);
    Vector3 e;
    e.x = ProjectedRadius(*this, axes, Vector3::Right());
    e.y = ProjectedRadius(*this, axes, Vector3::Up());
    e.z = ProjectedRadius(*this, axes, Vector3::Forward());
    return Bounds(center, e * 2.0f);
}

Vector3 Sphere3::ClosestPoint(Vector3 p) const {
    Vector3 d = p - center;
    float m = d.Magnitude();
    // A point inside comes back unchanged, which also keeps a point at the centre from dividing by
    // zero.
    return m <= radius ? p : center + d * (radius / m);
}

std::optional<ShapeHit3> RayCast(Vector3 origin, Vector3 direction, float maxDistance, const OrientedBox3& box) {
    Vector3 o = box.ToLocal(origin);
    Vector3 d = Quaternion::Inverse(box.rotation) * direction;
    float tMin = -Mathf::Infinity, tMax = Mathf::Infinity;
    int entryAxis = -1;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        float oi = Component(o, i), di = Component(d, i), h = Component(box.halfExtents, i);
        if (std::fabs(oi) >= h) inside = false;
        if (std::fabs(di) < 1e-12f) {
            if (std::fabs(oi) > h) return std::nullopt;
            continue;
        }
        // Travel at which the ray crosses the two faces of this axis. With o.x = -3, d.x = 1 and h
        // = 1 they are 2 and 4; the latest entry over the axes is the hit, provided it comes
        // before the earliest exit.
        float t1 = (-h - oi) / di, t2 = (h - oi) / di;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tMin) {
            tMin = t1;
            entryAxis = i;
        }
        tMax = std::min(tMax, t2);
    }
    // An origin exactly on a face is not inside, so a ray going inwards from there hits at
    // distance 0. A zero direction leaves entryAxis at -1 and misses.
    if (inside || entryAxis < 0 || tMin > tMax || tMin < 0.0f || tMin > maxDistance) return std::nullopt;
    Vector3 n = UnitAxis(entryAxis) * (Component(d, entryAxis) > 0.0f ? -1.0f : 1.0f);
    return ShapeHit3{tMin, origin + direction * tMin, box.rotation * n};
}

std::optional<ShapeHit3> RayCast(Vector3 origin, Vector3 direction, float maxDistance, const Sphere3& sphere) {
    Vector3 m = origin - sphere.center;
    float b = Vector3::Dot(m, direction);
    float c = Vector3::Dot(m, m) - sphere.radius * sphere.radius;
    if (c < 0.0f || b > 0.0f) return std::nullopt; // inside, or outside and pointing away
    float disc = b * b - c;
    if (disc < 0.0f) return std::nullopt;
    // The nearer root of the quadratic: 3 units from the centre of a unit sphere and aimed at it,
    // b = -3, c = 8 and disc = 1, so t = 2.
    float t = std::max(0.0f, -b - std::sqrt(disc));
    if (t > maxDistance) return std::nullopt;
    Vector3 p = origin + direction * t;
    return ShapeHit3{t, p, (p - sphere.center).Normalized()};
}

bool Overlap(const OrientedBox3& a, const OrientedBox3& b) {
    Vector3 axesA[3], axesB[3];
    Axes(a, axesA);
    Axes(b, axesB);
    Vector3 t = b.center - a.center;
    return ForEachSatAxis(axesA, axesB, [&](Vector3 l) {
        return std::fabs(Vector3::Dot(t, l)) <= ProjectedRadius(a, axesA, l) + ProjectedRadius(b, axesB, l);
    });
}

bool Overlap(const OrientedBox3& box, const Sphere3& sphere) {
    return (box.ClosestPoint(sphere.center) - sphere.center).SqrMagnitude() <= sphere.radius * sphere.radius;
}

bool Overlap(const Sphere3& a, const Sphere3& b) {
    float r = a.radius + b.radius;
    return (a.center - b.center).SqrMagnitude() <= r * r;
}

std::optional<ShapeHit3> Sweep(const OrientedBox3& box, Vector3 direction, float maxDistance,
                               const OrientedBox3& target) {
    Vector3 axesA[3], axesB[3];
    Axes(box, axesA);
    Axes(target, axesB);
    Vector3 t = target.center - box.center;
    // On every axis the gap closes over an interval of travel; the boxes touch where all intervals meet.
    float enter = -Mathf::Infinity, exit = Mathf::Infinity;
    Vector3 normal = -direction;
    bool separable = ForEachSatAxis(axesA, axesB, [&](Vector3 l) {
        float s = Vector3::Dot(t, l), v = Vector3::Dot(direction, l);
        float r = ProjectedRadius(box, axesA, l) + ProjectedRadius(target, axesB, l);
        // With no motion along this axis the gap there stays as it is, so the boxes either overlap
        // on it throughout or never meet.
        if (std::fabs(v) < 1e-9f) return std::fabs(s) <= r;
        // Solves |s - v * travel| = r. For s = 5, v = 1 and r = 2 the shadows overlap from travel
        // 3 to 7.
        float t1 = (s - r) / v, t2 = (s + r) / v;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            normal = s >= 0.0f ? -l : l;
        }
        exit = std::min(exit, t2);
        return enter <= exit;
    });
    // The exit test must come before the enter <= 0 case: a target already behind the box has both
    // values negative and would otherwise count as a hit at the start.
    if (!separable || exit < 0.0f || enter > maxDistance) return std::nullopt;
    if (enter <= 0.0f) return ShapeHit3{0.0f, target.ClosestPoint(box.center), -direction};
    OrientedBox3 moved = box;
    moved.center = box.center + direction * enter;
    return ShapeHit3{enter, target.ClosestPoint(moved.ClosestPoint(target.center)), normal};
}

std::optional<ShapeHit3> Sweep(const OrientedBox3& box, Vector3 direction, float maxDistance, const Sphere3& target) {
    // Conservative advancement: the distance from the sphere's centre to the moving box is convex in the travel,
    // so stepping by the current gap never overshoots, and a gap that stops shrinking never closes.
    constexpr float tolerance = 1e-4f;
    OrientedBox3 moved = box;
    float travelled = 0.0f;
    for (int i = 0; i < 64; ++i) {
        moved.center = box.center + direction * travelled;
        Vector3 q = moved.ClosestPoint(target.center);
        Vector3 diff = q - target.center;
        float length = diff.Magnitude();
        float gap = length - target.radius;
        if (gap <= tolerance) {
            if (i == 0 && gap <= 0.0f) return ShapeHit3{0.0f, target.ClosestPoint(box.center), -direction};
            // When the sphere's centre lies in the box, diff is about zero and gives no direction,
            // so the reversed travel stands in as the normal.
            Vector3 n = length > 1e-6f ? diff / length : -direction;
            return ShapeHit3{travelled, target.center + n * target.radius, n};
        }
        if (Vector3::Dot(diff, direction) >= 0.0f) return std::nullopt;
        // A box of half extent 1 at x = 0 moving along +x towards a unit sphere at x = 5 has a gap
        // of 4 - 1 = 3; after that one step the gap is 0 and the hit is reported at 3.
        travelled += gap;
        if (travelled > maxDistance) return std::nullopt;
    }
    return std::nullopt;
}

} // namespace platform::physics

/*
 * Keeps a set of 3D collider definitions and answers ray, box cast and overlap queries by testing
 * them one by one; there is no solver and nothing moves by itself. A definition is validated when
 * it is created or its geometry or layer changes, and its world shape is derived from pose, scale,
 * center and size or radius on each use. Ray and box casts gather their hits in the shared
 * scratch_ buffer, sort it nearest first and then copy results out. Two casts on one scene must
 * therefore not run at the same time, although the methods are const. Overlap queries build their
 * own list and leave scratch_ alone.
 */
#include "platform/physics/detail/PhysicsScene3D.h"

#include "platform/core/Exceptions.h"

#include <algorithm>
#include <cmath>

namespace platform::physics {

namespace {

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// Rejects NaN and infinity before the sign tests, because NaN < 0 is false and would pass them. A
// negative lossyScale is accepted, since BoxOf and SphereOf take absolute values. The rotation is
// normalized by the callers.
void Validate(const ColliderDef3D& def) {
    if (!IsValidLayer(def.layer)) throw ArgumentOutOfRangeException("layer must be in 0..31");
    if (!Finite(def.center) || !Finite(def.size) || !std::isfinite(def.radius) || !Finite(def.pose.position) ||
        !Finite(def.pose.lossyScale))
        throw ArgumentException("collider geometry must be finite");
    if (def.size.x < 0.0f || def.size.y < 0.0f || def.size.z < 0.0f || def.radius < 0.0f)
        throw ArgumentException("collider size and radius must be >= 0");
}

// Equal distances fall back to the collider id, so ties come out in a fixed order even though
// std::sort is not stable.
bool NearerFirst(const RaycastHit3D& a, const RaycastHit3D& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.collider < b.collider;
}

} // namespace

// Turns a stale or unknown id into an exception, so callers can use the reference without a null
// check.
const PhysicsScene3D::Slot& PhysicsScene3D::Get(ColliderId3D id) const {
    if (auto* s = colliders_.Find(id)) return *s;
    throw ArgumentException("not a live 3D collider");
}

PhysicsScene3D::Slot& PhysicsScene3D::Get(ColliderId3D id) {
    if (auto* s = colliders_.Find(id)) return *s;
    throw ArgumentException("not a live 3D collider");
}

ColliderId3D PhysicsScene3D::CreateCollider(const ColliderDef3D& def) {
    Validate(def);
    ColliderDef3D d = def;
    // Unit length is needed because WorldCenter rotates the offset by this quaternion and the box
    // axes come from it.
    d.pose.rotation = def.pose.rotation.Normalized();
    return colliders_.Add(Slot{d});
}

void PhysicsScene3D::DestroyCollider(ColliderId3D id) {
    colliders_.Remove(id);
}

// Returns a reference to the stored definition, not a snapshot: later setter calls on the same
// collider show through it.
const ColliderDef3D& PhysicsScene3D::Definition(ColliderId3D id) const {
    return Get(id).def;
}

// Each setter validates a copy first, so a rejected value leaves the collider as it was.
template <typename Fn> static void Change(ColliderDef3D& def, Fn&& fn) {
    ColliderDef3D copy = def;
    fn(copy);
    Validate(copy);
    def = copy;
}

void PhysicsScene3D::SetPose(ColliderId3D id, const Pose3D& pose) {
    Change(Get(id).def, [&](ColliderDef3D& d) {
        d.pose = pose;
        // SetPose has to repeat the normalization of CreateCollider, as the line above has just
        // stored the caller's raw rotation.
        d.pose.rotation = pose.rotation.Normalized();
    });
}
void PhysicsScene3D::SetCenter(ColliderId3D id, Vector3 c) {
    Change(Get(id).def, [&](ColliderDef3D& d) { d.center = c; });
}
void PhysicsScene3D::SetSize(ColliderId3D id, Vector3 s) {
    Change(Get(id).def, [&](ColliderDef3D& d) { d.size = s; });
}
void PhysicsScene3D::SetRadius(ColliderId3D id, float r) {
    Change(Get(id).def, [&](ColliderDef3D& d) { d.radius = r; });
}
// Writes straight to the definition, as Validate has no rule about this flag.
void PhysicsScene3D::SetEnabled(ColliderId3D id, bool enabled) {
    Get(id).def.enabled = enabled;
}
void PhysicsScene3D::SetLayer(ColliderId3D id, int layer) {
    Change(Get(id).def, [&](ColliderDef3D& d) { d.layer = layer; });
}
void PhysicsScene3D::SetAttachedBodyOwner(ColliderId3D id, std::uint64_t owner) {
    Get(id).def.attachedBodyOwner = owner;
}

// Scales the local offset, rotates it, then translates it. With position (10,0,0), no rotation,
// scale (2,1,1) and center (1,0,0) the result is (12,0,0).
Vector3 PhysicsScene3D::WorldCenter(const ColliderDef3D& def) const {
    return def.pose.position + def.pose.rotation * Vector3::Scale(def.pose.lossyScale, def.center);
}

// Mirrored scale must not give negative half extents, hence Abs. Size (2,4,6) with scale
// (-1,1,0.5) gives (-2,4,3), then half extents (1,2,1.5).
OrientedBox3 PhysicsScene3D::BoxOf(const ColliderDef3D& def) const {
    return {WorldCenter(def), Abs(Vector3::Scale(def.pose.lossyScale, def.size)) * 0.5f, def.pose.rotation};
}

// A sphere stays a sphere under uneven scale by using the largest axis: radius 0.5 with scale
// (1,-3,2) becomes 1.5.
Sphere3 PhysicsScene3D::SphereOf(const ColliderDef3D& def) const {
    Vector3 s = Abs(def.pose.lossyScale);
    return {WorldCenter(def), def.radius * std::max({s.x, s.y, s.z})};
}

Bounds PhysicsScene3D::WorldBounds(ColliderId3D id) const {
    const ColliderDef3D& d = Get(id).def;
    return d.shape == ColliderShape3D::Box ? BoxOf(d).WorldBounds() : SphereOf(d).WorldBounds();
}

Vector3 PhysicsScene3D::ClosestPoint(ColliderId3D id, Vector3 p) const {
    const ColliderDef3D& d = Get(id).def;
    return d.shape == ColliderShape3D::Box ? BoxOf(d).ClosestPoint(p) : SphereOf(d).ClosestPoint(p);
}

RaycastHit3D PhysicsScene3D::MakeHit(ColliderId3D id, const ColliderDef3D& def, const ShapeHit3& h) const {
    return {h.point, h.normal, h.distance, id, def.owner, def.attachedBodyOwner, def.userData};
}

// Leaves all hits in scratch_, nearest first. Unusable input yields an empty list and not an
// exception, which is why the buffer is cleared before the checks. The direction is normalized so
// that maxDistance is in world units: direction (0,0,5) with maxDistance 10 reaches 10 units, not
// 50.
void PhysicsScene3D::CollectRayHits(const Ray& ray, float maxDistance, int layerMask) const {
    scratch_.clear();
    Vector3 dir = ray.direction.Normalized();
    // The negated comparison also rejects a NaN distance, while an infinite one passes.
    if (dir == Vector3::Zero() || !Finite(ray.origin) || !(maxDistance >= 0.0f)) return;
    colliders_.ForEach([&](ColliderId3D id, const Slot& s) {
        const ColliderDef3D& d = s.def;
        if (!d.enabled || !LayerInMask(d.layer, layerMask)) return;
        auto hit = d.shape == ColliderShape3D::Box ? RayCast(ray.origin, dir, maxDistance, BoxOf(d))
                                                   : RayCast(ray.origin, dir, maxDistance, SphereOf(d));
        if (hit) scratch_.push_back(MakeHit(id, d, *hit));
    });
    std::sort(scratch_.begin(), scratch_.end(), NearerFirst);
}

std::optional<RaycastHit3D> PhysicsScene3D::Raycast(const Ray& ray, float maxDistance, int layerMask) const {
    CollectRayHits(ray, maxDistance, layerMask);
    if (scratch_.empty()) return std::nullopt;
    return scratch_.front();
}

int PhysicsScene3D::RaycastNonAlloc(const Ray& ray, RaycastHit3D* hits, int maxHits, float maxDistance,
                                    int layerMask) const {
    // Checked before the pointer, so a null buffer is fine when no hits are asked for.
    if (maxHits <= 0) return 0;
    if (!hits) throw ArgumentNullException("hits");
    CollectRayHits(ray, maxDistance, layerMask);
    int count = std::min(maxHits, static_cast<int>(scratch_.size()));
    // The buffer is sorted, so a short array gets the nearest hits: with 5 found and maxHits 3,
    // the two farthest are dropped.
    std::copy_n(scratch_.begin(), count, hits);
    return count;
}

std::vector<RaycastHit3D> PhysicsScene3D::RaycastAll(const Ray& ray, float maxDistance, int layerMask) const {
    CollectRayHits(ray, maxDistance, layerMask);
    // Returns a copy, so the next cast can reuse scratch_ without touching the caller's hits.
    return scratch_;
}

// The box counterpart of CollectRayHits, with the same clearing, rejection and sorting rules.
// Negative half extents are treated as their absolute values.
void PhysicsScene3D::CollectBoxHits(Vector3 center, Vector3 halfExtents, Vector3 direction, Quaternion orientation,
                                    float maxDistance, int layerMask) const {
    scratch_.clear();
    Vector3 dir = direction.Normalized();
    if (dir == Vector3::Zero() || !Finite(center) || !Finite(halfExtents) || !(maxDistance >= 0.0f)) return;
    OrientedBox3 cast{center, Abs(halfExtents), orientation.Normalized()};
    colliders_.ForEach([&](ColliderId3D id, const Slot& s) {
        const ColliderDef3D& d = s.def;
        if (!d.enabled || !LayerInMask(d.layer, layerMask)) return;
        auto hit = d.shape == ColliderShape3D::Box ? Sweep(cast, dir, maxDistance, BoxOf(d))
                                                   : Sweep(cast, dir, maxDistance, SphereOf(d));
        if (hit) scratch_.push_back(MakeHit(id, d, *hit));
    });
    std::sort(scratch_.begin(), scratch_.end(), NearerFirst);
}

std::vector<RaycastHit3D> PhysicsScene3D::BoxCastAll(Vector3 center, Vector3 halfExtents, Vector3 direction,
                                                     Quaternion orientation, float maxDistance, int layerMask) const {
    CollectBoxHits(center, halfExtents, direction, orientation, maxDistance, layerMask);
    return scratch_;
}

int PhysicsScene3D::BoxCastNonAlloc(Vector3 center, Vector3 halfExtents, Vector3 direction, RaycastHit3D* hits,
                                    int maxHits, Quaternion orientation, float maxDistance, int layerMask) const {
    if (maxHits <= 0) return 0;
    if (!hits) throw ArgumentNullException("hits");
    CollectBoxHits(center, halfExtents, direction, orientation, maxDistance, layerMask);
    int count = std::min(maxHits, static_cast<int>(scratch_.size()));
    std::copy_n(scratch_.begin(), count, hits);
    return count;
}

// Ids come in the store's iteration order, not by distance. Non-finite input gives an empty
// result.
std::vector<ColliderId3D> PhysicsScene3D::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                                     int layerMask) const {
    std::vector<ColliderId3D> out;
    if (!Finite(center) || !Finite(halfExtents)) return out;
    OrientedBox3 query{center, Abs(halfExtents), orientation.Normalized()};
    colliders_.ForEach([&](ColliderId3D id, const Slot& s) {
        const ColliderDef3D& d = s.def;
        if (!d.enabled || !LayerInMask(d.layer, layerMask)) return;
        bool hit = d.shape == ColliderShape3D::Box ? Overlap(query, BoxOf(d)) : Overlap(query, SphereOf(d));
        if (hit) out.push_back(id);
    });
    return out;
}

std::vector<ColliderId3D> PhysicsScene3D::OverlapSphere(Vector3 center, float radius, int layerMask) const {
    std::vector<ColliderId3D> out;
    // Radius 0 is allowed and tests a single point; negative, NaN and infinite radii find nothing.
    if (!Finite(center) || !(radius >= 0.0f) || !std::isfinite(radius)) return out;
    Sphere3 query{center, radius};
    colliders_.ForEach([&](ColliderId3D id, const Slot& s) {
        const ColliderDef3D& d = s.def;
        if (!d.enabled || !LayerInMask(d.layer, layerMask)) return;
        bool hit = d.shape == ColliderShape3D::Box ? Overlap(BoxOf(d), query) : Overlap(SphereOf(d), query);
        if (hit) out.push_back(id);
    });
    return out;
}

} // namespace platform::physics

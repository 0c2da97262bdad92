// The 3D query scene: box and sphere colliders placed by their object's world pose, with ray casts, box casts and
// overlap queries filtered by layer masks. Nothing moves here; owners push poses in when their objects move.
//
// Order of results: casts list hits nearest first, equal distances by collider id; the NonAlloc forms keep the
// nearest maxHits. Overlaps list colliders by id. Disabled colliders and layers outside the mask are never seen.
// A ray that starts inside a collider does not hit it; a box cast reports colliders it starts in at distance 0.
#pragma once

#include "platform/math/Ray.h"
#include "platform/physics/Layers.h"
#include "platform/physics/detail/Shapes3D.h"
#include "platform/physics/detail/SlotPool.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform::physics {

enum class ColliderShape3D { Box, Sphere };

// World placement of the collider's object. The scale is the object's lossy (world) scale.
struct Pose3D {
    Vector3 position;
    Quaternion rotation;
    Vector3 lossyScale{1.0f, 1.0f, 1.0f};

    Pose3D() = default;
    Pose3D(Vector3 position_, Quaternion rotation_ = {}, Vector3 lossyScale_ = {1.0f, 1.0f, 1.0f})
        : position(position_), rotation(rotation_), lossyScale(lossyScale_) {}
};

struct ColliderDef3D {
    ColliderShape3D shape = ColliderShape3D::Box;
    Vector3 center;                 // in the object's local space
    Vector3 size{1.0f, 1.0f, 1.0f}; // box, local full size
    float radius = 0.5f;            // sphere, local; scaled by the largest scale component
    Pose3D pose;
    bool enabled = true;
    int layer = 0;
    std::uint64_t owner = 0;             // the collider's own object
    std::uint64_t attachedBodyOwner = 0; // the object of the rigid body it belongs to; 0 when none
    void* userData = nullptr;

    static ColliderDef3D Box(Vector3 size, Vector3 center = {}) {
        ColliderDef3D d;
        d.size = size;
        d.center = center;
        return d;
    }
    static ColliderDef3D Sphere(float radius, Vector3 center = {}) {
        ColliderDef3D d;
        d.shape = ColliderShape3D::Sphere;
        d.radius = radius;
        d.center = center;
        return d;
    }
};

struct RaycastHit3D {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    ColliderId3D collider;
    std::uint64_t owner = 0;
    std::uint64_t attachedBodyOwner = 0;
    void* userData = nullptr;

    // The object a hit stands for: the rigid body's when there is one, else the collider's own.
    std::uint64_t HitOwner() const { return attachedBodyOwner != 0 ? attachedBodyOwner : owner; }
};

class PhysicsScene3D {
public:
    // Functions taking an id throw ArgumentException when it is not valid; layers outside 0..31 throw
    // ArgumentOutOfRangeException.
    ColliderId3D CreateCollider(const ColliderDef3D& def);
    void DestroyCollider(ColliderId3D id); // an invalid id is ignored
    bool IsValid(ColliderId3D id) const { return colliders_.Contains(id); }
    size_t Count() const { return colliders_.Count(); }

    // The reference stays valid until a collider is created.
    const ColliderDef3D& Definition(ColliderId3D id) const;
    void SetPose(ColliderId3D id, const Pose3D& pose);
    void SetCenter(ColliderId3D id, Vector3 center);
    void SetSize(ColliderId3D id, Vector3 size);
    void SetRadius(ColliderId3D id, float radius);
    void SetEnabled(ColliderId3D id, bool enabled);
    void SetLayer(ColliderId3D id, int layer);
    void SetAttachedBodyOwner(ColliderId3D id, std::uint64_t owner);

    // World axis-aligned bounds, and the point of the collider nearest to p (p itself when inside).
    Bounds WorldBounds(ColliderId3D id) const;
    Vector3 ClosestPoint(ColliderId3D id, Vector3 p) const;

    std::optional<RaycastHit3D> Raycast(const Ray& ray, float maxDistance = Mathf::Infinity,
                                        int layerMask = AllLayers) const;
    // Writes at most maxHits hits and returns how many; allocates nothing once warmed up.
    int RaycastNonAlloc(const Ray& ray, RaycastHit3D* hits, int maxHits, float maxDistance = Mathf::Infinity,
                        int layerMask = AllLayers) const;
    int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit3D> hits, float maxDistance = Mathf::Infinity,
                        int layerMask = AllLayers) const {
        return RaycastNonAlloc(ray, hits.data(), static_cast<int>(hits.size()), maxDistance, layerMask);
    }
    std::vector<RaycastHit3D> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                         int layerMask = AllLayers) const;
    std::vector<RaycastHit3D> BoxCastAll(Vector3 center, Vector3 halfExtents, Vector3 direction,
                                         Quaternion orientation = Quaternion::Identity(),
                                         float maxDistance = Mathf::Infinity, int layerMask = AllLayers) const;

    int BoxCastNonAlloc(Vector3 center, Vector3 halfExtents, Vector3 direction, RaycastHit3D* hits, int maxHits,
                        Quaternion orientation = Quaternion::Identity(), float maxDistance = Mathf::Infinity,
                        int layerMask = AllLayers) const;

    std::vector<ColliderId3D> OverlapBox(Vector3 center, Vector3 halfExtents,
                                         Quaternion orientation = Quaternion::Identity(),
                                         int layerMask = AllLayers) const;
    std::vector<ColliderId3D> OverlapSphere(Vector3 center, float radius, int layerMask = AllLayers) const;

private:
    struct Slot {
        ColliderDef3D def;
    };

    const Slot& Get(ColliderId3D id) const;
    Slot& Get(ColliderId3D id);
    OrientedBox3 BoxOf(const ColliderDef3D& def) const;
    Sphere3 SphereOf(const ColliderDef3D& def) const;
    Vector3 WorldCenter(const ColliderDef3D& def) const;
    RaycastHit3D MakeHit(ColliderId3D id, const ColliderDef3D& def, const ShapeHit3& shapeHit) const;
    void CollectRayHits(const Ray& ray, float maxDistance, int layerMask) const; // into scratch_, sorted
    void CollectBoxHits(Vector3 center, Vector3 halfExtents, Vector3 direction, Quaternion orientation,
                        float maxDistance, int layerMask) const; // into scratch_, sorted

    SlotPool<ColliderId3D, Slot> colliders_;
    mutable std::vector<RaycastHit3D> scratch_;
};

} // namespace platform::physics

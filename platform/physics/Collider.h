// Base of the 3D collider components used by queries (Physics). A collider is in the query scene while it is
// enabled on an active object; its pose, layer and rigidbody are taken from its object before each query.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/LiveInstances.h"
#include "platform/math/Bounds.h"
#include "platform/physics/detail/PhysicsScene3D.h"

namespace platform {

class Rigidbody;
class Physics;

class Collider : public Component {
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 value);
    // World axis-aligned bounds; empty bounds at the object's position while the collider is not in the scene.
    Bounds bounds() const;
    // The point of the collider nearest to p (p itself when inside).
    Vector3 ClosestPoint(Vector3 p) const;
    // The nearest Rigidbody on the object or a parent, null if none.
    Rigidbody* attachedRigidbody() const;
    int layer() const;
    physics::ColliderId3D colliderId() const { return id_; }

protected:
    Collider() = default;
    Collider(const Collider& other) : Component(other), center_(other.center_) {}
    virtual physics::ColliderDef3D LocalShape() const = 0;
    // Pushes a changed size or radius into the scene.
    void RefreshShape();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics;
    void Sync();

    Vector3 center_;
    physics::ColliderId3D id_;
    std::uint64_t poseSyncedAt_ = 0; // the transform change count when the scene last took the pose (0: never)
};

class BoxCollider : public Collider {
public:
    Vector3 size() const { return size_; }
    // Negative components are taken as their magnitude; NaN as 0.
    void SetSize(Vector3 value);

protected:
    physics::ColliderDef3D LocalShape() const override { return physics::ColliderDef3D::Box(size_, center()); }

private:
    Vector3 size_{1.0f, 1.0f, 1.0f};
};

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float value);

protected:
    physics::ColliderDef3D LocalShape() const override { return physics::ColliderDef3D::Sphere(radius_, center()); }

private:
    float radius_ = 0.5f;
};

// Marks an object (and the colliders under it) as one body for hit reports. Nothing is simulated in 3D.
// Counted: with none in existence, no collider looks up its hierarchy for one.
class Rigidbody : public Component, public LiveInstances<Rigidbody> {
public:
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool value) { isKinematic_ = value; }

private:
    bool isKinematic_ = false;
};

} // namespace platform

/*
 * Mirrors enabled colliders in the physics scene. OnEnable creates the scene entry and keeps its
 * id, setters pass changes on, Sync sends pose, layer and attached body, and OnDisable removes the
 * entry. An empty id means there is no entry; setters then just store the value, which the next
 * OnEnable picks up through LocalShape. World queries sync the transforms before asking the scene.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Exceptions.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/OwnerIds.h"
#include "platform/physics/Physics.h"

#include <cmath>

namespace platform {

namespace {
// Makes a size usable: -3 gives 3, while NaN and infinity give 0.
float Extent(float v) {
    return std::isfinite(v) ? std::fabs(v) : 0.0f;
}
physics::Pose3D PoseOf(const Transform* t) {
    return physics::Pose3D(t->position(), t->rotation(), t->lossyScale());
}
} // namespace

int Collider::layer() const {
    return gameObject() ? gameObject()->layer() : 0;
}

Rigidbody* Collider::attachedRigidbody() const {
    // With no Rigidbody alive, the walk up the parents can be skipped.
    if (Rigidbody::LiveCount() == 0) return nullptr;
    return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>(true) : nullptr;
}

void Collider::SetCenter(Vector3 value) {
    center_ = value;
    if (!id_.IsNone()) Physics::scene().SetCenter(id_, value);
}

void Collider::RefreshShape() {
    if (id_.IsNone()) return;
    auto def = LocalShape();
    auto& scene = Physics::scene();
    if (def.shape == physics::ColliderShape3D::Box)
        scene.SetSize(id_, def.size);
    else
        scene.SetRadius(id_, def.radius);
}

void Collider::OnEnable() {
    if (!id_.IsNone()) return;
    auto def = LocalShape();
    def.owner = physics::PackOwner(this);
    // An invalid layer becomes 0 here, while in Sync it leaves the scene's last layer in place.
    def.layer = physics::IsValidLayer(layer()) ? layer() : 0;
    def.pose = PoseOf(transform());
    def.attachedBodyOwner = physics::PackOwner(attachedRigidbody());
    id_ = Physics::scene().CreateCollider(def);
    // Marks the pose as current, so Sync skips it until the transform chain changes.
    poseSyncedAt_ = Transform::ChangeCount();
    Physics::Register(this);
}

void Collider::OnDisable() {
    if (id_.IsNone()) return;
    Physics::scene().DestroyCollider(id_);
    Physics::Unregister(this);
    id_ = {};
    poseSyncedAt_ = 0;
}

void Collider::Sync() {
    auto& scene = Physics::scene();
    // The pose follows from the transform chain alone: while none of it changed, the scene has it already.
    if (poseSyncedAt_ == 0 || !transform()->UnchangedSince(poseSyncedAt_)) {
        try {
            scene.SetPose(id_, PoseOf(transform()));
            // Reached once SetPose has succeeded; after a failure the old stamp makes the next
            // Sync try again.
            poseSyncedAt_ = Transform::ChangeCount();
        } catch (const ArgumentException&) {
            // A transform with non-finite values keeps the collider where it last was.
        }
    }
    if (physics::IsValidLayer(layer())) scene.SetLayer(id_, layer());
    scene.SetAttachedBodyOwner(id_, physics::PackOwner(attachedRigidbody()));
}

Bounds Collider::bounds() const {
    // Without a scene entry the result is an empty box at the object's position.
    if (id_.IsNone()) return Bounds(transform()->position(), Vector3{});
    Physics::SyncTransforms();
    return Physics::scene().WorldBounds(id_);
}

Vector3 Collider::ClosestPoint(Vector3 p) const {
    if (id_.IsNone()) return transform()->position();
    Physics::SyncTransforms();
    return Physics::scene().ClosestPoint(id_, p);
}

void BoxCollider::SetSize(Vector3 value) {
    size_ = {Extent(value.x), Extent(value.y), Extent(value.z)};
    RefreshShape();
}

void SphereCollider::SetRadius(float value) {
    radius_ = Extent(value);
    RefreshShape();
}

} // namespace platform

// Base of the 2D collider components. A collider joins the body of the nearest Rigidbody2D on its object or a
// parent; without one it gets a static body of its own at its object's pose. It is in the world while it is
// enabled on an active object; its layer is its object's layer, picked up before every physics step.
// The object's world scale is read when the collider joins the world or its shape changes.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/physics/detail/Physics2DTypes.h"

namespace platform {

class Rigidbody2D;
class Physics2D;

class Collider2D : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);
    // Centre of the shape in the object's local space.
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 value);
    float friction() const { return friction_; }
    void SetFriction(float value);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float value);
    float density() const { return density_; }
    void SetDensity(float value);

    // The body this collider moves with, null when it is static.
    Rigidbody2D* attachedRigidbody() const { return body_; }
    int layer() const;
    // Not none while the collider is in the world.
    physics::ColliderId2D colliderId() const { return id_; }

protected:
    Collider2D() = default;
    // A copy starts outside the world; it joins when its own hooks run.
    Collider2D(const Collider2D& other);

    // The shape in the object's local space, before scale; the base fills in the common fields.
    virtual physics::ColliderDef2D LocalShape() const = 0;
    // Rebuilds the shape in the world after a shape property changed.
    void RefreshShape();

    void OnEnable() override { Attach(); }
    void OnDisable() override { Detach(); }
    // A shape made before the enable hook ran (from another component's Awake) still leaves with the collider.
    void OnDestroy() override { Detach(); }

private:
    friend class Rigidbody2D;
    friend class Physics2D;
    void Attach();
    void Detach();
    // The body forgot this collider (its body was destroyed along with the world's collider).
    void Forget();
    Rigidbody2D* FindBody() const;
    physics::ColliderDef2D BodyFrameShape(Vector2 bodyPosition, float bodyAngle) const;
    void SyncLayer();
    // Static colliders only: teleports the own body when the object moved (a collider on a body returns at once).
    void SyncStaticPose() {
        if (!ownBody_.IsNone()) SyncOwnBodyPose();
    }
    void SyncOwnBodyPose();

    Vector2 offset_;
    float friction_ = 0.4f, bounciness_ = 0.0f, density_ = 1.0f;
    bool isTrigger_ = false;

    Rigidbody2D* body_ = nullptr; // set while attached to a rigidbody, which clears it before it goes
    physics::ColliderId2D id_;
    physics::BodyId2D ownBody_;
    int syncedLayer_ = 0;
    Vector2 lastPosition_;
    float lastAngle_ = 0.0f;
    // The transform change count at which lastPosition_ and lastAngle_ were read from the transform (0: never).
    std::uint64_t syncedAt_ = 0;
};

} // namespace platform

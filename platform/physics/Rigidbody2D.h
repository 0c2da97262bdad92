// A 2D body moved by the physics world. The object's transform is pushed into the body before each physics step
// when something else moved it, and the simulated pose is written back to the transform after the step (x, y and
// the z rotation; z and the other rotation axes are kept). Colliders on the object and its children move with it.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/physics/detail/Physics2DTypes.h"

#include <vector>

namespace platform {

class Collider2D;
class Physics2D;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
using ForceMode2D = physics::ForceMode2D;

class Rigidbody2D : public Component {
public:
    Rigidbody2D() = default;
    // A copy has the settings and velocities, not the body; it gets its own when its hooks run.
    Rigidbody2D(const Rigidbody2D& other);

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    // true: kinematic; false: dynamic.
    void SetIsKinematic(bool value) { SetBodyType(value ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }
    // A body that is not simulated neither moves nor touches anything.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool value);

    Vector2 velocity() const;
    void SetVelocity(Vector2 value);
    // Degrees per second.
    float angularVelocity() const;
    void SetAngularVelocity(float value);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float value);
    // A body whose rotation is frozen keeps its angle: contacts and velocities never turn it.
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool value);
    // Dynamic bodies only; a continuous force acts over the next step.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);

    // The body's pose (the transform's before the body exists). Setting it teleports the body and the transform.
    Vector2 position() const;
    void SetPosition(Vector2 value);
    // Degrees about z.
    float rotation() const;
    void SetRotation(float degrees);

    // Whether moving the transform wakes the body (on by default). A kinematic body carried along a path where
    // nothing it could push lies may turn it off: it then sleeps and the step skips it, while queries and trigger
    // areas still see it where its transform puts it.
    bool wakesOnMove() const { return wakesOnMove_; }
    void SetWakesOnMove(bool value) { wakesOnMove_ = value; }

    physics::BodyId2D bodyId() const { return id_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Collider2D;
    friend class Physics2D;
    void ApplyEnabled();
    void PushTransform();
    void PullTransform();
    void TakeColliders();

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    Vector2 velocity_;
    float angularVelocity_ = 0.0f;
    float gravityScale_ = 1.0f;
    bool simulated_ = true;
    bool freezeRotation_ = false;
    bool wakesOnMove_ = true;

    physics::BodyId2D id_;
    std::vector<Collider2D*> colliders_; // attached ones; each removes itself when it leaves
    Vector2 lastPosition_;
    float lastAngle_ = 0.0f;
    // The transform change count at which lastPosition_ and lastAngle_ were read from the transform (0: never).
    std::uint64_t syncedAt_ = 0;
    // The z angle of a world rotation, kept for the last rotation asked about: a body carried without turning
    // reads its angle once.
    float AngleOf(const Quaternion& rotation);
    Quaternion angleRotation_;
    float angleOfRotation_ = 0.0f;
    bool angleKnown_ = false;
};

} // namespace platform

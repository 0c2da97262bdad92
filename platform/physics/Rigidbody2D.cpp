#include "platform/physics/Rigidbody2D.h"

#include "platform/core/SceneObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/OwnerIds.h"
#include "platform/physics/Physics2D.h"

#include <cmath>
#include <cstring>

namespace platform {

namespace {
physics::BodyType2D ToWorld(RigidbodyType2D t) {
    switch (t) {
    case RigidbodyType2D::Kinematic:
        return physics::BodyType2D::Kinematic;
    case RigidbodyType2D::Static:
        return physics::BodyType2D::Static;
    default:
        return physics::BodyType2D::Dynamic;
    }
}
bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
} // namespace

Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Component(other), type_(other.type_), velocity_(other.velocity()), angularVelocity_(other.angularVelocity()),
      gravityScale_(other.gravityScale_), simulated_(other.simulated_), freezeRotation_(other.freezeRotation_) {}

void Rigidbody2D::Awake() {
    Vector3 p = transform()->position();
    auto def = physics::BodyDef2D::Of(ToWorld(type_), {p.x, p.y}, physics::PackOwner(this));
    def.angle = transform()->eulerAngles().z;
    def.velocity = velocity_;
    def.angularVelocity = angularVelocity_;
    def.gravityScale = gravityScale_;
    def.fixedRotation = freezeRotation_;
    def.enabled = false; // OnEnable turns it on
    id_ = Physics2D::world().CreateBody(def);
    lastPosition_ = def.position;
    lastAngle_ = def.angle;
    syncedAt_ = Transform::ChangeCount();
    Physics2D::Register(this);
    TakeColliders();
}

// Colliders that joined the world before this body existed were static; they move over to it now.
void Rigidbody2D::TakeColliders() {
    for (Collider2D* c : gameObject()->GetComponentsInChildren<Collider2D>(true))
        if (!c->id_.IsNone() && c->body_ != this && c->FindBody() == this) c->RefreshShape();
}

void Rigidbody2D::OnEnable() {
    ApplyEnabled();
}
void Rigidbody2D::OnDisable() {
    ApplyEnabled();
}

void Rigidbody2D::ApplyEnabled() {
    if (id_.IsNone()) return;
    const bool on = simulated_ && isActiveAndEnabled();
    // Where the transform went meanwhile, before the body takes part again.
    if (on) PushTransform();
    Physics2D::world().SetBodyEnabled(id_, on);
}

void Rigidbody2D::OnDestroy() {
    if (id_.IsNone()) return;
    auto colliders = colliders_;
    for (Collider2D* c : colliders)
        c->Forget(); // the world drops their shapes with the body
    velocity_ = velocity();
    angularVelocity_ = angularVelocity();
    Physics2D::world().DestroyBody(id_);
    Physics2D::Unregister(this);
    id_ = {};
    for (Collider2D* c : colliders)
        c->Attach(); // those that stay become static or join a body further up
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    type_ = type;
    if (!id_.IsNone()) Physics2D::world().SetType(id_, ToWorld(type));
}
void Rigidbody2D::SetSimulated(bool value) {
    if (simulated_ == value) return;
    simulated_ = value;
    ApplyEnabled();
}

Vector2 Rigidbody2D::velocity() const {
    return id_.IsNone() ? velocity_ : Physics2D::world().Velocity(id_);
}
void Rigidbody2D::SetVelocity(Vector2 value) {
    if (!Finite(value)) return;
    velocity_ = value;
    if (!id_.IsNone()) Physics2D::world().SetVelocity(id_, value);
}
float Rigidbody2D::angularVelocity() const {
    return id_.IsNone() ? angularVelocity_ : Physics2D::world().AngularVelocity(id_);
}
void Rigidbody2D::SetAngularVelocity(float value) {
    if (!std::isfinite(value)) return;
    if (freezeRotation_) value = 0; // the world would still turn a body by a spin given to it
    angularVelocity_ = value;
    if (!id_.IsNone()) Physics2D::world().SetAngularVelocity(id_, value);
}
void Rigidbody2D::SetGravityScale(float value) {
    if (!std::isfinite(value)) return;
    gravityScale_ = value;
    if (!id_.IsNone()) Physics2D::world().SetGravityScale(id_, value);
}
void Rigidbody2D::SetFreezeRotation(bool value) {
    freezeRotation_ = value;
    if (!id_.IsNone()) Physics2D::world().SetFixedRotation(id_, value);
}
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!id_.IsNone() && Finite(force)) Physics2D::world().AddForce(id_, force, mode);
}

Vector2 Rigidbody2D::position() const {
    if (!id_.IsNone()) return Physics2D::world().Position(id_);
    Vector3 p = transform()->position();
    return {p.x, p.y};
}
void Rigidbody2D::SetPosition(Vector2 value) {
    if (!Finite(value)) return;
    Vector3 p = transform()->position();
    transform()->SetPosition({value.x, value.y, p.z});
    PushTransform();
}
float Rigidbody2D::rotation() const {
    return id_.IsNone() ? transform()->eulerAngles().z : Physics2D::world().Angle(id_);
}
void Rigidbody2D::SetRotation(float degrees) {
    if (!std::isfinite(degrees)) return;
    Vector3 e = transform()->eulerAngles();
    transform()->SetEulerAngles({e.x, e.y, degrees});
    PushTransform();
}

float Rigidbody2D::AngleOf(const Quaternion& rotation) {
    // Compared bit for bit: equal values of another sign of zero may give another angle.
    if (!angleKnown_ || std::memcmp(&rotation, &angleRotation_, sizeof(Quaternion)) != 0) {
        angleKnown_ = true;
        angleRotation_ = rotation;
        angleOfRotation_ = rotation.EulerAngles().z;
    }
    return angleOfRotation_;
}

// Teleports the body when its transform was moved by something other than the last write-back.
// A transform untouched since the last push or write-back still reads as the pose remembered then.
void Rigidbody2D::PushTransform() {
    if (id_.IsNone()) return;
    if (syncedAt_ != 0 && transform()->UnchangedSince(syncedAt_)) return;
    Vector3 p = transform()->position();
    Vector2 planar{p.x, p.y};
    float angle = AngleOf(transform()->rotation());
    if (planar == lastPosition_ && angle == lastAngle_) {
        syncedAt_ = Transform::ChangeCount();
        return;
    }
    if (!Finite(planar) || !std::isfinite(angle)) return; // a broken transform must not stop the whole step
    auto& world = Physics2D::world();
    if (planar != lastPosition_) world.SetPosition(id_, planar, wakesOnMove_);
    if (angle != lastAngle_) world.SetAngle(id_, angle, wakesOnMove_);
    lastPosition_ = planar;
    lastAngle_ = angle;
    syncedAt_ = Transform::ChangeCount();
}

// Writes the simulated pose back; what the transform then reports is remembered, so rounding in the parent chain
// never reads as a move.
void Rigidbody2D::PullTransform() {
    if (id_.IsNone() || type_ == RigidbodyType2D::Static) return;
    auto& world = Physics2D::world();
    Vector2 planar = world.Position(id_);
    float angle = world.Angle(id_);
    Transform* t = transform();
    // Neither the body nor the transform moved since they last agreed: nothing to write.
    if (syncedAt_ != 0 && planar == lastPosition_ && !(std::fabs(Mathf::DeltaAngle(lastAngle_, angle)) > 1.0e-4f) &&
        t->UnchangedSince(syncedAt_))
        return;
    Vector3 p = t->position();
    if (planar != Vector2{p.x, p.y}) t->SetPosition({planar.x, planar.y, p.z});
    const Quaternion rotation = t->rotation();
    if (std::fabs(Mathf::DeltaAngle(AngleOf(rotation), angle)) > 1.0e-4f) {
        Vector3 e = rotation.EulerAngles();
        t->SetEulerAngles({e.x, e.y, angle});
    }
    Vector3 after = t->position();
    lastPosition_ = {after.x, after.y};
    lastAngle_ = AngleOf(t->rotation());
    syncedAt_ = Transform::ChangeCount();
}

} // namespace platform

/*
 * Puts a component's shape into the 2D physics world and takes it out again. Attach picks a body
 * through FindBody or creates a static one, has BodyFrameShape restate the local shape in that
 * body's frame, then links collider, body and Physics2D; Detach undoes this through Forget.
 * Setters store their value first, then patch the live collider or rebuild it. A set id_ means the
 * collider is in the world, and both directions check it.
 */
#include "platform/physics/Collider2D.h"

#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/OwnerIds.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Scale 0 (an object popping in from nothing) must not make a shape the world refuses.
constexpr float MinExtent = 1.0e-4f;

// NaN and infinity also end up as MinExtent.
float Positive(float v) {
    return std::isfinite(v) && v > MinExtent ? v : MinExtent;
}
float NonNegative(float v) {
    return std::isfinite(v) && v > 0.0f ? v : 0.0f;
}
Vector2 Rotate(Vector2 v, float degrees) {
    float r = degrees * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
Vector2 Planar(Vector3 v) {
    return {v.x, v.y};
}
} // namespace

// The world ids and the body link stay at their defaults: with a copied id_, the copy's Detach
// would destroy the source's collider.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other), offset_(other.offset_), friction_(other.friction_), bounciness_(other.bounciness_),
      density_(other.density_), isTrigger_(other.isTrigger_) {}

int Collider2D::layer() const {
    return gameObject() ? gameObject()->layer() : 0;
}

void Collider2D::SetIsTrigger(bool value) {
    isTrigger_ = value;
    if (!id_.IsNone()) Physics2D::world().SetIsTrigger(id_, value);
}
void Collider2D::SetOffset(Vector2 value) {
    offset_ = value;
    RefreshShape();
}
void Collider2D::SetFriction(float value) {
    friction_ = NonNegative(value);
    if (!id_.IsNone()) Physics2D::world().SetFriction(id_, friction_);
}
void Collider2D::SetBounciness(float value) {
    bounciness_ = NonNegative(value);
    if (!id_.IsNone()) Physics2D::world().SetBounciness(id_, bounciness_);
}
void Collider2D::SetDensity(float value) {
    density_ = NonNegative(value);
    RefreshShape();
}

// Attach returns at once while id_ is set, so Detach has to come first. The rebuilt collider gets
// its id anew.
void Collider2D::RefreshShape() {
    Detach();
    Attach();
}

// Starts at the collider's own object. A body that is destroyed or has no id in the world is
// passed over, and the search goes on upwards.
Rigidbody2D* Collider2D::FindBody() const {
    for (Transform* t = transform(); t; t = t->parent()) {
        for (auto& c : t->gameObject()->components()) {
            auto* rb = dynamic_cast<Rigidbody2D*>(c.get());
            if (rb && !rb->IsDestroyed() && !rb->id_.IsNone()) return rb;
        }
    }
    return nullptr;
}

physics::ColliderDef2D Collider2D::BodyFrameShape(Vector2 bodyPosition, float bodyAngle) const {
    physics::ColliderDef2D def = LocalShape();
    const Transform* t = transform();
    const Vector3 scale = t->lossyScale();
    auto toBody = [&](Vector2 local) {
        // World point relative to the body, turned back by the body's angle: with the body at (2,
        // 0) and 90 degrees, world point (2, 1) becomes (0, 1) and then (1, 0).
        return Rotate(Planar(t->TransformPoint(Vector3(local.x, local.y, 0.0f))) - bodyPosition, -bodyAngle);
    };
    def.offset = toBody(def.offset);
    // A circle stays a circle under uneven scale by taking the larger axis: radius 0.5 at scale
    // (2, -3) gives 1.5.
    def.radius = Positive(def.radius * std::max(std::fabs(scale.x), std::fabs(scale.y)));
    def.size = {Positive(def.size.x * std::fabs(scale.x)), Positive(def.size.y * std::fabs(scale.y))};
    def.angle += t->eulerAngles().z - bodyAngle;
    for (auto& p : def.points)
        p = toBody(p);
    def.isTrigger = isTrigger_;
    def.friction = friction_;
    def.bounciness = bounciness_;
    def.density = density_;
    def.layer = physics::IsValidLayer(layer()) ? layer() : 0;
    def.owner = physics::PackOwner(this);
    return def;
}

void Collider2D::Attach() {
    if (!id_.IsNone() || !isActiveAndEnabled()) return;
    auto& world = Physics2D::world();
    Rigidbody2D* rb = FindBody();
    lastPosition_ = Planar(transform()->position());
    lastAngle_ = transform()->eulerAngles().z;
    syncedAt_ = Transform::ChangeCount();
    try {
        physics::BodyId2D body;
        if (rb) {
            rb->PushTransform(); // the shape is placed against the body's current pose
            body = rb->id_;
        } else {
            auto def = physics::BodyDef2D::Of(physics::BodyType2D::Static, lastPosition_);
            def.angle = lastAngle_;
            body = ownBody_ = world.CreateBody(def);
        }
        auto shape = BodyFrameShape(world.Position(body), world.Angle(body));
        syncedLayer_ = shape.layer;
        // If this or an earlier step throws, id_ is still none, so the collider counts as outside
        // the world and a later Attach can try again.
        id_ = world.CreateCollider(body, shape);
    } catch (const std::exception& e) {
        Log::Warning(std::string("Collider2D on '") + name() + "' has no usable shape: " + e.what());
        // Detach does nothing while id_ is none, so the static body has to be destroyed here or it
        // would stay behind.
        if (!ownBody_.IsNone()) world.DestroyBody(ownBody_);
        ownBody_ = {};
        return;
    }
    if (rb) {
        body_ = rb;
        rb->colliders_.push_back(this);
    }
    Physics2D::Register(this);
}

void Collider2D::Detach() {
    if (id_.IsNone()) return;
    auto& world = Physics2D::world();
    world.DestroyCollider(id_);
    if (!ownBody_.IsNone()) world.DestroyBody(ownBody_);
    Forget();
}

void Collider2D::Forget() {
    if (body_) std::erase(body_->colliders_, this);
    body_ = nullptr;
    id_ = {};
    ownBody_ = {};
    Physics2D::Unregister(this);
}

void Collider2D::SyncLayer() {
    int l = layer();
    // An out-of-range layer keeps the last valid one in the world.
    if (l == syncedLayer_ || !physics::IsValidLayer(l)) return;
    Physics2D::world().SetLayer(id_, l);
    syncedLayer_ = l;
}

void Collider2D::SyncOwnBodyPose() {
    if (syncedAt_ != 0 && transform()->UnchangedSince(syncedAt_)) return;
    Vector2 p = Planar(transform()->position());
    float a = transform()->eulerAngles().z;
    // The change count moved but this pose did not; storing the new count lets the next call leave
    // at the first check.
    if (p == lastPosition_ && a == lastAngle_) {
        syncedAt_ = Transform::ChangeCount();
        return;
    }
    // Leaves the last good pose in place, and syncedAt_ untouched so that the next sync reads the
    // transform again.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(a)) return;
    auto& world = Physics2D::world();
    world.SetPosition(ownBody_, p);
    world.SetAngle(ownBody_, a);
    lastPosition_ = p;
    lastAngle_ = a;
    syncedAt_ = Transform::ChangeCount();
}

} // namespace platform

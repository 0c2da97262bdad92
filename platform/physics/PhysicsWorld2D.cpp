// Bodies and colliders of PhysicsWorld2D. Reports live in World2DReports.cpp, queries in World2DQueries.cpp.
#include "platform/physics/PhysicsWorld2D.h"

#include "platform/core/Exceptions.h"
#include "platform/physics/detail/World2DImpl.h"

#include <cmath>
#include <string>

namespace platform::physics {

namespace {

bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

void RequireFinite(Vector2 v, const char* what) {
    if (!Finite(v)) throw ArgumentException(std::string(what) + " must be finite");
}

void RequireFinite(float f, const char* what) {
    if (!std::isfinite(f)) throw ArgumentException(std::string(what) + " must be finite");
}

// Values other than Kinematic and Static become dynamic.
b2BodyType ToB2Type(BodyType2D type) {
    switch (type) {
    case BodyType2D::Kinematic:
        return b2_kinematicBody;
    case BodyType2D::Static:
        return b2_staticBody;
    default:
        return b2_dynamicBody;
    }
}

BodyType2D FromB2Type(b2BodyType type) {
    switch (type) {
    case b2_kinematicBody:
        return BodyType2D::Kinematic;
    case b2_staticBody:
        return BodyType2D::Static;
    default:
        return BodyType2D::Dynamic;
    }
}

// Requires enough points for the kind of edge and a minimum gap between neighbours, since Box2D
// cannot work with segments of almost no length.
void ValidateEdge(const ColliderDef2D& def) {
    size_t n = def.points.size();
    if (n < 2) throw ArgumentException("an edge collider needs at least two points");
    if (def.loop && n < 3) throw ArgumentException("a closed edge collider needs at least three points");
    for (size_t i = 0; i < n; ++i) {
        RequireFinite(def.points[i], "edge point");
        // The value n means "no successor". With three points, i = 2 gives next = 3 for an open
        // edge, so no gap is tested, and next = 0 for a loop, which tests the closing segment.
        size_t next = i + 1 < n ? i + 1 : (def.loop ? 0 : n);
        // Compares squared lengths to avoid a square root. The next point may not have been
        // checked for finiteness yet, but a NaN or infinite one fails this test and is then
        // rejected in its own iteration.
        if (next < n && (def.points[next] - def.points[i]).SqrMagnitude() <= b2_linearSlop * b2_linearSlop)
            throw ArgumentException("edge points must not repeat");
    }
}

void ValidateShape(const ColliderDef2D& def) {
    RequireFinite(def.offset, "collider offset");
    RequireFinite(def.angle, "collider angle");
    switch (def.shape) {
    case ColliderShape2D::Circle:
        // Written as a negated comparison so that NaN is rejected as well; the box and material
        // checks use the same form.
        if (!(def.radius > 0.0f) || !std::isfinite(def.radius))
            throw ArgumentException("circle radius must be positive");
        break;
    case ColliderShape2D::Box:
        if (!(def.size.x > 0.0f && def.size.y > 0.0f) || !Finite(def.size))
            throw ArgumentException("box size must be positive");
        break;
    case ColliderShape2D::Edge:
        ValidateEdge(def);
        break;
    }
}

// Checks the whole material and the layer at once, so setters that change one value can pass a
// modified copy of the definition.
void ValidateMaterial(const ColliderDef2D& def) {
    if (!(def.friction >= 0.0f) || !std::isfinite(def.friction)) throw ArgumentException("friction must be >= 0");
    if (!(def.bounciness >= 0.0f) || !std::isfinite(def.bounciness)) throw ArgumentException("bounciness must be >= 0");
    if (!(def.density >= 0.0f) || !std::isfinite(def.density)) throw ArgumentException("density must be >= 0");
    if (!IsValidLayer(def.layer)) throw ArgumentOutOfRangeException("layer must be in 0..31");
}

// Builds the Box2D shapes of a definition and hands each to fn(const b2Shape&).
template <typename Fn> void WithShape(const ColliderDef2D& def, Fn&& fn) {
    switch (def.shape) {
    case ColliderShape2D::Circle: {
        b2CircleShape circle;
        circle.m_p = ToB2(def.offset);
        circle.m_radius = def.radius;
        fn(circle);
        break;
    }
    case ColliderShape2D::Box: {
        b2PolygonShape box;
        // SetAsBox takes half sizes and radians: a size of (2,1) becomes 1 and 0.5. Offset and
        // angle are baked into the vertices, so the fixture needs no transform of its own.
        box.SetAsBox(def.size.x * 0.5f, def.size.y * 0.5f, ToB2(def.offset), def.angle * Mathf::Deg2Rad);
        fn(box);
        break;
    }
    case ColliderShape2D::Edge: {
        size_t n = def.points.size();
        // A loop has one segment per point, an open edge one fewer: four points give 4 or 3. The
        // subtraction cannot wrap because ValidateEdge demands at least two points. In a loop the
        // modulo below joins the last point to the first.
        size_t segments = def.loop ? n : n - 1;
        for (size_t i = 0; i < segments; ++i) {
            b2EdgeShape edge;
            edge.SetTwoSided(ToB2(def.points[i] + def.offset), ToB2(def.points[(i + 1) % n] + def.offset));
            fn(edge);
        }
        break;
    }
    }
}

} // namespace

// ---- Impl helpers

BodySlot2D& PhysicsWorld2D::Impl::Body(BodyId2D id) {
    if (auto* b = bodies.Find(id)) return *b;
    throw ArgumentException("not a live 2D body");
}
const BodySlot2D& PhysicsWorld2D::Impl::Body(BodyId2D id) const {
    if (auto* b = bodies.Find(id)) return *b;
    throw ArgumentException("not a live 2D body");
}
ColliderSlot2D& PhysicsWorld2D::Impl::Collider(ColliderId2D id) {
    if (auto* c = colliders.Find(id)) return *c;
    throw ArgumentException("not a live 2D collider");
}
const ColliderSlot2D& PhysicsWorld2D::Impl::Collider(ColliderId2D id) const {
    if (auto* c = colliders.Find(id)) return *c;
    throw ArgumentException("not a live 2D collider");
}

// A fixture carries only the slot index of its collider, and the store turns that back into a full
// id. This needs the slot to be still occupied, so colliders are removed from the store after
// their fixtures are destroyed.
ColliderId2D PhysicsWorld2D::Impl::IdOf(const b2Fixture* fixture) const {
    // Box2D 2.4 has no const accessor for user data; reading it changes nothing.
    return colliders.IdAt(static_cast<std::uint32_t>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer));
}

// Joins collider and body data into one record. Both must still be live, otherwise the lookups
// throw.
ColliderRef2D PhysicsWorld2D::Impl::RefOf(ColliderId2D id) const {
    const ColliderSlot2D& c = Collider(id);
    const BodySlot2D& b = Body(c.body);
    return ColliderRef2D{id, c.body, c.def.owner, b.owner, c.def.userData, b.userData};
}

// A collider counts only when both it and its body are enabled; either flag alone switches it off.
bool PhysicsWorld2D::Impl::Active(const ColliderSlot2D& c) const {
    return c.def.enabled && c.b2body->IsEnabled();
}

// Creates one fixture per shape, so an edge collider may own many that all carry the same index.
// It clears the list without destroying what was in it, so callers must destroy old fixtures
// first, as SetShape does.
void PhysicsWorld2D::Impl::BuildFixtures(ColliderId2D id, ColliderSlot2D& slot) {
    const ColliderDef2D& def = slot.def;
    slot.fixtures.clear();
    WithShape(def, [&](const b2Shape& shape) {
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.friction = def.friction;
        fd.restitution = def.bounciness;
        fd.density = def.density;
        fd.isSensor = def.isTrigger;
        fd.userData.pointer = id.index;
        // CreateFixture clones the shape, so the local shape objects of WithShape may go out of
        // scope afterwards.
        slot.fixtures.push_back(slot.b2body->CreateFixture(&fd));
    });
}

// ---- World

PhysicsWorld2D::PhysicsWorld2D(Vector2 gravity) {
    RequireFinite(gravity, "gravity");
    impl_ = std::make_unique<Impl>(gravity, matrix_);
}

PhysicsWorld2D::~PhysicsWorld2D() {
    // Box2D calls the recorder while tearing down; it must not see a half-destroyed Impl.
    impl_->world.SetContactListener(nullptr);
}

Vector2 PhysicsWorld2D::Gravity() const {
    return FromB2(impl_->world.GetGravity());
}
void PhysicsWorld2D::SetGravity(Vector2 gravity) {
    // Each mutating call here raises this flag first, and a new mutator should too. It means that
    // something may have changed, since some calls return early afterwards.
    impl_->changed = true;
    RequireFinite(gravity, "gravity");
    impl_->world.SetGravity(ToB2(gravity));
    // Resting bodies must feel the new pull; the simulation would leave them asleep.
    impl_->bodies.ForEach([](BodyId2D, BodySlot2D& b) { b.body->SetAwake(true); });
}

// ---- Bodies

BodyId2D PhysicsWorld2D::CreateBody(const BodyDef2D& def) {
    impl_->changed = true;
    RequireFinite(def.position, "body position");
    RequireFinite(def.velocity, "body velocity");
    RequireFinite(def.angle, "body angle");
    RequireFinite(def.angularVelocity, "body angular velocity");
    RequireFinite(def.gravityScale, "gravity scale");
    b2BodyDef bd;
    bd.type = ToB2Type(def.type);
    bd.position = ToB2(def.position);
    bd.angle = def.angle * Mathf::Deg2Rad;
    bd.linearVelocity = ToB2(def.velocity);
    bd.angularVelocity = def.angularVelocity * Mathf::Deg2Rad;
    bd.gravityScale = def.gravityScale;
    // Negative damping would speed a body up, so it is replaced by 0, and so is NaN because the
    // comparison fails.
    bd.linearDamping = def.linearDamping >= 0.0f ? def.linearDamping : 0.0f;
    bd.angularDamping = def.angularDamping >= 0.0f ? def.angularDamping : 0.0f;
    bd.fixedRotation = def.fixedRotation;
    bd.bullet = def.bullet;
    bd.enabled = def.enabled;
    // Added only after all values have been checked, so a rejected definition leaves no slot
    // behind. The body pointer stays null until the Box2D body exists a few lines below.
    BodyId2D id = impl_->bodies.Add(BodySlot2D{nullptr, def.owner, def.userData, {}});
    b2Body* body = impl_->world.CreateBody(&bd);
    body->GetUserData().pointer = id.index;
    impl_->bodies.Find(id)->body = body;
    return id;
}

// An id that is no longer live is ignored here, while most other body methods throw through
// Body().
void PhysicsWorld2D::DestroyBody(BodyId2D id) {
    impl_->changed = true;
    BodySlot2D* slot = impl_->bodies.Find(id);
    if (!slot) return;
    // Box2D ends the body's contacts first; the recorder still finds the colliders then.
    impl_->world.DestroyBody(slot->body);
    // Box2D has already destroyed the fixtures together with the body, so only the bookkeeping is
    // left and the stored fixture pointers must not be used. The body slot goes last because this
    // loop reads its list.
    for (ColliderId2D c : slot->colliders) {
        impl_->triggerIds.erase(c);
        impl_->colliders.Remove(c);
    }
    impl_->bodies.Remove(id);
}

bool PhysicsWorld2D::IsValid(BodyId2D body) const {
    return impl_->bodies.Contains(body);
}
size_t PhysicsWorld2D::BodyCount() const {
    return impl_->bodies.Count();
}

Vector2 PhysicsWorld2D::Position(BodyId2D id) const {
    return FromB2(impl_->Body(id).body->GetPosition());
}

// Moves the body directly, keeping its angle and velocity. With wake false a sleeping body stays
// asleep.
void PhysicsWorld2D::SetPosition(BodyId2D id, Vector2 position, bool wake) {
    impl_->changed = true;
    RequireFinite(position, "position");
    b2Body* b = impl_->Body(id).body;
    b->SetTransform(ToB2(position), b->GetAngle());
    if (wake) b->SetAwake(true);
}

float PhysicsWorld2D::Angle(BodyId2D id) const {
    // Angles are degrees in this interface and radians in Box2D, so each getter and setter
    // converts: 180 degrees is stored as about 3.14159.
    return impl_->Body(id).body->GetAngle() * Mathf::Rad2Deg;
}

void PhysicsWorld2D::SetAngle(BodyId2D id, float degrees, bool wake) {
    impl_->changed = true;
    RequireFinite(degrees, "angle");
    b2Body* b = impl_->Body(id).body;
    b->SetTransform(b->GetPosition(), degrees * Mathf::Deg2Rad);
    if (wake) b->SetAwake(true);
}

Vector2 PhysicsWorld2D::Velocity(BodyId2D id) const {
    return FromB2(impl_->Body(id).body->GetLinearVelocity());
}
void PhysicsWorld2D::SetVelocity(BodyId2D id, Vector2 velocity) {
    impl_->changed = true;
    RequireFinite(velocity, "velocity");
    impl_->Body(id).body->SetLinearVelocity(ToB2(velocity));
}

float PhysicsWorld2D::AngularVelocity(BodyId2D id) const {
    return impl_->Body(id).body->GetAngularVelocity() * Mathf::Rad2Deg;
}
void PhysicsWorld2D::SetAngularVelocity(BodyId2D id, float degreesPerSecond) {
    impl_->changed = true;
    RequireFinite(degreesPerSecond, "angular velocity");
    impl_->Body(id).body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

void PhysicsWorld2D::AddForce(BodyId2D id, Vector2 force, ForceMode2D mode) {
    impl_->changed = true;
    RequireFinite(force, "force");
    b2Body* b = impl_->Body(id).body;
    // An impulse changes the velocity at once: 6 on a body of mass 2 adds 3. A force is
    // accumulated and takes effect over the next step. Both act at the center of mass, so they add
    // no spin, and both wake the body.
    if (mode == ForceMode2D::Impulse)
        b->ApplyLinearImpulseToCenter(ToB2(force), true);
    else
        b->ApplyForceToCenter(ToB2(force), true);
}

BodyType2D PhysicsWorld2D::Type(BodyId2D id) const {
    return FromB2Type(impl_->Body(id).body->GetType());
}
void PhysicsWorld2D::SetType(BodyId2D id, BodyType2D type) {
    impl_->changed = true;
    b2Body* b = impl_->Body(id).body;
    // A real change makes Box2D drop the body's contacts and, when it becomes static, zero its
    // velocities.
    if (b->GetType() != ToB2Type(type)) b->SetType(ToB2Type(type));
}

float PhysicsWorld2D::GravityScale(BodyId2D id) const {
    return impl_->Body(id).body->GetGravityScale();
}
void PhysicsWorld2D::SetGravityScale(BodyId2D id, float scale) {
    impl_->changed = true;
    RequireFinite(scale, "gravity scale");
    b2Body* b = impl_->Body(id).body;
    b->SetGravityScale(scale);
    // Sleeping bodies are not integrated, so without this a resting body would not react to the
    // new scale.
    b->SetAwake(true);
}
void PhysicsWorld2D::SetFixedRotation(BodyId2D id, bool fixed) {
    impl_->changed = true;
    impl_->Body(id).body->SetFixedRotation(fixed);
}

bool PhysicsWorld2D::BodyEnabled(BodyId2D id) const {
    return impl_->Body(id).body->IsEnabled();
}
// Disabling keeps the body and its fixtures but takes them out of collision; Active() then reports
// its colliders as inactive whatever their own flag says.
void PhysicsWorld2D::SetBodyEnabled(BodyId2D id, bool enabled) {
    impl_->changed = true;
    impl_->Body(id).body->SetEnabled(enabled);
}
bool PhysicsWorld2D::IsAwake(BodyId2D id) const {
    return impl_->Body(id).body->IsAwake();
}
std::uint64_t PhysicsWorld2D::BodyOwner(BodyId2D id) const {
    return impl_->Body(id).owner;
}
void* PhysicsWorld2D::BodyUserData(BodyId2D id) const {
    return impl_->Body(id).userData;
}
// A view into the body's own list. Creating or destroying a collider on this body can invalidate
// it, so copy the ids before changing colliders in a loop.
std::span<const ColliderId2D> PhysicsWorld2D::Colliders(BodyId2D id) const {
    return impl_->Body(id).colliders;
}

// ---- Colliders

ColliderId2D PhysicsWorld2D::CreateCollider(BodyId2D bodyId, const ColliderDef2D& def) {
    impl_->changed = true;
    // The body lookup and both validations come before anything is stored, so a throw from them
    // leaves body and store unchanged.
    BodySlot2D& body = impl_->Body(bodyId);
    ValidateShape(def);
    ValidateMaterial(def);
    ColliderId2D id = impl_->colliders.Add(ColliderSlot2D{body.body, bodyId, def, {}});
    // The slot has to exist first because each fixture is tagged with its index.
    impl_->BuildFixtures(id, *impl_->colliders.Find(id));
    body.colliders.push_back(id);
    if (def.isTrigger) impl_->triggerIds.insert(id);
    return id;
}

void PhysicsWorld2D::DestroyCollider(ColliderId2D id) {
    impl_->changed = true;
    ColliderSlot2D* c = impl_->colliders.Find(id);
    if (!c) return;
    BodySlot2D& body = impl_->Body(c->body);
    // Destroying a fixture ends its contacts, and their collider must still be found then, so the
    // slot is removed last. As in DestroyBody, an id that is not live is ignored.
    for (b2Fixture* f : c->fixtures)
        body.body->DestroyFixture(f);
    std::erase(body.colliders, id);
    impl_->triggerIds.erase(id);
    impl_->colliders.Remove(id);
}

bool PhysicsWorld2D::IsValid(ColliderId2D collider) const {
    return impl_->colliders.Contains(collider);
}
BodyId2D PhysicsWorld2D::ColliderBody(ColliderId2D id) const {
    return impl_->Collider(id).body;
}
ColliderRef2D PhysicsWorld2D::Ref(ColliderId2D id) const {
    return impl_->RefOf(id);
}
const ColliderDef2D& PhysicsWorld2D::Definition(ColliderId2D id) const {
    return impl_->Collider(id).def;
}

bool PhysicsWorld2D::ColliderEnabled(ColliderId2D id) const {
    return impl_->Collider(id).def.enabled;
}
void PhysicsWorld2D::SetColliderEnabled(ColliderId2D id, bool enabled) {
    impl_->changed = true;
    ColliderSlot2D& c = impl_->Collider(id);
    if (c.def.enabled == enabled) return;
    c.def.enabled = enabled;
    // The fixtures stay in place when a collider is switched off. Refilter makes Box2D ask its
    // contact filter about their pairs again in the next step.
    for (b2Fixture* f : c.fixtures)
        f->Refilter();
    // Box2D does not update a contact while both bodies sleep, so a collider enabled on a resting
    // body could otherwise go unnoticed.
    c.b2body->SetAwake(true);
}

bool PhysicsWorld2D::IsTrigger(ColliderId2D id) const {
    return impl_->Collider(id).def.isTrigger;
}
void PhysicsWorld2D::SetIsTrigger(ColliderId2D id, bool isTrigger) {
    impl_->changed = true;
    ColliderSlot2D& c = impl_->Collider(id);
    if (c.def.isTrigger == isTrigger) return;
    c.def.isTrigger = isTrigger;
    // triggerIds must hold exactly the live colliders whose isTrigger is set; creation and both
    // destroy paths keep it in line too.
    if (isTrigger)
        impl_->triggerIds.insert(id);
    else
        impl_->triggerIds.erase(id);
    for (b2Fixture* f : c.fixtures) {
        f->SetSensor(isTrigger);
        f->Refilter();
    }
}

int PhysicsWorld2D::Layer(ColliderId2D id) const {
    return impl_->Collider(id).def.layer;
}
void PhysicsWorld2D::SetLayer(ColliderId2D id, int layer) {
    impl_->changed = true;
    if (!IsValidLayer(layer)) throw ArgumentOutOfRangeException("layer must be in 0..31");
    ColliderSlot2D& c = impl_->Collider(id);
    c.def.layer = layer;
    for (b2Fixture* f : c.fixtures)
        f->Refilter();
}

void PhysicsWorld2D::SetFriction(ColliderId2D id, float friction) {
    impl_->changed = true;
    ColliderSlot2D& c = impl_->Collider(id);
    // Validates a copy so that a rejected value changes neither the definition nor the fixtures.
    ColliderDef2D d = c.def;
    d.friction = friction;
    ValidateMaterial(d);
    c.def.friction = friction;
    for (b2Fixture* f : c.fixtures)
        f->SetFriction(friction);
}

void PhysicsWorld2D::SetBounciness(ColliderId2D id, float bounciness) {
    impl_->changed = true;
    ColliderSlot2D& c = impl_->Collider(id);
    ColliderDef2D d = c.def;
    d.bounciness = bounciness;
    ValidateMaterial(d);
    c.def.bounciness = bounciness;
    for (b2Fixture* f : c.fixtures)
        f->SetRestitution(bounciness);
}

// Takes only the geometry fields from the argument; layer, material, trigger flag, owner and user
// data stay as they were. The collider keeps its id although its fixtures are replaced.
void PhysicsWorld2D::SetShape(ColliderId2D id, const ColliderDef2D& shape) {
    impl_->changed = true;
    ColliderSlot2D& c = impl_->Collider(id);
    ValidateShape(shape);
    // The new definition is completed before any fixture is destroyed, so the argument may even be
    // this collider's own Definition().
    ColliderDef2D d = c.def;
    d.shape = shape.shape;
    d.offset = shape.offset;
    d.radius = shape.radius;
    d.size = shape.size;
    d.angle = shape.angle;
    d.points = shape.points;
    d.loop = shape.loop;
    // Old fixtures go while the old definition is still in place, and BuildFixtures then replaces
    // the list of dead pointers.
    for (b2Fixture* f : c.fixtures)
        c.b2body->DestroyFixture(f);
    c.def = std::move(d);
    impl_->BuildFixtures(id, c);
}

void PhysicsWorld2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    impl_->changed = true;
    if (!IsValidLayer(a) || !IsValidLayer(b)) throw ArgumentOutOfRangeException("layer must be in 0..31");
    // Skips the walk over all fixtures in the world when the pair already has this setting.
    if (matrix_.GetIgnoreLayerCollision(a, b) == ignore) return;
    matrix_.IgnoreLayerCollision(a, b, ignore);
    // Pairs that already touch were filtered under the old matrix, so the fixtures are refiltered
    // for the new rule to reach them.
    impl_->colliders.ForEach([](ColliderId2D, ColliderSlot2D& c) {
        for (b2Fixture* f : c.fixtures)
            f->Refilter();
    });
}

bool PhysicsWorld2D::GetIgnoreLayerCollision(int a, int b) const {
    return matrix_.GetIgnoreLayerCollision(a, b);
}

} // namespace platform::physics

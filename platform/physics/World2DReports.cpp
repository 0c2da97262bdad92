// Stepping PhysicsWorld2D and turning what touches into contact and trigger reports.
#include "platform/core/Exceptions.h"
#include "platform/physics/detail/World2DImpl.h"

#include <algorithm>
#include <cmath>

namespace platform::physics {

namespace {

PairKey2D Ordered(ColliderId2D a, ColliderId2D b) {
    return a < b ? PairKey2D{a, b} : PairKey2D{b, a};
}

bool IsStatic(const ColliderSlot2D& c) {
    return c.b2body->GetType() == b2_staticBody;
}

b2AABB BoundsOf(const ColliderSlot2D& c) {
    b2AABB box;
    box.lowerBound = box.upperBound = c.b2body->GetPosition(); // replaced by the first shape's box
    bool first = true;
    for (const b2Fixture* f : c.fixtures) {
        const b2Shape* shape = f->GetShape();
        for (int32 i = 0; i < shape->GetChildCount(); ++i) {
            b2AABB child;
            shape->ComputeAABB(&child, c.b2body->GetTransform(), i);
            if (first)
                box = child;
            else
                box.Combine(child);
            first = false;
        }
    }
    return box;
}

// Manifold point and normal, the normal turned to point from the pair's first collider to its second.
void ReadManifold(b2Contact* contact, bool swapped, PairState2D& state) {
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    Vector2 normal = FromB2(wm.normal);
    state.normal = swapped ? -normal : normal;
    if (contact->GetManifold()->pointCount > 0) state.point = FromB2(wm.points[0]);
}

} // namespace

// ---- Box2D callbacks: they only record; nothing is raised while the simulation is locked.

bool ContactFilter2D::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    // Triggers are found by our own overlap pass, so the simulation keeps no sensor contacts.
    if (a->IsSensor() || b->IsSensor()) return false;
    const ColliderSlot2D* ca = impl_.colliders.Find(impl_.IdOf(a));
    const ColliderSlot2D* cb = impl_.colliders.Find(impl_.IdOf(b));
    if (!ca || !cb || !ca->def.enabled || !cb->def.enabled) return false;
    return impl_.matrix.Collides(ca->def.layer, cb->def.layer);
}

void ContactRecorder2D::BeginContact(b2Contact* contact) {
    ColliderId2D ia = impl_.IdOf(contact->GetFixtureA()), ib = impl_.IdOf(contact->GetFixtureB());
    if (ia.IsNone() || ib.IsNone()) return;
    PairKey2D key = Ordered(ia, ib);
    auto [it, inserted] = impl_.contacts.try_emplace(key);
    PairState2D& state = it->second;
    if (inserted) {
        state.a = impl_.RefOf(key.first);
        state.b = impl_.RefOf(key.second);
    }
    ++state.touching;
    state.now = true;
    state.began = true;
    ReadManifold(contact, key.first != ia, state);
}

void ContactRecorder2D::EndContact(b2Contact* contact) {
    ColliderId2D ia = impl_.IdOf(contact->GetFixtureA()), ib = impl_.IdOf(contact->GetFixtureB());
    auto it = impl_.contacts.find(Ordered(ia, ib));
    if (it == impl_.contacts.end()) return;
    it->second.touching = std::max(0, it->second.touching - 1);
    it->second.now = it->second.touching > 0;
}

// ---- After the step

void PhysicsWorld2D::Impl::RefreshContactPoints() {
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching()) continue;
        ColliderId2D ia = IdOf(c->GetFixtureA()), ib = IdOf(c->GetFixtureB());
        PairKey2D key = Ordered(ia, ib);
        auto it = contacts.find(key);
        if (it != contacts.end()) ReadManifold(c, key.first != ia, it->second);
    }
}

bool PhysicsWorld2D::Impl::Overlaps(const ColliderSlot2D& a, const ColliderSlot2D& b) const {
    const b2Transform& xa = a.b2body->GetTransform();
    const b2Transform& xb = b.b2body->GetTransform();
    for (const b2Fixture* fa : a.fixtures)
        for (const b2Fixture* fb : b.fixtures)
            for (int32 i = 0; i < fa->GetShape()->GetChildCount(); ++i)
                for (int32 j = 0; j < fb->GetShape()->GetChildCount(); ++j)
                    if (b2TestOverlap(fa->GetShape(), i, fb->GetShape(), j, xa, xb)) return true;
    return false;
}

void PhysicsWorld2D::Impl::GatherCandidates(const b2AABB& box) const {
    struct Collect : b2QueryCallback {
        const Impl* impl;
        bool ReportFixture(b2Fixture* f) override {
            impl->scratchIds.push_back(impl->IdOf(f));
            return true;
        }
    } collect;
    collect.impl = this;
    scratchIds.clear();
    world.QueryAABB(&collect, box);
    std::sort(scratchIds.begin(), scratchIds.end());
    scratchIds.erase(std::unique(scratchIds.begin(), scratchIds.end()), scratchIds.end());
}

void PhysicsWorld2D::Impl::TriggerPass(ColliderId2D id, const ColliderSlot2D& trigger) {

    GatherCandidates(BoundsOf(trigger));
    for (ColliderId2D otherId : scratchIds) {
        if (otherId == id) continue;
        const ColliderSlot2D& other = Collider(otherId);
        // Two triggers make one pair, found from the lower id's side.
        if (other.def.isTrigger && otherId < id) continue;
        if (!Active(other) || other.b2body == trigger.b2body) continue;
        if (IsStatic(trigger) && IsStatic(other)) continue;
        if (!matrix.Collides(trigger.def.layer, other.def.layer)) continue;
        if (!Overlaps(trigger, other)) continue;
        PairState2D& state = triggers[{id, otherId}];
        state.a = RefOf(id);
        state.b = RefOf(otherId);
        state.now = true;
    }
}

void PhysicsWorld2D::Impl::UpdateTriggers() {
    for (auto& [key, state] : triggers)
        state.now = false;
    for (ColliderId2D id : triggerIds)
        if (const ColliderSlot2D& c = Collider(id); Active(c)) TriggerPass(id, c);
}

const std::vector<TriggerEvent2D>& PhysicsWorld2D::Impl::TakeTriggerEvents() {
    std::vector<TriggerEvent2D>& out = triggerReports;
    out.clear();
    for (auto it = triggers.begin(); it != triggers.end();) {
        PairState2D& s = it->second;
        if (s.now)
            out.push_back({s.was ? TouchPhase2D::Stay : TouchPhase2D::Enter, s.a, s.b});
        else if (s.was)
            out.push_back({TouchPhase2D::Exit, s.a, s.b});
        if (!s.now) {
            it = triggers.erase(it);
        } else {
            s.was = true;
            ++it;
        }
    }
    return out;
}

const std::vector<ContactEvent2D>& PhysicsWorld2D::Impl::TakeContactEvents() {
    std::vector<ContactEvent2D>& out = contactReports;
    out.clear();
    for (auto it = contacts.begin(); it != contacts.end();) {
        PairState2D& s = it->second;
        auto add = [&](TouchPhase2D phase) {
            if (contactReportsWanted) out.push_back({phase, s.a, s.b, s.point, s.normal});
        };
        if (s.now)
            add(s.was ? TouchPhase2D::Stay : TouchPhase2D::Enter);
        else if (s.was)
            add(TouchPhase2D::Exit);
        else if (s.began) {
            add(TouchPhase2D::Enter); // a touch that came and went within the step
            add(TouchPhase2D::Exit);
        }
        s.began = false;
        if (!s.now) {
            it = contacts.erase(it);
        } else {
            s.was = true;
            ++it;
        }
    }
    return out;
}

// ---- Stepping

// With every moving body asleep (or out of the simulation) and nothing changed, Box2D's step touches no body and no
// contact: contacts between resting bodies are not updated, no island is solved, the pair finder has no moved proxy
// to pair, and the time of impact pass finds no moving body. Its only cost then is its own bookkeeping and the
// profiling clock it reads a dozen times, about a quarter of the steps of a game where balls lie at rest between
// taps. A change of the step length is not idle: Box2D keeps the last one to scale its warm start.
bool PhysicsWorld2D::Impl::StepWouldBeIdle(float dt) const {
    if (changed || dt != lastStep) return false;
    for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext())
        if (b->GetType() != b2_staticBody && b->IsAwake() && b->IsEnabled()) return false;
    return true;
}

template <typename E> void PhysicsWorld2D::Deliver(const Event<const E&>& event, const std::vector<E>& reports) {
    for (const E& report : reports) {
        if (errorSink_)
            event.RaiseSafe(errorSink_, report);
        else
            event.Raise(report);
    }
}

void PhysicsWorld2D::SetContactReportsWanted(bool wanted) {
    impl_->contactReportsWanted = wanted;
}

void PhysicsWorld2D::Step(float dt) {
    if (delivering_) throw InvalidOperationException("PhysicsWorld2D::Step called from a physics report");
    if (!(dt >= 0.0f) || !std::isfinite(dt)) throw ArgumentOutOfRangeException("step time must be >= 0 and finite");
    if (!impl_->StepWouldBeIdle(dt)) impl_->world.Step(dt, 8, 3);
    impl_->changed = false;
    impl_->lastStep = dt;
    if (impl_->contactReportsWanted) impl_->RefreshContactPoints();
    impl_->UpdateTriggers();
    // Kept in the world so a steady step does not allocate; Step cannot run again until delivery ends.
    const std::vector<ContactEvent2D>& contacts = impl_->TakeContactEvents();
    const std::vector<TriggerEvent2D>& triggers = impl_->TakeTriggerEvents();
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{delivering_};
    delivering_ = true;
    Deliver(ContactReported, contacts);
    Deliver(TriggerReported, triggers);
}

} // namespace platform::physics

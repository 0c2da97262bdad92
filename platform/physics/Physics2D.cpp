#include "platform/physics/Physics2D.h"

#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/OwnerIds.h"
#include "platform/physics/Receivers2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace platform {

namespace {
struct State {
    std::unique_ptr<physics::PhysicsWorld2D> world;
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    std::uint64_t layersSyncedAt = ~std::uint64_t{0};
    std::vector<physics::TriggerEvent2D> triggers;
    std::vector<physics::ContactEvent2D> contacts;
    // The reports being delivered: they trade places with the ones above, so a steady step keeps its storage.
    std::vector<physics::TriggerEvent2D> triggersDelivering;
    std::vector<physics::ContactEvent2D> contactsDelivering;
    std::vector<physics::ColliderId2D> scratch;
};
State& S() {
    static State s;
    return s;
}

template <typename T> void Erase(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}

// One side of a report: its collider and the body it belonged to when the report was made (a collider that was
// disabled since still reports to its body's object).
struct Side {
    Handle<Collider2D> collider;
    Handle<Rigidbody2D> body;
    explicit Side(const physics::ColliderRef2D& ref)
        : collider(physics::ResolveOwner<Collider2D>(ref.owner)),
          body(physics::ResolveOwner<Rigidbody2D>(ref.bodyOwner)) {}
};

// Whether components of the dynamic type of `c` implement I, learnt once per type: most components on an object
// that touches something receive nothing, and asking each of them again costs a cross-cast every report.
template <typename I> I* AsReceiver(Component* c) {
    // By the type's type_info object: a second object naming the same type would only take a second entry.
    static std::unordered_map<const std::type_info*, bool> implements;
    const std::type_info* type = &typeid(*c);
    auto it = implements.find(type);
    if (it != implements.end() && !it->second) return nullptr;
    I* r = dynamic_cast<I*>(c);
    if (it == implements.end()) implements.emplace(type, r != nullptr);
    return r;
}

// Receivers of one side into `out`: the collider's object, then its body's object when that is another one.
template <typename I> void ReceiversOf(const Side& side, std::vector<Handle<I>>& out) {
    out.clear();
    auto add = [&out](SceneObject* o) {
        if (!o->GetComponent<I>()) return; // the object's cached lookup: most touching objects receive nothing
        for (auto& c : o->components())
            if (auto* r = AsReceiver<I>(c.get()); r && !c->IsDestroyed()) out.emplace_back(r);
    };
    SceneObject* own = side.collider->gameObject();
    add(own);
    if (Rigidbody2D* rb = side.body.Get(); rb && rb->gameObject() != own) add(rb->gameObject());
}

// Receiver lists kept between messages so that a steady step does not allocate; one per nesting level, since a
// receiver's call may lead to another message being delivered.
template <typename I> class ReceiverLists {
public:
    std::vector<Handle<I>>& Take() {
        if (depth_ == lists_.size()) lists_.emplace_back();
        return lists_[depth_++];
    }
    void Give() { --depth_; }

private:
    std::deque<std::vector<Handle<I>>> lists_;
    std::size_t depth_ = 0;
};

// Calls each receiver of `self` while both sides still exist: a receiver may destroy either of them.
template <typename I, typename Call> void Notify(const Side& self, const Side& other, Call call) {
    if (!self.collider.Alive() || !other.collider.Alive()) return;
    static ReceiverLists<I> lists;
    std::vector<Handle<I>>& receivers = lists.Take();
    struct Release {
        ReceiverLists<I>& lists;
        ~Release() { lists.Give(); }
    } release{lists};
    ReceiversOf<I>(self, receivers);
    for (auto& h : receivers) {
        I* r = h.Get();
        if (!r || !self.collider.Alive() || !other.collider.Alive()) continue;
        try {
            call(*r);
        } catch (const std::exception& e) {
            Log::Exception(e, "Physics2D message");
        }
    }
}

void DeliverTrigger(const physics::TriggerEvent2D& e) {
    const Side a(e.trigger), b(e.other);
    auto send = [phase = e.phase](const Side& self, const Side& other) {
        Notify<ITriggerReceiver2D>(self, other, [&](ITriggerReceiver2D& r) {
            Collider2D* o = other.collider.Get();
            if (phase == physics::TouchPhase2D::Enter) r.OnTriggerEnter2D(o);
            if (phase == physics::TouchPhase2D::Stay) r.OnTriggerStay2D(o);
            if (phase == physics::TouchPhase2D::Exit) r.OnTriggerExit2D(o);
        });
    };
    send(a, b);
    send(b, a);
}

void DeliverContact(const physics::ContactEvent2D& e) {
    const Side a(e.a), b(e.b);
    auto send = [&e](const Side& self, const Side& other, Vector2 normal) {
        Notify<ICollisionReceiver2D>(self, other, [&](ICollisionReceiver2D& r) {
            Collision2D c{
                other.collider.Get(), self.collider.Get(), other.body.Get(), self.body.Get(), e.point, normal};
            if (e.phase == physics::TouchPhase2D::Enter) r.OnCollisionEnter2D(c);
            if (e.phase == physics::TouchPhase2D::Stay) r.OnCollisionStay2D(c);
            if (e.phase == physics::TouchPhase2D::Exit) r.OnCollisionExit2D(c);
        });
    };
    send(a, b, e.normal * -1.0f);
    send(b, a, e.normal);
}
} // namespace

physics::PhysicsWorld2D& Physics2D::world() {
    auto& s = S();
    if (!s.world) {
        s.world = std::make_unique<physics::PhysicsWorld2D>();
        // Reports are raised inside Step; they are kept and delivered once the transforms are written back.
        s.world->TriggerReported += [](const physics::TriggerEvent2D& e) { S().triggers.push_back(e); };
        s.world->ContactReported += [](const physics::ContactEvent2D& e) { S().contacts.push_back(e); };
    }
    return *s.world;
}

void Physics2D::Reset() {
    auto& s = S();
    s.bodies.clear();
    s.colliders.clear();
    s.layersSyncedAt = ~std::uint64_t{0};
    s.triggers.clear();
    s.contacts.clear();
    s.triggersDelivering.clear();
    s.contactsDelivering.clear();
    s.world.reset();
}

void Physics2D::Register(Rigidbody2D* body) {
    S().bodies.push_back(body);
}
void Physics2D::Unregister(Rigidbody2D* body) {
    Erase(S().bodies, body);
}
void Physics2D::Register(Collider2D* collider) {
    S().colliders.push_back(collider);
}
void Physics2D::Unregister(Collider2D* collider) {
    Erase(S().colliders, collider);
}

Vector2 Physics2D::gravity() {
    return world().Gravity();
}
void Physics2D::SetGravity(Vector2 value) {
    world().SetGravity(value);
}
bool Physics2D::queriesHitTriggers() {
    return world().QueriesHitTriggers();
}
void Physics2D::SetQueriesHitTriggers(bool value) {
    world().SetQueriesHitTriggers(value);
}
void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    world().IgnoreLayerCollision(layer1, layer2, ignore);
}
bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    return world().GetIgnoreLayerCollision(layer1, layer2);
}

void Physics2D::SyncTransforms() {
    auto& s = S();
    if (!s.world) return;
    // A body left out of the simulation is moved to its transform when it comes back (Rigidbody2D::ApplyEnabled).
    for (Rigidbody2D* b : s.bodies)
        if (b->simulated() && b->isActiveAndEnabled()) b->PushTransform();
    // Layers are read again only after some object's layer was set.
    const bool layersMoved = s.layersSyncedAt != SceneObject::LayerChangeCount();
    s.layersSyncedAt = SceneObject::LayerChangeCount();
    for (Collider2D* c : s.colliders) {
        if (layersMoved) c->SyncLayer();
        c->SyncStaticPose();
    }
}

void Physics2D::WriteBack() {
    for (Rigidbody2D* b : S().bodies)
        if (b->simulated() && b->isActiveAndEnabled()) b->PullTransform();
}

void Physics2D::Deliver() {
    auto& s = S();
    std::swap(s.contacts, s.contactsDelivering);
    std::swap(s.triggers, s.triggersDelivering);
    s.contacts.clear();
    s.triggers.clear();
    for (std::size_t i = 0; i < s.contactsDelivering.size(); ++i)
        DeliverContact(s.contactsDelivering[i]);
    for (std::size_t i = 0; i < s.triggersDelivering.size(); ++i)
        DeliverTrigger(s.triggersDelivering[i]);
}

void Physics2D::Simulate(float dt) {
    if (!S().world) return; // nothing physical was ever made
    SyncTransforms();
    // Contact reports are only worth making for some receiver to hear; most scenes have none.
    S().world->SetContactReportsWanted(ICollisionReceiver2D::LiveCount() > 0);
    try {
        S().world->Step(dt > 0 ? dt : 0.0f);
    } catch (const std::exception& e) {
        Log::Exception(e, "Physics2D step");
    }
    WriteBack();
    Deliver();
}

int Physics2D::MapResults(const physics::ColliderId2D* ids, int n, Collider2D** results) {
    auto& w = world();
    int out = 0;
    for (int i = 0; i < n; ++i)
        if (auto* c = physics::ResolveOwner<Collider2D>(w.Ref(ids[i]).owner)) results[out++] = c;
    return out;
}

int Physics2D::OverlapCircleNonAlloc(Vector2 point, float radius, std::span<Collider2D*> results, int layerMask) {
    const int maxResults = static_cast<int>(results.size());
    if (maxResults <= 0) return 0;
    auto& scratch = S().scratch;
    scratch.resize(static_cast<std::size_t>(maxResults));
    int n = world().OverlapCircle(point, radius, layerMask, scratch.data(), maxResults);
    return MapResults(scratch.data(), n, results.data());
}

int Physics2D::OverlapCircleNearestNonAlloc(Vector2 point, float radius, std::span<Collider2D*> results,
                                            int layerMask) {
    const int maxResults = static_cast<int>(results.size());
    if (maxResults <= 0) return 0;
    auto& scratch = S().scratch;
    scratch.resize(static_cast<std::size_t>(maxResults));
    int n = world().OverlapCircleNearest(point, radius, layerMask, scratch.data(), maxResults);
    return MapResults(scratch.data(), n, results.data());
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int layerMask) {
    Collider2D* one[1] = {nullptr};
    return OverlapCircleNonAlloc(point, radius, one, layerMask) > 0 ? one[0] : nullptr;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    auto hit = world().Raycast(origin, direction, distance, layerMask);
    RaycastHit2D out;
    if (!hit) return out;
    out.collider = physics::ResolveOwner<Collider2D>(hit->collider.owner);
    if (!out.collider) return out;
    out.rigidbody = out.collider->attachedRigidbody();
    out.transform = out.collider->transform();
    out.point = hit->point;
    out.normal = hit->normal;
    out.distance = hit->distance;
    out.fraction = hit->fraction;
    return out;
}

} // namespace platform

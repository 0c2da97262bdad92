// Private state of PhysicsWorld2D over Box2D. Only the world's own sources include this header.
#pragma once

#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/detail/SlotPool.h"

#include <box2d/box2d.h>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace platform::physics {

inline b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
inline Vector2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

struct BodySlot2D {
    b2Body* body = nullptr;
    std::uint64_t owner = 0;
    void* userData = nullptr;
    std::vector<ColliderId2D> colliders;
};

struct ColliderSlot2D {
    b2Body* b2body = nullptr;
    BodyId2D body;
    ColliderDef2D def;
    // One fixture, or one per segment of an edge with more than two points (Box2D's own chains are one-sided).
    std::vector<b2Fixture*> fixtures;
};

using PairKey2D = std::pair<ColliderId2D, ColliderId2D>;

// What is known of one touching pair between two deliveries of reports.
struct PairState2D {
    bool was = false;   // touching at the last delivery
    bool now = false;   // touching at this delivery
    bool began = false; // a touch began since the last delivery
    int touching = 0;   // contacts: touching fixture pairs (an edge collider may touch with several segments)
    ColliderRef2D a, b;
    Vector2 point, normal;
};

class ContactFilter2D : public b2ContactFilter {
public:
    explicit ContactFilter2D(PhysicsWorld2D::Impl& impl) : impl_(impl) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

private:
    PhysicsWorld2D::Impl& impl_;
};

class ContactRecorder2D : public b2ContactListener {
public:
    explicit ContactRecorder2D(PhysicsWorld2D::Impl& impl) : impl_(impl) {}
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

private:
    PhysicsWorld2D::Impl& impl_;
};

struct PhysicsWorld2D::Impl {
    Impl(Vector2 gravity, const LayerCollisionMatrix& m)
        : world(ToB2(gravity)), matrix(m), filter(*this), recorder(*this) {
        world.SetContactFilter(&filter);
        world.SetContactListener(&recorder);
    }

    b2World world;
    const LayerCollisionMatrix& matrix;
    ContactFilter2D filter;
    ContactRecorder2D recorder;
    SlotPool<BodyId2D, BodySlot2D> bodies;
    SlotPool<ColliderId2D, ColliderSlot2D> colliders;
    std::map<PairKey2D, PairState2D> contacts;
    std::map<PairKey2D, PairState2D> triggers;
    // The trigger colliders, in slot order (the order a walk over all colliders meets them).
    std::set<ColliderId2D> triggerIds;
    // Scratch buffers reused by queries and trigger passes so steady-state steps do not allocate.
    mutable std::vector<ColliderId2D> scratchIds;
    mutable std::vector<std::pair<float, ColliderId2D>> scratchRanked;
    std::vector<ContactEvent2D> contactReports;
    std::vector<TriggerEvent2D> triggerReports;
    // Set by every call that changes the world; with no body awake the next step of the same length then has
    // nothing to do (see PhysicsWorld2D::Step).
    bool changed = true;
    bool contactReportsWanted = true;
    float lastStep = -1.0f;

    // Whether stepping would change nothing: no call changed the world since the last step, which was as long,
    // and every body that moves is asleep or out of the simulation.
    bool StepWouldBeIdle(float dt) const;

    BodySlot2D& Body(BodyId2D id);
    const BodySlot2D& Body(BodyId2D id) const;
    ColliderSlot2D& Collider(ColliderId2D id);
    const ColliderSlot2D& Collider(ColliderId2D id) const;
    ColliderId2D IdOf(const b2Fixture* fixture) const;
    ColliderRef2D RefOf(ColliderId2D id) const;
    void BuildFixtures(ColliderId2D id, ColliderSlot2D& slot);

    // Whether a collider takes part in queries, triggers and contacts right now.
    bool Active(const ColliderSlot2D& c) const;
    bool Overlaps(const ColliderSlot2D& a, const ColliderSlot2D& b) const;
    void GatherCandidates(const b2AABB& box) const; // into scratchIds, sorted and unique

    void RefreshContactPoints();
    void UpdateTriggers();
    void TriggerPass(ColliderId2D id, const ColliderSlot2D& trigger);
    const std::vector<ContactEvent2D>& TakeContactEvents();
    const std::vector<TriggerEvent2D>& TakeTriggerEvents();
};

} // namespace platform::physics

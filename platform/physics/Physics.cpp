/*
 * Answers 3D queries by running them on one lazily created scene and translating the results back
 * to components. A query first calls SyncTransforms, so the scene holds current poses, then asks
 * the scene, then resolves the owner ids in the answer through ToHit or ToColliders, dropping
 * those whose component is gone. The scene, the list of registered colliders and the scratch
 * buffer live in one function-local static shared by all callers.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/Collider.h"
#include "platform/physics/OwnerIds.h"

#include <algorithm>
#include <memory>

namespace platform {

namespace {
struct State {
    std::unique_ptr<physics::PhysicsScene3D> scene;
    std::vector<Collider*> colliders;
    std::vector<physics::RaycastHit3D> scratch;
};
State& S() {
    static State s;
    return s;
}

// False when the collider went away (a hit never refers to a freed component).
bool ToHit(const physics::RaycastHit3D& in, RaycastHit& out) {
    // Checked before anything is written, so a false result leaves out as it was.
    auto* c = physics::ResolveOwner<Collider>(in.owner);
    if (!c) return false;
    out.collider = c;
    out.rigidbody = physics::ResolveOwner<Rigidbody>(in.attachedBodyOwner);
    // With a rigidbody on a parent, this is the parent's transform, not that of the object
    // carrying the collider.
    out.transform = out.rigidbody ? out.rigidbody->transform() : c->transform();
    out.distance = in.distance;
    out.point = in.point;
    out.normal = in.normal;
    return true;
}

std::vector<RaycastHit> ToHits(const std::vector<physics::RaycastHit3D>& in) {
    std::vector<RaycastHit> out;
    out.reserve(in.size());
    for (const auto& h : in)
        if (RaycastHit hit; ToHit(h, hit)) out.push_back(hit);
    return out;
}
} // namespace

// Created on first use, also again after Reset.
physics::PhysicsScene3D& Physics::scene() {
    auto& s = S();
    if (!s.scene) s.scene = std::make_unique<physics::PhysicsScene3D>();
    return *s.scene;
}

void Physics::Reset() {
    S().colliders.clear();
    S().scene.reset();
}

void Physics::Register(Collider* c) {
    S().colliders.push_back(c);
}

// Fills the gap with the last entry instead of shifting the rest, so the list has no stable order.
// An unregistered collider is ignored.
void Physics::Unregister(Collider* c) {
    auto& list = S().colliders;
    auto it = std::find(list.begin(), list.end(), c);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}

void Physics::SyncTransforms() {
    // Sync must not register or unregister colliders: changing the list would invalidate this
    // loop.
    for (Collider* c : S().colliders)
        c->Sync();
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    RaycastHit hit;
    return Raycast(ray, hit, maxDistance, layerMask);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    SyncTransforms();
    auto found = scene().Raycast(ray, maxDistance, layerMask);
    return found && ToHit(*found, hit);
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> hits, float maxDistance, int layerMask) {
    const int maxHits = static_cast<int>(hits.size());
    // An empty span returns before the cost of a sync.
    if (maxHits <= 0) return 0;
    SyncTransforms();
    // Kept between calls so that repeated queries can reuse its storage.
    auto& scratch = S().scratch;
    scratch.resize(static_cast<std::size_t>(maxHits));
    int n = scene().RaycastNonAlloc(ray, scratch.data(), maxHits, maxDistance, layerMask);
    int out = 0;
    // Hits without a live collider leave no gap: if the second of three is dropped, the third goes
    // to hits[1] and the result is 2. Entries from the returned count on are not results.
    for (int i = 0; i < n; ++i)
        if (ToHit(scratch[static_cast<std::size_t>(i)], hits[static_cast<std::size_t>(out)])) ++out;
    return out;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    SyncTransforms();
    return ToHits(scene().RaycastAll(ray, maxDistance, layerMask));
}

std::vector<RaycastHit> Physics::BoxCastAll(Vector3 center, Vector3 halfExtents, Vector3 direction,
                                            Quaternion orientation, float maxDistance, int layerMask) {
    SyncTransforms();
    return ToHits(scene().BoxCastAll(center, halfExtents, direction, orientation, maxDistance, layerMask));
}

namespace {
// The scene answers with collider ids, so each owner is looked up in its definition; the order of
// ids is kept.
std::vector<Collider*> ToColliders(const std::vector<physics::ColliderId3D>& ids) {
    std::vector<Collider*> out;
    auto& scene = Physics::scene();
    for (auto id : ids)
        if (auto* c = physics::ResolveOwner<Collider>(scene.Definition(id).owner)) out.push_back(c);
    return out;
}
} // namespace

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, int layerMask) {
    SyncTransforms();
    return ToColliders(scene().OverlapBox(center, halfExtents, orientation, layerMask));
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask) {
    SyncTransforms();
    return ToColliders(scene().OverlapSphere(center, radius, layerMask));
}

} // namespace platform

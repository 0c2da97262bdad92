// Circle overlaps and ray casts of PhysicsWorld2D.
#include "platform/core/Exceptions.h"
#include "platform/physics/detail/World2DImpl.h"

#include <algorithm>
#include <box2d/b2_distance.h>
#include <cmath>

namespace platform::physics {

namespace {

bool QueryArgsOk(Vector2 center, float radius, ColliderId2D* results, int maxResults) {
    // Checked before the pointer, so an empty result buffer may be null and simply yields no hits.
    // A null buffer with room claimed throws, while a negative or non-finite circle makes the
    // callers return 0.
    if (maxResults <= 0) return false;
    if (!results) throw ArgumentNullException("results");
    return std::isfinite(center.x) && std::isfinite(center.y) && radius >= 0.0f && std::isfinite(radius);
}

// Distance from a point to a collider's surface over all its shapes; 0 when the point is inside.
float DistanceToCollider(Vector2 point, const ColliderSlot2D& c) {
    // b2Distance compares two shapes, so the point is passed as a circle of radius zero, already
    // in world coordinates.
    b2CircleShape dot;
    dot.m_radius = 0.0f;
    dot.m_p = ToB2(point);
    float best = std::numeric_limits<float>::max();
    for (const b2Fixture* f : c.fixtures) {
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2DistanceInput in;
            in.proxyA.Set(&dot, 0);
            in.proxyB.Set(f->GetShape(), i);
            in.transformA.SetIdentity();
            in.transformB = c.b2body->GetTransform();
            // Subtracts the shapes' own radii, without which a circle collider would be measured
            // to its centre instead of its surface.
            in.useRadii = true;
            b2SimplexCache cache;
            // b2Distance reads the cache as a starting guess; a count of zero tells it there is
            // none.
            cache.count = 0;
            b2DistanceOutput out;
            b2Distance(&out, &cache, &in);
            best = std::min(best, out.distance);
        }
    }
    return best;
}

} // namespace

// Candidates overlapping the circle that pass the mask, the trigger rule and the enabled flags, into scratchIds.
static void CircleHits(const PhysicsWorld2D::Impl& impl, Vector2 center, float radius, int mask, bool hitTriggers) {
    b2CircleShape circle;
    circle.m_p = ToB2(center);
    circle.m_radius = radius;
    b2AABB box;
    box.lowerBound = circle.m_p - b2Vec2(radius, radius);
    box.upperBound = circle.m_p + b2Vec2(radius, radius);
    // Fills scratchIds from the bounding box alone, so the exact shape tests below must still drop
    // colliders near the box's corners. The list is shared by the queries of this world: callers
    // have to use it up before the next query overwrites it.
    impl.GatherCandidates(box);
    b2Transform identity;
    identity.SetIdentity();
    // Removal keeps the order of the remaining ids. OverlapCircle copies from the front, so its
    // promise of the lowest ids rests on the candidates being in ascending order.
    std::erase_if(impl.scratchIds, [&](ColliderId2D id) {
        const ColliderSlot2D& c = impl.Collider(id);
        // The flag and layer tests come first, which spares rejected colliders the costlier shape
        // tests. After them, one touching child shape is enough to keep the collider.
        if (!impl.Active(c) || !LayerInMask(c.def.layer, mask) || (c.def.isTrigger && !hitTriggers)) return true;
        for (const b2Fixture* f : c.fixtures)
            for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i)
                if (b2TestOverlap(&circle, 0, f->GetShape(), i, identity, c.b2body->GetTransform())) return false;
        return true;
    });
}

int PhysicsWorld2D::OverlapCircle(Vector2 center, float radius, int layerMask, ColliderId2D* results,
                                  int maxResults) const {
    if (!QueryArgsOk(center, radius, results, maxResults)) return 0;
    CircleHits(*impl_, center, radius, layerMask, queriesHitTriggers_);
    int count = std::min(maxResults, static_cast<int>(impl_->scratchIds.size()));
    std::copy_n(impl_->scratchIds.begin(), count, results);
    return count;
}

int PhysicsWorld2D::OverlapCircleNearest(Vector2 center, float radius, int layerMask, ColliderId2D* results,
                                         int maxResults) const {
    if (!QueryArgsOk(center, radius, results, maxResults)) return 0;
    CircleHits(*impl_, center, radius, layerMask, queriesHitTriggers_);
    auto& ranked = impl_->scratchRanked;
    ranked.clear();
    for (ColliderId2D id : impl_->scratchIds)
        ranked.emplace_back(DistanceToCollider(center, impl_->Collider(id)), id);
    int count = std::min(maxResults, static_cast<int>(ranked.size()));
    // Pairs compare by distance first and id second, which settles ties by id. Only the first
    // count entries get sorted: with distances 3, 0 and 1.5 and room for two, the front becomes 0,
    // 1.5.
    std::partial_sort(ranked.begin(), ranked.begin() + count, ranked.end());
    for (int i = 0; i < count; ++i)
        results[i] = ranked[static_cast<size_t>(i)].second;
    return count;
}

std::optional<RaycastHit2D> PhysicsWorld2D::Raycast(Vector2 origin, Vector2 direction, float distance,
                                                    int layerMask) const {
    Vector2 dir = direction.Normalized();
    // Written as a negated comparison so that a NaN distance is refused too. The zero direction
    // has to be caught here, as Box2D needs a segment with some length.
    if (dir == Vector2::Zero() || !(distance > 0.0f) || !std::isfinite(origin.x) || !std::isfinite(origin.y))
        return std::nullopt;
    // Box2D needs a finite segment; an unlimited ray is cut to a length no board comes near.
    float length = std::min(distance, 1.0e6f);
    struct Nearest : b2RayCastCallback {
        const PhysicsWorld2D::Impl* impl;
        int mask;
        bool hitTriggers;
        std::optional<RaycastHit2D> hit;
        ColliderId2D hitId;
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
            ColliderId2D id = impl->IdOf(f);
            const ColliderSlot2D& c = impl->Collider(id);
            // Returning -1 makes Box2D skip this fixture and carry on with the ray unshortened;
            // returning 0 would end the cast and lose colliders behind it.
            if (!impl->Active(c) || !LayerInMask(c.def.layer, mask) || (c.def.isTrigger && !hitTriggers)) return -1;
            // Equal fractions keep the lower id, so the answer does not depend on tree order.
            if (hit && fraction == hit->fraction && hitId < id) return fraction;
            hit = RaycastHit2D{FromB2(point), FromB2(normal), 0.0f, fraction, {}};
            hitId = id;
            // Cuts the ray at this hit. Fixtures arrive in no particular order, but nothing
            // further away is accepted afterwards, so the last hit stored is the nearest.
            return fraction;
        }
    } nearest;
    nearest.impl = impl_.get();
    nearest.mask = layerMask;
    nearest.hitTriggers = queriesHitTriggers_;
    impl_->world.RayCast(&nearest, ToB2(origin), ToB2(origin + dir * length));
    if (!nearest.hit) return std::nullopt;
    // The fraction refers to the segment actually cast, so it is scaled by the capped length and
    // not by the distance asked for: 0.25 of a 10 unit ray is 2.5.
    nearest.hit->distance = nearest.hit->fraction * length;
    nearest.hit->collider = impl_->RefOf(nearest.hitId);
    return nearest.hit;
}

} // namespace platform::physics

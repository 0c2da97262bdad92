/*
 * Answers spatial questions about a collider, mostly through its axis-aligned bounds, and returns
 * false, zero or an empty result when the collider is null or destroyed. The overlap queries pass
 * the bounds on to the physics system, and Inside supplies the cleaned hit list that the header's
 * component searches loop over.
 */
#include "foundation/extensions/ColliderExtensions.h"

#include "platform/random/Random.h"

#include <cmath>

namespace Kettlevane::Essentials {

bool ColliderExtensions::ContainsPointInBounds(const Collider* c, platform::Vector3 point) {
    return Exists(c) && c->bounds().Contains(point);
}

float ColliderExtensions::SqrDistanceToPoint(const Collider* c, platform::Vector3 point) {
    // A missing collider gives the same 0 as a point that is its own closest point, so callers
    // that must tell them apart check first.
    if (!Exists(c)) return 0.0f;
    return (c->ClosestPoint(point) - point).SqrMagnitude();
}

float ColliderExtensions::DistanceToPoint(const Collider* c, platform::Vector3 point) {
    return std::sqrt(SqrDistanceToPoint(c, point));
}

bool ColliderExtensions::BoundsIntersects(const Collider* c, const Collider* other) {
    if (!Exists(c) || !Exists(other)) return false;
    const auto a = c->bounds(), b = other->bounds();
    // Two intervals meet when each starts no later than the other ends. Centres 0 and 2 with
    // extents 1 touch at 1 and count; centres 0 and 2.5 do not.
    auto axis = [](float ca, float ea, float cb, float eb) { return ca - ea <= cb + eb && ca + ea >= cb - eb; };
    return axis(a.center.x, a.extents.x, b.center.x, b.extents.x) &&
           axis(a.center.y, a.extents.y, b.center.y, b.extents.y) &&
           axis(a.center.z, a.extents.z, b.center.z, b.extents.z);
}

platform::Vector3 ColliderExtensions::GetRandomPointInsideBounds(const Collider* c) {
    if (!Exists(c)) return {};
    const auto b = c->bounds();
    // Each axis is a separate draw, so reordering these lines would change the points a given
    // generator state produces.
    const float x = platform::Random::Range(b.min().x, b.max().x);
    const float y = platform::Random::Range(b.min().y, b.max().y);
    const float z = platform::Random::Range(b.min().z, b.max().z);
    return {x, y, z};
}

std::vector<platform::Collider*> ColliderExtensions::GetCollidersWithinRadius(const Collider* c, float radius,
                                                                              int layerMask) {
    if (!Exists(c)) return {};
    return platform::Physics::OverlapSphere(c->bounds().center, radius, layerMask);
}

std::vector<platform::Collider*> ColliderExtensions::Inside(const Collider* c, bool ignoreSelf) {
    if (!Exists(c)) return {};
    const auto b = c->bounds();
    auto hits = platform::Physics::OverlapBox(b.center, b.extents);
    // The cast only matches the element type for the comparison; the collider is not modified.
    if (ignoreSelf) std::erase(hits, const_cast<Collider*>(c));
    // The component searches dereference each hit without a check, so null and destroyed ones must
    // go here.
    std::erase_if(hits, [](const Collider* hit) { return !hit || hit->IsDestroyed(); });
    return hits;
}

} // namespace Kettlevane::Essentials

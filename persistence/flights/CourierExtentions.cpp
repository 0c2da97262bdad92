/*
 * Supplies pooled couriers and the curve mathematics for them. Move takes a courier through
 * GetCourier and starts it; the courier later comes back by itself through DespawnCourier. The
 * curve functions depend on nothing but their arguments.
 */
#include "persistence/flights/CourierExtentions.h"

#include "persistence/flights/FlightPool.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"

namespace persistence {

// Callers should not keep the pointer beyond the flight, since the courier returns to the pool and
// may then serve another user.
Courier* CourierExtentions::Move(const Courier::Args& args) {
    Courier* courier = GetCourier(args.Parent.Get());
    if (courier) courier->Move(args);
    return courier;
}

Courier* CourierExtentions::GetCourier(platform::Transform* parent) {
    Courier* courier = FlightPool<Courier>::Get(CourierId, parent, &CreateCourier);
    if (!courier) return nullptr;
    // Whatever the previous user put under the courier goes with that user's flight.
    for (platform::Transform* child : std::vector<platform::Transform*>(courier->transform()->children()))
        platform::Object::Destroy(child->gameObject());
    return courier;
}

Courier* CourierExtentions::CreateCourier(platform::Transform* parent) {
    auto* object = platform::SceneObject::Create(CourierId);
    auto* courier = object->AddComponent<Courier>();
    object->transform()->SetParent(parent, true);
    return courier;
}

void CourierExtentions::DespawnCourier(Courier* courier) {
    FlightPool<Courier>::Despawn(courier);
}

void CourierExtentions::ResetPool() {
    FlightPool<Courier>::Reset();
}

std::size_t CourierExtentions::PooledCount() {
    return FlightPool<Courier>::RestingCount(CourierId);
}

// The threshold avoids dividing by a length of zero or nearly zero.
platform::Vector3 CourierExtentions::SafeNormalized(platform::Vector3 v) {
    const float m = v.Magnitude();
    return m > 0.00001f ? v / m : platform::Vector3::Zero();
}

// From (0,0,0) to (10,0,0) with perpendicular (0,1,0), curvature 0.5 and no negation, the control
// point is (5,5,0). The perpendicular is not normalised, so its length scales the bow.
platform::Vector3 CourierExtentions::CalculateQuadraticControlPoint(platform::Vector3 start, platform::Vector3 end,
                                                                    platform::Vector3 perpendicular, float curvature,
                                                                    platform::Vector3 negateVector) {
    const platform::Vector3 mid = (start + end) * 0.5f;
    return mid + platform::Vector3::Scale(perpendicular, negateVector) * ((end - start).Magnitude() * curvature);
}

// The weights add up to 1. At t 0.5 they are 0.25, 0.5 and 0.25, so the curve rises to half the
// control point's height: 2.5 for a control point at height 5.
platform::Vector3 CourierExtentions::GetQuadraticBezierPoint(float t, platform::Vector3 p0, platform::Vector3 p1,
                                                             platform::Vector3 p2) {
    const float u = 1 - t;
    return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

// At t 0.5 the weights are 1/8, 3/8, 3/8 and 1/8.
platform::Vector3 CourierExtentions::GetCubicBezierPoint(float t, platform::Vector3 p0, platform::Vector3 p1,
                                                         platform::Vector3 p2, platform::Vector3 p3) {
    const float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

// Both points sit beside the midpoint on opposite sides, which gives an S-shaped cubic. When start
// equals end, or rhs is parallel to the line, the normal is zero and both fall on the midpoint.
void CourierExtentions::CalculateCurvedControlPoints(platform::Vector3 start, platform::Vector3 end,
                                                     platform::Vector3 rhs, float curvature, platform::Vector3& p1,
                                                     platform::Vector3& p2) {
    const platform::Vector3 d = SafeNormalized(end - start);
    const platform::Vector3 n = SafeNormalized(platform::Vector3::Cross(d, rhs));
    const float offset = (start - end).Magnitude() * curvature;
    const platform::Vector3 mid = (start + end) * 0.5f;
    p1 = mid + n * offset;
    p2 = mid - n * offset;
}

// The plane passes through the origin and its normal may have any length: (3,2,0) across normal
// (0,5,0) gives (3,-2,0). A zero normal returns the point unchanged.
platform::Vector3 CourierExtentions::MirrorAcrossPlane(platform::Vector3 point, platform::Vector3 planeNormal) {
    const platform::Vector3 n = SafeNormalized(planeNormal);
    return point - n * (2 * platform::Vector3::Dot(point, n));
}

} // namespace persistence

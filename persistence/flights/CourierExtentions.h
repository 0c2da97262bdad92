// Couriers out of their pool, and the curve helpers used by couriers and by other arcs of the game.
#pragma once

#include "persistence/flights/Courier.h"

namespace persistence {

class CourierExtentions {
public:
    static constexpr const char* CourierId = "Courier";

    // Takes a courier under `parent` and starts the flight; null when no courier could be made.
    static Courier* Move(const Courier::Args& args);
    // A courier of the pool under `parent`, with whatever its previous user left under it destroyed.
    static Courier* GetCourier(platform::Transform* parent);
    static Courier* CreateCourier(platform::Transform* parent);
    // Returns a courier to the pool: inactive, under the pool's holder, scale 1, no rotation.
    static void DespawnCourier(Courier* courier);
    // Tests: forgets the pooled couriers.
    static void ResetPool();
    static std::size_t PooledCount();

    // midpoint + (perpendicular × negateVector) × |end − start| × curvature
    static platform::Vector3 CalculateQuadraticControlPoint(platform::Vector3 start, platform::Vector3 end,
                                                            platform::Vector3 perpendicular, float curvature,
                                                            platform::Vector3 negateVector);
    static platform::Vector3 GetQuadraticBezierPoint(float t, platform::Vector3 p0, platform::Vector3 p1,
                                                     platform::Vector3 p2);
    static platform::Vector3 GetCubicBezierPoint(float t, platform::Vector3 p0, platform::Vector3 p1,
                                                 platform::Vector3 p2, platform::Vector3 p3);
    static void CalculateCurvedControlPoints(platform::Vector3 start, platform::Vector3 end, platform::Vector3 rhs,
                                             float curvature, platform::Vector3& p1, platform::Vector3& p2);
    static platform::Vector3 MirrorAcrossPlane(platform::Vector3 point, platform::Vector3 planeNormal);
    static bool AreApproximatelyEqual(float value1, float value2, float epsilon) {
        return std::abs(value1 - value2) <= epsilon;
    }
    // A vector of length 0.00001 or less normalises to zero.
    static platform::Vector3 SafeNormalized(platform::Vector3 v);
};

} // namespace persistence

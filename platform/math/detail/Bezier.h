// Quadratic and cubic Bezier curves: points, tangents (derivatives) and lengths by sampling, for t in [0, 1].
#pragma once

#include "platform/math/Vector3.h"

namespace platform::Bezier {

constexpr Vector3 QuadraticPoint(Vector3 p0, Vector3 p1, Vector3 p2, float t) {
    float u = 1 - t;
    return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}
constexpr Vector3 QuadraticTangent(Vector3 p0, Vector3 p1, Vector3 p2, float t) {
    return (p1 - p0) * (2 * (1 - t)) + (p2 - p1) * (2 * t);
}
constexpr Vector3 CubicPoint(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}
constexpr Vector3 CubicTangent(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    float u = 1 - t;
    return (p1 - p0) * (3 * u * u) + (p2 - p1) * (6 * u * t) + (p3 - p2) * (3 * t * t);
}

// Length of the polyline through `samples` + 1 evenly spaced points (at least one segment).
float QuadraticLength(Vector3 p0, Vector3 p1, Vector3 p2, int samples = 32);
float CubicLength(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, int samples = 32);

} // namespace platform::Bezier

/*
 * Approximates the arc length of quadratic and cubic Bezier curves by summing straight chords
 * between points at evenly spaced parameter values, so a low count cuts corners and reads short; a
 * count below 1 becomes 1, which measures just the end-to-end distance.
 */
#include "platform/math/detail/Bezier.h"

namespace platform::Bezier {

namespace {
template <typename F> float PolylineLength(int samples, F point) {
    if (samples < 1) samples = 1;
    float length = 0;
    Vector3 previous = point(0.0f);
    for (int i = 1; i <= samples; ++i) {
        Vector3 next = point(static_cast<float>(i) / static_cast<float>(samples));
        length += Vector3::Distance(previous, next);
        previous = next;
    }
    return length;
}
} // namespace

float QuadraticLength(Vector3 p0, Vector3 p1, Vector3 p2, int samples) {
    return PolylineLength(samples, [&](float t) { return QuadraticPoint(p0, p1, p2, t); });
}

float CubicLength(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, int samples) {
    return PolylineLength(samples, [&](float t) { return CubicPoint(p0, p1, p2, p3, t); });
}

} // namespace platform::Bezier

/*
 * Tests a ray against the box by narrowing the interval [0, infinity) of ray distances one axis at
 * a time; an empty interval is a miss, which leaves `distance` unwritten.
 */
#include "platform/math/Bounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    float tmin = 0.0f, tmax = std::numeric_limits<float>::infinity();
    const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
    const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    const Vector3 lo = min(), hi = max();
    const float l[3] = {lo.x, lo.y, lo.z}, h[3] = {hi.x, hi.y, hi.z};
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these two faces never crosses them, so it either starts between them
        // or misses; dividing by d[i] could give NaN.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < l[i] || o[i] > h[i]) return false;
            continue;
        }
        float t1 = (l[i] - o[i]) / d[i], t2 = (h[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    distance = tmin;
    return true;
}

} // namespace platform

// A ray in 3D: an origin and a direction. Queries normalise the direction and treat a zero one as hitting nothing.
#pragma once

#include "platform/math/Vector3.h"

namespace platform::physics {

struct Ray {
    Vector3 origin;
    Vector3 direction{0.0f, 0.0f, 1.0f};

    constexpr Ray() = default;
    Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.Normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace platform::physics

// Four-component float vector (material vector properties, texture tiling and offset).
#pragma once

#include "platform/math/Vector3.h"

namespace platform {

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vector4 operator+(Vector4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vector4 operator-(Vector4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    // Compares each component exactly, so a vector holding a NaN is not even equal to itself.
    constexpr bool operator==(const Vector4&) const = default;
    // t is not limited, so values outside 0..1 extrapolate: from x = 2 to x = 6, t = 1.5 gives 8.
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) { return a + (b - a) * t; }
    // Limits t to 0..1 first, so the same 1.5 gives 6.
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
};

} // namespace platform

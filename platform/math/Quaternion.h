// Unit quaternion rotations. Euler angles are in degrees and applied z, then x, then y (the engine's order),
// so Euler(0, 0, a) is a turn of a degrees about the board's z axis.
#pragma once

#include "platform/math/Vector3.h"

namespace platform {

// Represents a rotation and offers ways to build, combine, apply and blend it. The operations
// assume unit length without checking it. A product applies its right-hand factor first, which is
// how Euler obtains its z, x, y order. The blending methods all end in SlerpUnclamped. A
// quaternion and its negation are the same rotation, which Angle and SlerpUnclamped allow for but
// operator== does not.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    constexpr bool operator==(const Quaternion&) const = default;

    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        Vector3 n = axis.Normalized();
        // Quaternions store half the angle: 90 degrees about z gives (0, 0, 0.7071, 0.7071).
        float half = degrees * Mathf::Deg2Rad * 0.5f;
        float s = std::sin(half);
        return {n.x * s, n.y * s, n.z * s, std::cos(half)};
    }
    static Quaternion Euler(float ex, float ey, float ez) {
        return AngleAxis(ey, Vector3::Up()) * AngleAxis(ex, Vector3::Right()) * AngleAxis(ez, Vector3::Forward());
    }
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }

    constexpr Quaternion operator*(Quaternion b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y + y * b.w + z * b.x - x * b.z,
                w * b.z + z * b.w + x * b.y - y * b.x, w * b.w - x * b.x - y * b.y - z * b.z};
    }
    constexpr Vector3 operator*(Vector3 v) const {
        // v' = v + 2w(q x v) + 2(q x (q x v))
        Vector3 q{x, y, z};
        Vector3 t = Vector3::Cross(q, v) * 2.0f;
        return v + t * w + Vector3::Cross(q, t);
    }

    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // The conjugate, which equals the inverse only at unit length.
    static constexpr Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    Quaternion Normalized() const {
        float m = std::sqrt(Dot(*this, *this));
        return m > 1e-8f ? Quaternion{x / m, y / m, z / m, w / m} : Identity();
    }
    // Angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b) {
        // Taking the absolute value treats q and -q as equal; rounding can push d past 1, where
        // acos would give NaN.
        float d = std::fabs(Dot(a, b));
        return d >= 1.0f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
    }
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
        float cosTheta = Dot(a, b);
        // Negating one end keeps its rotation but makes the blend take the shorter way round.
        if (cosTheta < 0) {
            b = {-b.x, -b.y, -b.z, -b.w};
            cosTheta = -cosTheta;
        }
        // Nearly equal rotations make sin(theta) too small to divide by; a normalised straight
        // blend is almost identical there.
        if (cosTheta > 0.9995f) {
            return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                              a.w + (b.w - a.w) * t}
                .Normalized();
        }
        float theta = std::acos(cosTheta);
        float sa = std::sin((1 - t) * theta) / std::sin(theta), sb = std::sin(t * theta) / std::sin(theta);
        return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
    }
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Quaternion Lerp(Quaternion a, Quaternion b, float t) { return Slerp(a, b, t); }
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
        float angle = Angle(from, to);
        // The step is capped at the whole angle, so it never overshoots: 30 of 90 degrees gives t
        // = 1/3. A negative maxDegrees turns away from `to`.
        return angle == 0.0f ? to : SlerpUnclamped(from, to, (maxDegrees / angle < 1.0f ? maxDegrees / angle : 1.0f));
    }
    static Quaternion FromToRotation(Vector3 from, Vector3 to) {
        Vector3 a = from.Normalized(), b = to.Normalized();
        float d = Vector3::Dot(a, b);
        // Opposite directions have a zero cross product, so turn half a circle about some
        // perpendicular axis; Up takes over when `a` lies along Right.
        if (d < -0.999999f) {
            Vector3 axis = Vector3::Cross(Vector3::Right(), a);
            if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
            return AngleAxis(180.0f, axis);
        }
        Vector3 c = Vector3::Cross(a, b);
        // Adding 1 to the dot product halves the angle once normalised: x to y gives (0, 0, 1, 1),
        // a 90 degree turn about z.
        return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
    }
    // Rotation whose forward (z) axis looks along `forward` with `up` as close to up as possible.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());

    // Euler angles in degrees, each in [0, 360).
    Vector3 EulerAngles() const;
};

} // namespace platform

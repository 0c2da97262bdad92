/*
 * Converts direction flags to unit vectors and back, and supplies the longer component-wise vector
 * operations. The way back is a search: GetDirection runs each candidate set through
 * GetDirectionVector and keeps the one whose vector lies closest to the input. Both directions
 * share one threshold for treating a vector as zero. Nothing is stored between calls.
 */
#include "foundation/extensions/Vector3Extensions.h"

#include "platform/math/Mathf.h"

#include <cmath>

namespace Kettlevane::Essentials {

namespace {
// Compared with squared lengths, so it corresponds to a length of 0.00001 and needs no square
// root.
constexpr float kTinySqr = 1e-10f;
}

platform::Vector3 Vector3Extensions::GetDirectionVector(WorldDirections direction) {
    if (direction == WorldDirections::None || direction == WorldDirections::All) return platform::Vector3::Zero();
    auto has = [direction](WorldDirections flag) { return (direction & flag) == flag; };
    platform::Vector3 sum = platform::Vector3::Zero();
    if (has(WorldDirections::Up)) sum = sum + platform::Vector3::Up();
    if (has(WorldDirections::Down)) sum = sum + platform::Vector3::Down();
    if (has(WorldDirections::Left)) sum = sum + platform::Vector3::Left();
    if (has(WorldDirections::Right)) sum = sum + platform::Vector3::Right();
    if (has(WorldDirections::Forward)) sum = sum + platform::Vector3::Forward();
    if (has(WorldDirections::Backward)) sum = sum + platform::Vector3::Back();
    // Opposite flags such as Up and Down cancel to zero, which has no direction to normalise.
    if (sum.SqrMagnitude() < kTinySqr) return platform::Vector3::Zero();
    return sum.Normalized();
}

WorldDirections Vector3Extensions::GetDirection(platform::Vector3 vector) {
    if (!(vector.SqrMagnitude() >= kTinySqr)) return WorldDirections::None; // NaN too
    const platform::Vector3 n = vector.Normalized();
    // Lower than any dot product of two unit vectors, which is at least -1, so the first usable
    // candidate is always taken.
    float best = -2.0f;
    WorldDirections result = WorldDirections::None;
    for (std::int32_t bits : DirectionCandidatesForGetDirection) {
        const auto candidate = static_cast<WorldDirections>(bits);
        const platform::Vector3 d = GetDirectionVector(candidate);
        if (d.SqrMagnitude() < kTinySqr) continue;
        const float dot = platform::Vector3::Dot(n, d);
        // The small margin stops rounding noise from letting a later candidate displace an equally
        // good earlier one, so table order settles ties. For (1, 1, 0), Up scores about 0.707,
        // Right does not beat it, and Up with Right then wins with 1.
        if (dot > best + 0.000001f) {
            best = dot;
            result = candidate;
        }
    }
    return result;
}

platform::Vector3 Vector3Extensions::Abs(platform::Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

platform::Vector3 Vector3Extensions::ClampMagnitude(platform::Vector3 v, float maxLength) {
    // (3, 4, 0) with a limit of 2 has squared length 25, above 4, and becomes (1.2, 1.6, 0). A
    // vector exactly at the limit is returned untouched.
    if (v.SqrMagnitude() > maxLength * maxLength) return v.Normalized() * maxLength;
    return v;
}

platform::Vector3 Vector3Extensions::RotateAroundY(platform::Vector3 v, float degrees) {
    const double a = static_cast<double>(degrees) * 3.14159265358979323846 / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    // A positive angle turns +x towards +z: (1, 0, 0) by 90 degrees gives about (0, 0, 1).
    return {static_cast<float>(v.x * c - v.z * s), v.y, static_cast<float>(v.x * s + v.z * c)};
}

platform::Vector3Int Vector3Extensions::RoundToInt(platform::Vector3 v) {
    return {platform::Mathf::RoundToInt(v.x), platform::Mathf::RoundToInt(v.y), platform::Mathf::RoundToInt(v.z)};
}

platform::Vector3Int Vector3Extensions::FloorToInt(platform::Vector3 v) {
    return {platform::Mathf::FloorToInt(v.x), platform::Mathf::FloorToInt(v.y), platform::Mathf::FloorToInt(v.z)};
}

platform::Vector3Int Vector3Extensions::CeilToInt(platform::Vector3 v) {
    return {platform::Mathf::CeilToInt(v.x), platform::Mathf::CeilToInt(v.y), platform::Mathf::CeilToInt(v.z)};
}

platform::Vector3 Vector3Extensions::Snap(platform::Vector3 v, float step) {
    // Written as a negation so that a NaN step also returns the input; a zero step would otherwise
    // divide by zero.
    if (!(step > 0)) return v;
    auto snap = [step](float c) {
        // With step 0.5, 0.75 gives 1.5, rounds to 2 and becomes 1, while 0.25 gives 0.5, rounds
        // to 0 and becomes 0.
        return static_cast<float>(platform::Mathf::RoundHalfEven(static_cast<double>(c) / step) * step);
    };
    return {snap(v.x), snap(v.y), snap(v.z)};
}

bool Vector3Extensions::IsApproximately(platform::Vector3 v, platform::Vector3 other, float epsilon) {
    // Each axis is compared separately, not the distance between the points, and a difference
    // equal to epsilon still passes. A NaN component makes the result false.
    return std::fabs(v.x - other.x) <= epsilon && std::fabs(v.y - other.y) <= epsilon &&
           std::fabs(v.z - other.z) <= epsilon;
}

bool Vector3Extensions::IsValid(platform::Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace Kettlevane::Essentials

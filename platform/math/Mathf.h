// Scalar helpers shared by the engine and the game: clamps, interpolation, the two rounding rules and
// float-to-int conversions that are defined for every input (NaN and out-of-range values saturate).
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace platform::Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1.17549435e-38f;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

template <typename T> constexpr T Clamp(T v, T lo, T hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float InverseLerp(float a, float b, float v) {
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
// Floating modulo that is never negative for a positive length.
inline float Repeat(float t, float length) {
    if (length == 0.0f) return 0.0f;
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
inline float Sign(float f) {
    return f >= 0.0f ? 1.0f : -1.0f;
}
inline float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}
inline float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    return delta > 180.0f ? delta - 360.0f : delta;
}

// Rounding to nearest with ties to the even neighbour (banker's rounding).
inline double RoundHalfEven(double v) {
    return std::nearbyint(v);
}
// Rounding to nearest with ties away from zero.
inline double RoundHalfAwayFromZero(double v) {
    return std::round(v);
}

// Saturating conversions: NaN gives 0, values beyond the range give the nearest bound.
template <typename I> constexpr I SaturateCast(double v) {
    if (v != v) return I{0};
    if (v <= static_cast<double>(std::numeric_limits<I>::min())) return std::numeric_limits<I>::min();
    if (v >= static_cast<double>(std::numeric_limits<I>::max())) return std::numeric_limits<I>::max();
    return static_cast<I>(v);
}
inline int RoundToInt(float v) {
    return SaturateCast<int>(RoundHalfEven(v));
}
inline int FloorToInt(float v) {
    return SaturateCast<int>(std::floor(v));
}
inline int CeilToInt(float v) {
    return SaturateCast<int>(std::ceil(v));
}

} // namespace platform::Mathf

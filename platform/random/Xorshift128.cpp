/*
 * Advances a four-word state by one step per raw 32-bit draw and shapes those draws into floats,
 * integers, points and rotations. The number of draws a helper makes is part of the replayed
 * sequence: one more or one fewer shifts every later result for the same seed.
 */
#include "platform/random/Xorshift128.h"

#include <cmath>

namespace platform {

void Xorshift128::InitState(int seed) {
    std::uint32_t s[4];
    s[0] = static_cast<std::uint32_t>(seed);
    // Adding i keeps seed 0 from giving an all-zero state: its second word becomes 1.
    for (std::uint32_t i = 1; i < 4; ++i)
        s[i] = 1812433253u * (s[i - 1] ^ (s[i - 1] >> 30)) + i;
    state_ = {s[0], s[1], s[2], s[3]};
}

void Xorshift128::SetState(RandomState s) {
    if (s == RandomState{}) {
        InitState(0);
        return;
    }
    state_ = s;
}

std::uint32_t Xorshift128::NextUInt() {
    std::uint32_t t = state_.s0 ^ (state_.s0 << 11);
    state_.s0 = state_.s1;
    state_.s1 = state_.s2;
    state_.s2 = state_.s3;
    state_.s3 = state_.s3 ^ (state_.s3 >> 19) ^ t ^ (t >> 8);
    return state_.s3;
}

float Xorshift128::value() {
    return static_cast<float>(NextUInt() >> 9) / 8388607.0f;
}

int Xorshift128::Range(int min, int maxExclusive) {
    // An empty range returns without a draw, so the sequence does not advance.
    if (maxExclusive <= min) return min;
    // The 64-bit subtraction cannot overflow: -2000000000 to 2000000000 spans 4000000000, which
    // still fits in uint32.
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(NextUInt() % span));
}

float Xorshift128::Range(float min, float max) {
    return min + (max - min) * value();
}

Vector2 Xorshift128::insideUnitCircle() {
    float angle = value() * 2.0f * Mathf::PI;
    // The square root spreads points evenly by area; without it they would crowd the centre.
    float radius = std::sqrt(value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Vector3 Xorshift128::onUnitSphere() {
    float z = Range(-1.0f, 1.0f);
    float angle = value() * 2.0f * Mathf::PI;
    float r = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
    return {std::cos(angle) * r, std::sin(angle) * r, z};
}

Vector3 Xorshift128::insideUnitSphere() {
    // Volume grows with the cube of the radius, so a draw of 0.125 becomes radius 0.5.
    return onUnitSphere() * std::cbrt(value());
}

Quaternion Xorshift128::rotation() {
    // Uniform over rotations: three uniforms mapped onto the unit 3-sphere.
    float u1 = value(), u2 = value() * 2.0f * Mathf::PI, u3 = value() * 2.0f * Mathf::PI;
    float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return Quaternion{a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)}.Normalized();
}

} // namespace platform

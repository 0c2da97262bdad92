// The one pseudo-random algorithm of the engine: xorshift128 over four 32-bit words, seeded from an int.
//
// Seeding: s[0] = seed, s[i] = 1812433253 * (s[i-1] ^ (s[i-1] >> 30)) + i for i = 1..3, all in uint32 arithmetic.
// Step:    t = s0 ^ (s0 << 11); s0 = s1; s1 = s2; s2 = s3; s3 = s3 ^ (s3 >> 19) ^ t ^ (t >> 8); the result is s3.
// Mappings from the raw 32-bit result x:
//   value in [0, 1], both ends included:   (x >> 9) / 8388607 (the 23 high bits over 2^23 - 1);
//   integer in [min, max):                 min + x % (max - min), and min itself when max <= min;
//   float in [min, max], both included:    min + (max - min) * value.
// A seed therefore always gives the same sequence, on every platform and build.
#pragma once

#include "platform/math/Quaternion.h"

#include <cstdint>

namespace platform {

// The full generator state; read it, keep it and restore it to replay a sequence.
struct RandomState {
    std::uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    constexpr bool operator==(const RandomState&) const = default;
};

class Xorshift128 {
public:
    explicit Xorshift128(int seed = 0) { InitState(seed); }

    void InitState(int seed);
    RandomState state() const { return state_; }
    // An all-zero state would stay zero for ever; it is replaced by the state of seed 0.
    void SetState(RandomState s);

    std::uint32_t NextUInt();
    float value();
    int Range(int min, int maxExclusive);
    float Range(float min, float max);

    Vector2 insideUnitCircle();
    Vector3 insideUnitSphere();
    Vector3 onUnitSphere();
    Quaternion rotation();

private:
    RandomState state_;
};

} // namespace platform

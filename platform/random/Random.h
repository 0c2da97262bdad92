// The game's shared seedable generator (board colours, level draws) and a second one for cosmetic effects, so that
// bursts and wobbles never shift a level's seeded sequence. Both use Xorshift128 (see its header for the mapping).
#pragma once

#include "platform/random/Xorshift128.h"

namespace platform {

class Random {
public:
    static void InitState(int seed) { shared().InitState(seed); }
    static RandomState state() { return shared().state(); }
    static void SetState(RandomState s) { shared().SetState(s); }

    // Uniform float in [0, 1], both ends included.
    static float value() { return shared().value(); }
    // Uniform int in [min, maxExclusive); min when maxExclusive <= min.
    static int Range(int min, int maxExclusive) { return shared().Range(min, maxExclusive); }
    // Uniform float in [min, max], both ends included.
    static float Range(float min, float max) { return shared().Range(min, max); }
    static Vector2 insideUnitCircle() { return shared().insideUnitCircle(); }
    static Vector3 insideUnitSphere() { return shared().insideUnitSphere(); }
    static Vector3 onUnitSphere() { return shared().onUnitSphere(); }
    static Quaternion rotation() { return shared().rotation(); }

    // The generator for effects only; same algorithm, separate state.
    static Xorshift128& Cosmetic();
    // The shared generator itself, for code that takes a generator by reference.
    static Xorshift128& Shared() { return shared(); }

    // Tests: seed the shared generator with `seed` and the cosmetic one with `seed + 1`.
    static void Reset(int seed = 0);

private:
    static Xorshift128& shared();
};

} // namespace platform

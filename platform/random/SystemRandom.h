// An independent generator instance for code that owns its own sequence (shuffles, ids). Without a seed it takes
// one from a process-wide seed source, so two instances made in a row still differ.
#pragma once

#include "platform/random/Xorshift128.h"

namespace platform {

class SystemRandom {
public:
    SystemRandom();
    explicit SystemRandom(int seed) : gen_(seed) {}

    // Non-negative int below INT_MAX.
    int Next();
    // In [0, maxExclusive); throws ArgumentOutOfRangeException when maxExclusive < 0.
    int Next(int maxExclusive);
    // In [minInclusive, maxExclusive), minInclusive when they are equal; throws ArgumentOutOfRangeException when
    // minInclusive > maxExclusive.
    int Next(int minInclusive, int maxExclusive);
    // In [0, 1), from 53 random bits.
    double NextDouble();

    // Tests: restart the seed source so that unseeded instances replay.
    static void ResetSeedSource(int seed);

private:
    Xorshift128 gen_;
};

} // namespace platform

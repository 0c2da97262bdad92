/*
 * Checks the seeded generators against pinned numbers, by replay from a saved state or equal seed,
 * and at the edges of their ranges. The static Random functions draw from one shared state, so the
 * tests using them seed or set it first. The pinned sequences depend on the number and order of
 * draws.
 */
#include "platform/random/Random.h"

#include "platform/core/Exceptions.h"
#include "platform/random/SystemRandom.h"

#include <climits>
#include <gtest/gtest.h>

using namespace platform;

TEST(Random, SeedFortyTwoGivesThePinnedSequence) {
    // Computed independently from the documented seeding and step; a change here changes every seeded board.
    Xorshift128 gen(42);
    EXPECT_EQ(gen.state(), (RandomState{42u, 3107752595u, 1895908407u, 3900362577u}));
    const std::uint32_t raw[] = {0xe87b8324, 0xb54ee4aa, 0xce152ec8, 0xf02b701c,
                                 0xc47daf9e, 0x06d4680f, 0x61d06573, 0xcad052c5};
    for (std::uint32_t expected : raw)
        EXPECT_EQ(gen.NextUInt(), expected);
    // These follow the eight raw draws from the same generator. Each value is a whole number over
    // 8388607 (2^23 - 1): 7470090 gives about 0.8905.
    const std::uint32_t highBits[] = {7470090, 2319558, 5400641, 7761749, 6805376, 6456034, 7534446, 8272327};
    for (std::uint32_t bits : highBits)
        EXPECT_FLOAT_EQ(gen.value(), bits / 8388607.0f);

    Random::InitState(42);
    // Matches the raw draws above modulo 100: 0xe87b8324 is 3900408612, which leaves 12.
    const int ranged[] = {12, 42, 28, 88, 94, 67, 11, 9};
    for (int expected : ranged)
        EXPECT_EQ(Random::Range(0, 100), expected);
}

TEST(Random, StateRestoreReplaysAndCosmeticDrawsDoNotShiftIt) {
    Random::Reset(7);
    // Moves past the freshly seeded state, so the saved state lies in mid-sequence.
    Random::value();
    RandomState saved = Random::state();
    int first[5];
    for (int& v : first)
        v = Random::Range(0, 1000);
    Random::SetState(saved);
    for (int i = 0; i < 5; ++i) {
        Random::Cosmetic().value();
        EXPECT_EQ(Random::Range(0, 1000), first[i]);
    }
    // An all-zero state would be stuck at zero for ever.
    Random::SetState({});
    EXPECT_NE(Random::Shared().NextUInt(), 0u);
}

TEST(Random, RangeEdges) {
    Xorshift128 gen(1);
    EXPECT_EQ(gen.Range(5, 5), 5);
    // A reversed range gives the lower argument back instead of throwing, unlike SystemRandom
    // below.
    EXPECT_EQ(gen.Range(5, 2), 5);
    for (int i = 0; i < 200; ++i) {
        // The span is 2^32 - 1, too wide for a signed int subtraction.
        int full = gen.Range(INT_MIN, INT_MAX);
        EXPECT_LT(full, INT_MAX);
        int v = gen.Range(-3, 3);
        EXPECT_GE(v, -3);
        EXPECT_LT(v, 3);
        float f = gen.Range(2.0f, 4.0f);
        EXPECT_GE(f, 2.0f);
        // The float range may reach its upper end, whereas the int range above excludes it.
        EXPECT_LE(f, 4.0f);
        EXPECT_LE(gen.insideUnitCircle().SqrMagnitude(), 1.0001f);
        EXPECT_LE(gen.insideUnitSphere().SqrMagnitude(), 1.0001f);
        EXPECT_NEAR(gen.onUnitSphere().Magnitude(), 1.0f, 1e-4f);
    }
    RandomState top{0, 0, 0, 0xFFFFFFFFu};
    gen.SetState(top);
    float v = gen.value();
    EXPECT_GE(v, 0.0f);
    EXPECT_LE(v, 1.0f);
}

TEST(SystemRandom, SeededReplaysAndRangesAreChecked) {
    SystemRandom a(3), b(3);
    for (int i = 0; i < 20; ++i) {
        // Draws on both generators must stay paired; one extra call on either would shift all
        // later comparisons.
        EXPECT_EQ(a.Next(10, 20), b.Next(10, 20));
        double d = a.NextDouble();
        b.NextDouble();
        EXPECT_GE(d, 0.0);
        EXPECT_LT(d, 1.0);
        EXPECT_GE(a.Next(), 0);
        b.Next();
    }
    EXPECT_EQ(a.Next(4, 4), 4);
    EXPECT_EQ(a.Next(0), 0);
    EXPECT_THROW(a.Next(-1), ArgumentOutOfRangeException);
    EXPECT_THROW(a.Next(5, 4), ArgumentOutOfRangeException);

    SystemRandom::ResetSeedSource(9);
    SystemRandom c, d;
    SystemRandom::ResetSeedSource(9);
    // Gets the same seed as c, the first one taken after a reset to 9; d took the second.
    SystemRandom e;
    int cv = c.Next(), dv = d.Next();
    EXPECT_EQ(e.Next(), cv);
    EXPECT_NE(cv, dv);
}

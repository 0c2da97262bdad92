/*
 * Gives each instance its own generator, so draws made elsewhere do not shift its sequence.
 * Unseeded instances take their seed from one process-wide generator, started from the clock and
 * guarded by a mutex; drawing from an instance takes no lock. The integer overloads all end in the
 * two-bound Next.
 */
#include "platform/random/SystemRandom.h"

#include "platform/core/Exceptions.h"

#include <chrono>
#include <climits>
#include <mutex>

namespace platform {

namespace {
struct SeedSource {
    std::mutex mutex;
    Xorshift128 gen{
        static_cast<int>(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()))};
};
SeedSource& Source() {
    static SeedSource source;
    return source;
}
int NextSeed() {
    std::lock_guard lock(Source().mutex);
    return static_cast<int>(Source().gen.NextUInt());
}
} // namespace

SystemRandom::SystemRandom() : gen_(NextSeed()) {}

void SystemRandom::ResetSeedSource(int seed) {
    std::lock_guard lock(Source().mutex);
    Source().gen.InitState(seed);
}

int SystemRandom::Next() {
    return Next(0, INT_MAX);
}

int SystemRandom::Next(int maxExclusive) {
    if (maxExclusive < 0) throw ArgumentOutOfRangeException("'maxValue' must be greater than or equal to zero.");
    return Next(0, maxExclusive);
}

int SystemRandom::Next(int minInclusive, int maxExclusive) {
    if (minInclusive > maxExclusive) throw ArgumentOutOfRangeException("'minValue' cannot be greater than maxValue.");
    return gen_.Range(minInclusive, maxExclusive);
}

double SystemRandom::NextDouble() {
    // 27 high bits and 26 low bits form a 53-bit integer, which a double holds exactly; dividing
    // by 2^53 keeps the largest result just below 1.
    std::uint64_t high = gen_.NextUInt() >> 5, low = gen_.NextUInt() >> 6;
    return static_cast<double>((high << 26) | low) / 9007199254740992.0;
}

} // namespace platform

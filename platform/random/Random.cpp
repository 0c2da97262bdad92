#include "platform/random/Random.h"

#include <chrono>

namespace platform {

namespace {
int StartSeed() {
    // An unseeded run differs from launch to launch; anything that must replay calls InitState.
    auto now = std::chrono::system_clock::now().time_since_epoch().count();
    return static_cast<int>(
        static_cast<std::uint32_t>(static_cast<std::uint64_t>(now) ^ (static_cast<std::uint64_t>(now) >> 32)));
}
} // namespace

Xorshift128& Random::shared() {
    static Xorshift128 generator(StartSeed());
    return generator;
}

Xorshift128& Random::Cosmetic() {
    static Xorshift128 generator(StartSeed() ^ 0x5bd1e995);
    return generator;
}

void Random::Reset(int seed) {
    shared().InitState(seed);
    Cosmetic().InitState(static_cast<int>(static_cast<std::uint32_t>(seed) + 1u));
}

} // namespace platform

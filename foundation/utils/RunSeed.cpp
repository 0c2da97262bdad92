#include "foundation/utils/RunSeed.h"

#include "platform/random/Random.h"
#include "platform/random/SystemRandom.h"

namespace Kettlevane::Essentials {

void SeedRandomDraws(std::uint64_t seed) {
    // The generators take 32 bits: fold the high half in, so that seeds differing only there still differ.
    const auto folded = static_cast<std::uint32_t>(seed ^ (seed >> 32));
    platform::Random::Reset(static_cast<int>(folded));
    platform::SystemRandom::ResetSeedSource(static_cast<int>(folded ^ 0x9e3779b9u));
}

} // namespace Kettlevane::Essentials

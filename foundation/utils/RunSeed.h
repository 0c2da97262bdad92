// The run seed (the executable's --seed): one number that seeds every random draw a level's own seed does not fix,
// so that a run replays from its options and taps.
#pragma once

#include "foundation/Essentials.h"

#include <cstdint>

namespace Kettlevane::Essentials {

// Seeds the shared generator (the draws before a level seeds it), the cosmetic one and the source that seeds every
// unseeded generator instance (shuffles, spins).
void SeedRandomDraws(std::uint64_t seed);

} // namespace Kettlevane::Essentials

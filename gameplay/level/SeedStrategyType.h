// How a level's seed is chosen.
#pragma once

#include <cstdint>

namespace gameplay {

enum class SeedStrategyType : std::int32_t {
    PreDeterminedSeed = 0,
    LevelNumberAsSeed = 1,
    PreDeterminedThenLevelNumber = 2,
};

} // namespace gameplay

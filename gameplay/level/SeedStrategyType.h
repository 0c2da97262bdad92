// How a level's seed is chosen: the level layer's enum (the rule itself is LevelHandlerBase::StrategySeed).
#pragma once

#include "levels/overrides/SeedOverrides.h"

namespace gameplay {

using SeedStrategyType = Kettlevane::Tessaloop::SeedSystem::SeedStrategyType;

} // namespace gameplay

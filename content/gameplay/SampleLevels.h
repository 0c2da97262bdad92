// The main track's first levels as the gameplay scene plays them, until the level data of the level builder takes
// their place: small boards that introduce the dock and the lanes.
#pragma once

#include "content/gameplay/BoardLevel.h"

#include <vector>

namespace content::gameplay {

const std::vector<BoardLevel>& SampleLevels();

} // namespace content::gameplay

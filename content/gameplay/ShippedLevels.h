// The shipped level track as the gameplay scene plays it: each level file of the main track turned into the board
// the scene builds. Cells the board cannot play yet are reported as errors naming the level.
#pragma once

#include "content/gameplay/BoardLevel.h"
#include "levels/data/LevelDataSO.h"

#include <string>
#include <vector>

namespace content::gameplay {

struct ShippedTrack {
    std::vector<BoardLevel> Levels;
    std::vector<std::string> Errors;
};

// One level: boxes keep their designed colour (or get one from the seed), group and multiplier; a level without
// open-at-start cells opens the lowest box of every column, where the balls leave the board.
BoardLevelParse FromLevelData(const Tessaloop::LevelEditor::Data::LevelDataSO& level);
// The main levels (not the looping ones) of the first track of the shipped level installer, in order.
ShippedTrack LoadShippedMainTrack();

} // namespace content::gameplay

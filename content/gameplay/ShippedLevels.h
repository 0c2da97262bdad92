// The shipped main track for tools and tests that play every level: each level file of the track, checked to hold
// only what the board plays. Cells the board cannot play yet are reported as errors naming the level.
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

// One level, built as it stands; a level holding a mechanic the board does not play yet is an error naming it.
BoardLevelParse FromLevelData(std::shared_ptr<const Tessaloop::LevelEditor::Data::LevelDataSO> level);
// The main levels (not the looping ones) of the first track of the shipped level installer, in order.
ShippedTrack LoadShippedMainTrack();

} // namespace content::gameplay

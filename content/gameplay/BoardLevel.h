// A playable board as the gameplay scene builds it: the cells with their boxes, the lanes, the palette and the seed.
// Until the level builder provides the level data model, the shipped sample levels are described with this record
// and read from JSON without throwing.
#pragma once

#include "foundation/kinds/ItemTypesEnum.h"

#include <optional>
#include <string>
#include <vector>

namespace content::gameplay {

using Dravelin::Common::ItemTypesEnum;

struct BoardCell {
    int Column = 0, Row = 0;
    // Empty: the colour is drawn from the level's seed.
    ItemTypesEnum Color = ItemTypesEnum::Empty;
    bool OpenAtStart = false;
    int Group = 0;
    bool PrePlacedBalls = false;
};

struct BoardLevel {
    std::string Name = "Level";
    int Seed = 100;
    int Colors = 5;
    int Lanes = 3;
    int LockedSpots = 0;
    std::vector<BoardCell> Cells;
};

struct BoardLevelParse {
    std::optional<BoardLevel> level;
    std::string error;
};

// Parses one level document; an error names the level and the field, and nothing throws.
BoardLevelParse ParseBoardLevel(const std::string& jsonText, const std::string& sourceName);

} // namespace content::gameplay

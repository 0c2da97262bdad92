// A compact description of a board of plain boxes (the sample levels, test boards): the cells with their boxes, the
// lanes, the palette and the seed, read from JSON without throwing. The gameplay scene turns it into level data for
// the level builder; a shipped level carries its level data itself.
#pragma once

#include "foundation/kinds/ItemTypesEnum.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tessaloop::LevelEditor::Data {
class LevelDataSO;
}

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
    // The level as authored, when the board comes from a level file; it is built as it stands.
    std::shared_ptr<const Tessaloop::LevelEditor::Data::LevelDataSO> Data;
};

struct BoardLevelParse {
    std::optional<BoardLevel> level;
    std::string error;
};

// A board of plain boxes from its rows, bottom row first: '.' is no box, a digit a designed colour, '?' a colour
// drawn from the seed. The bottom row's boxes are the board's entries (open at start).
BoardLevel BoardFromRows(std::string name, int seed, int colors, int lanes, const std::vector<std::string>& rows);

// The level data of a compact board: rows count upwards from the level grid's bottom row, columns from its left.
std::shared_ptr<const Tessaloop::LevelEditor::Data::LevelDataSO> ToLevelData(const BoardLevel& level);

// Parses one level document; an error names the level and the field, and nothing throws.
BoardLevelParse ParseBoardLevel(const std::string& jsonText, const std::string& sourceName);

} // namespace content::gameplay

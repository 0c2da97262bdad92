#include "content/gameplay/SampleLevels.h"

namespace content::gameplay {

namespace {
using C = ItemTypesEnum;

// Rows of a board, bottom row first; '.' is no box, a digit a designed colour, '?' a colour drawn from the seed.
// The bottom row's boxes are the board's entries.
BoardLevel Grid(std::string name, int seed, int colors, int lanes, const std::vector<std::string>& rows) {
    BoardLevel level;
    level.Name = std::move(name);
    level.Seed = seed;
    level.Colors = colors;
    level.Lanes = lanes;
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            char ch = rows[r][c];
            if (ch == '.') continue;
            BoardCell cell;
            cell.Column = static_cast<int>(c);
            cell.Row = static_cast<int>(r);
            cell.OpenAtStart = r == 0;
            cell.Color = ch == '?' ? C::Empty : static_cast<C>(ch - '0');
            level.Cells.push_back(cell);
        }
    return level;
}
} // namespace

const std::vector<BoardLevel>& SampleLevels() {
    static const std::vector<BoardLevel> levels = {
        Grid("Level1", 101, 3, 3, {"123", "312"}),
        Grid("Level2", 102, 4, 3, {"????", "????"}),
        Grid("Level3", 103, 4, 3, {"?????", "?????", "?.?.?"}),
        Grid("Level4", 104, 5, 3, {"?????", "?????", "?????"}),
        Grid("Level5", 105, 5, 4, {"??????", "??????", "??????"}),
        Grid("Level6", 106, 6, 4, {"??????", "??????", "??????", "??????"}),
    };
    return levels;
}

} // namespace content::gameplay

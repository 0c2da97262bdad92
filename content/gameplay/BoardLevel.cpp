/*
 * Builds compact boards and converts them into level data. ParseBoardLevel reads JSON into plain
 * records whose members all have defaults, then checks the syntax, the reader's report, the value
 * ranges and the cells in that order, and fills the result's level only when every check has
 * passed. BoardFromRows makes the same kind of board from text rows without those checks.
 * ToLevelData takes a finished board and turns its rows over to suit the level grid. A refused
 * document comes back as text in the result's error.
 */
#include "content/gameplay/BoardLevel.h"

#include "levels/data/LevelDataSO.h"
#include "levels/data/LevelEnums.h"
#include "platform/json/Record.h"

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <set>
#include <utility>

namespace content::gameplay {

namespace {
// The document as written: every member optional, checked after the read.
struct CellRecord {
    int x = 0, y = 0, color = 0, group = 0;
    bool open = false;
    // A member the document leaves out keeps its initialiser above, so a cell with only x and y
    // starts closed and in group 0.
    template <class V> void Fields(V& v) {
        v("x", x);
        v("y", y);
        v("color", color);
        v("group", group);
        v("open", open);
    }
};

struct LevelRecord {
    std::string name = "Level";
    int seed = 100, colors = 5, lanes = 3, lockedSpots = 0;
    std::vector<CellRecord> cells;
    template <class V> void Fields(V& v) {
        v("name", name);
        v("seed", seed);
        v("colors", colors);
        v("lanes", lanes);
        v("lockedSpots", lockedSpots);
        v("cells", cells);
    }
};

struct Range {
    const char* path;
    int value, lo, hi;
};

// The first value outside its range, as "field 'path' is out of range (value)"; empty when all fit.
std::string OutOfRange(std::initializer_list<Range> ranges) {
    for (const Range& r : ranges)
        if (r.value < r.lo || r.value > r.hi)
            return std::string("field '") + r.path + "' is out of range (" + std::to_string(r.value) + ")";
    return {};
}

// The index goes into the path, so a bad column in the third cell is reported as 'cells[2].x'. The
// four strings are named locals because Range holds only their pointers; they live until the
// message has been built.
std::string CheckCell(const CellRecord& c, std::size_t index) {
    const std::string at = "cells[" + std::to_string(index) + "].";
    const std::string x = at + "x", y = at + "y", color = at + "color", group = at + "group";
    return OutOfRange({{x.c_str(), c.x, 0, 15},
                       {y.c_str(), c.y, 0, 15},
                       {color.c_str(), c.color, 0, 18},
                       {group.c_str(), c.group, 0, 63}});
}
} // namespace

// Column and row are the character's place in the text, so a skipped '.' still takes up a column.
// Rows "3." and "?1" give three cells: colour 3 at column 0, row 0, open; a seed-drawn one at
// column 0, row 1; colour 1 at column 1, row 1. Characters are not checked, so callers pass only
// '.', '?' and digits.
BoardLevel BoardFromRows(std::string name, int seed, int colors, int lanes, const std::vector<std::string>& rows) {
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
            cell.Color = ch == '?' ? ItemTypesEnum::Empty : static_cast<ItemTypesEnum>(ch - '0');
            level.Cells.push_back(cell);
        }
    return level;
}

std::shared_ptr<const Tessaloop::LevelEditor::Data::LevelDataSO> ToLevelData(const BoardLevel& level) {
    namespace Data = Tessaloop::LevelEditor::Data;
    auto data = std::make_shared<Data::LevelDataSO>();
    data->name = level.Name;
    data->_seeds = {level.Seed};
    data->_colors = level.Colors;
    data->_colorsForLoop = level.Colors;
    data->_evenDistribution = false;
    data->_lockedSpots = level.LockedSpots;
    // BoardFromRows takes any lane count, so zero or less is raised to one here, before the cast
    // to an unsigned size.
    data->_customerLaneDatas = std::vector<Data::CustomerLaneData>(static_cast<std::size_t>(std::max(1, level.Lanes)));
    int columns = 1;
    for (const BoardCell& cell : level.Cells) {
        columns = std::max(columns, cell.Column + 1);
        Data::CellData c;
        // Row 0 lands on y 6 and row 2 on y 4.
        c.Position = {cell.Column, 6 - cell.Row};
        c.Category = Data::CellCategory::Box;
        c.BoxGroupIndex = cell.Group;
        c.PreAssignedColorType = static_cast<int>(cell.Color);
        if (cell.OpenAtStart) c.Modifiers = c.Modifiers | Data::CellModifiers::OpenAtStart;
        if (cell.PrePlacedBalls) c.Modifiers = c.Modifiers | Data::CellModifiers::PrePlacedBalls;
        data->Cells().push_back(std::move(c));
    }
    // The width is the highest used column plus one, so boxes in columns 0 and 4 give 5; a board
    // without cells gets 1.
    data->_gridColumns = std::min(columns, Data::LevelDataSO::MaxGridColumns);
    return data;
}

BoardLevelParse ParseBoardLevel(const std::string& jsonText, const std::string& sourceName) {
    BoardLevelParse result;
    LevelRecord doc;
    platform::json::ReadOptions options;
    options.ReportUnknownMembers = true;
    const platform::json::ReadReport report = platform::json::ReadText(jsonText, doc, options);
    if (!report.Usable()) {
        result.error =
            sourceName + ": not a JSON object" + (report.ParseError.empty() ? "" : " (" + report.ParseError + ")");
        return result;
    }
    const std::string where = sourceName + " (" + doc.name + ")";
    // A member of the wrong type or an unknown one refuses the level: it would be played with a default.
    if (!report.Problems.empty()) {
        result.error = where + ": " + report.Summary();
        return result;
    }
    std::string error = OutOfRange({{"seed", doc.seed, 0, INT32_MAX},
                                    {"colors", doc.colors, 1, 18},
                                    {"lanes", doc.lanes, 1, 6},
                                    {"lockedSpots", doc.lockedSpots, 0, 29}});
    if (error.empty() && doc.cells.empty()) error = "field 'cells' is missing or empty";
    BoardLevel level;
    std::set<std::pair<int, int>> seen;
    for (std::size_t i = 0; i < doc.cells.size() && error.empty(); ++i) {
        const CellRecord& c = doc.cells[i];
        error = CheckCell(c, i);
        // The insert fails when the same column and row came earlier in the list. The test waits
        // for CheckCell, so a range error is reported first.
        if (error.empty() && !seen.insert({c.x, c.y}).second)
            error = "two boxes on cell " + std::to_string(c.x) + "," + std::to_string(c.y);
        BoardCell cell;
        cell.Column = c.x;
        cell.Row = c.y;
        cell.Color = static_cast<ItemTypesEnum>(c.color);
        cell.Group = c.group;
        cell.OpenAtStart = c.open;
        level.Cells.push_back(cell);
    }
    // The loop may have added the faulty cell before it stopped. That cell is dropped with the
    // local level, which reaches the result only below.
    if (!error.empty()) {
        result.error = where + ": " + error;
        return result;
    }
    level.Name = doc.name;
    level.Seed = doc.seed;
    level.Colors = doc.colors;
    level.Lanes = doc.lanes;
    level.LockedSpots = doc.lockedSpots;
    result.level = std::move(level);
    return result;
}

} // namespace content::gameplay

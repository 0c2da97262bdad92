#include "content/gameplay/BoardLevel.h"

#include "levels/data/LevelDataSO.h"
#include "levels/data/LevelEnums.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

namespace content::gameplay {

namespace {
using nlohmann::json;

bool ReadInt(const json& j, const char* key, int& out, int lo, int hi, std::string& error, const std::string& where) {
    if (!j.contains(key)) return true;
    const json& v = j[key];
    if (!v.is_number_integer()) {
        error = where + ": field '" + key + "' is not an integer";
        return false;
    }
    long long value = v.get<long long>();
    if (value < lo || value > hi) {
        error = where + ": field '" + key + "' is out of range (" + std::to_string(value) + ")";
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

bool ReadCell(const json& c, BoardCell& cell, std::string& error, const std::string& where) {
    if (!c.is_object()) {
        error = where + ": a cell is not an object";
        return false;
    }
    int color = 0;
    if (!ReadInt(c, "x", cell.Column, 0, 15, error, where) || !ReadInt(c, "y", cell.Row, 0, 15, error, where) ||
        !ReadInt(c, "color", color, 0, 18, error, where) || !ReadInt(c, "group", cell.Group, 0, 63, error, where))
        return false;
    cell.Color = static_cast<ItemTypesEnum>(color);
    if (c.contains("open")) {
        if (!c["open"].is_boolean()) {
            error = where + ": field 'open' is not a boolean";
            return false;
        }
        cell.OpenAtStart = c["open"].get<bool>();
    }
    return true;
}
} // namespace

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
    data->_customerLaneDatas = std::vector<Data::CustomerLaneData>(static_cast<std::size_t>(std::max(1, level.Lanes)));
    int columns = 1;
    for (const BoardCell& cell : level.Cells) {
        columns = std::max(columns, cell.Column + 1);
        Data::CellData c;
        c.Position = {cell.Column, 6 - cell.Row};
        c.Category = Data::CellCategory::Box;
        c.BoxGroupIndex = cell.Group;
        c.PreAssignedColorType = static_cast<int>(cell.Color);
        if (cell.OpenAtStart) c.Modifiers = c.Modifiers | Data::CellModifiers::OpenAtStart;
        if (cell.PrePlacedBalls) c.Modifiers = c.Modifiers | Data::CellModifiers::PrePlacedBalls;
        data->Cells().push_back(std::move(c));
    }
    data->_gridColumns = std::min(columns, Data::LevelDataSO::MaxGridColumns);
    return data;
}

BoardLevelParse ParseBoardLevel(const std::string& jsonText, const std::string& sourceName) {
    BoardLevelParse result;
    json doc = json::parse(jsonText, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        result.error = sourceName + ": not a JSON object";
        return result;
    }
    try {
        BoardLevel level;
        if (doc.contains("name") && doc["name"].is_string()) level.Name = doc["name"].get<std::string>();
        const std::string where = sourceName + " (" + level.Name + ")";
        if (!ReadInt(doc, "seed", level.Seed, 0, INT32_MAX, result.error, where) ||
            !ReadInt(doc, "colors", level.Colors, 1, 18, result.error, where) ||
            !ReadInt(doc, "lanes", level.Lanes, 1, 6, result.error, where) ||
            !ReadInt(doc, "lockedSpots", level.LockedSpots, 0, 29, result.error, where))
            return result;
        if (!doc.contains("cells") || !doc["cells"].is_array() || doc["cells"].empty()) {
            result.error = where + ": field 'cells' is missing or empty";
            return result;
        }
        std::set<std::pair<int, int>> seen;
        for (const json& c : doc["cells"]) {
            BoardCell cell;
            if (!ReadCell(c, cell, result.error, where)) return result;
            if (!seen.insert({cell.Column, cell.Row}).second) {
                result.error =
                    where + ": two boxes on cell " + std::to_string(cell.Column) + "," + std::to_string(cell.Row);
                return result;
            }
            level.Cells.push_back(cell);
        }
        result.level = std::move(level);
    } catch (const json::exception& e) {
        result.error = sourceName + ": " + e.what();
    }
    return result;
}

} // namespace content::gameplay

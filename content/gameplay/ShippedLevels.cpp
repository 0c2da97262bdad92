#include "content/gameplay/ShippedLevels.h"

#include "levels/data/LevelEnums.h"
#include "levels/data/LevelFunnelSO.h"
#include "levels/io/LevelRegistry.h"

#include <algorithm>
#include <map>

namespace content::gameplay {

namespace Data = Tessaloop::LevelEditor::Data;

BoardLevelParse FromLevelData(const Data::LevelDataSO& level) {
    BoardLevelParse result;
    BoardLevel board;
    board.Name = level.name;
    board.Seed = level.ActiveSeed().value_or(100);
    board.Colors = std::clamp(level.Colors(), 1, 18);
    board.Lanes = std::clamp(static_cast<int>(level.CustomerLaneDatas().size()), 1, 6);
    board.LockedSpots = std::clamp(level._lockedSpots, 0, 29);
    int maxRow = 0;
    for (const auto& cell : level.Cells())
        maxRow = std::max(maxRow, cell.Position.y);
    bool anyOpen = false;
    for (const auto& cell : level.Cells()) {
        if (cell.Category == Data::CellCategory::Empty) continue;
        const bool plain =
            cell.Modifiers == Data::CellModifiers::None || cell.Modifiers == Data::CellModifiers::OpenAtStart;
        if (cell.Category != Data::CellCategory::Box || !plain) {
            result.error = "level " + level.name + ": cell " + std::to_string(cell.Position.x) + "," +
                           std::to_string(cell.Position.y) + " holds a mechanic the board does not play yet";
            return result;
        }
        if (cell.PreAssignedColorType < 0 || cell.PreAssignedColorType > 18) {
            result.error = "level " + level.name + ": cell " + std::to_string(cell.Position.x) + "," +
                           std::to_string(cell.Position.y) + " has colour " + std::to_string(cell.PreAssignedColorType);
            return result;
        }
        BoardCell c;
        c.Column = cell.Position.x;
        // Level rows count downwards from the top; the board's count upwards from the dock.
        c.Row = maxRow - cell.Position.y;
        c.Color = static_cast<ItemTypesEnum>(cell.PreAssignedColorType);
        c.Group = std::clamp(cell.BoxGroupIndex, 0, 63);
        c.OpenAtStart = Data::HasFlag(cell.Modifiers, Data::CellModifiers::OpenAtStart);
        anyOpen = anyOpen || c.OpenAtStart;
        board.Cells.push_back(c);
    }
    if (board.Cells.empty()) {
        result.error = "level " + level.name + ": no box";
        return result;
    }
    if (!anyOpen) {
        std::map<int, BoardCell*> lowest;
        for (auto& c : board.Cells)
            if (!lowest.count(c.Column) || c.Row < lowest[c.Column]->Row) lowest[c.Column] = &c;
        for (auto& [column, cell] : lowest)
            cell->OpenAtStart = true;
    }
    result.level = std::move(board);
    return result;
}

ShippedTrack LoadShippedMainTrack() {
    ShippedTrack track;
    auto registry = levels::io::LevelRegistry::LoadFromAssets();
    if (!registry) {
        track.Errors.push_back("no level registry");
        return track;
    }
    track.Errors = registry->Errors;
    if (registry->LevelFunnels.empty() || !registry->LevelFunnels.front()) {
        track.Errors.push_back("no level track");
        return track;
    }
    for (const auto& bucket : registry->LevelFunnels.front()->MainLevels())
        for (const auto& level : bucket.Levels()) {
            if (!level) continue;
            BoardLevelParse board = FromLevelData(*level);
            if (board.level)
                track.Levels.push_back(std::move(*board.level));
            else
                track.Errors.push_back(board.error);
        }
    return track;
}

} // namespace content::gameplay

#include "content/gameplay/ShippedLevels.h"

#include "levels/data/LevelEnums.h"
#include "levels/data/LevelFunnelSO.h"
#include "levels/io/LevelRegistry.h"

namespace content::gameplay {

namespace Data = Tessaloop::LevelEditor::Data;

BoardLevelParse FromLevelData(std::shared_ptr<const Data::LevelDataSO> level) {
    BoardLevelParse result;
    if (!level) {
        result.error = "no level";
        return result;
    }
    bool anyBox = false;
    for (const auto& cell : level->Cells()) {
        if (cell.Category == Data::CellCategory::Empty) continue;
        const bool plain =
            cell.Modifiers == Data::CellModifiers::None || cell.Modifiers == Data::CellModifiers::OpenAtStart;
        if (cell.Category != Data::CellCategory::Box || !plain) {
            result.error = "level " + level->name + ": cell " + std::to_string(cell.Position.x) + "," +
                           std::to_string(cell.Position.y) + " holds a mechanic the board does not play yet";
            return result;
        }
        anyBox = true;
    }
    if (!anyBox) {
        result.error = "level " + level->name + ": no box";
        return result;
    }
    BoardLevel board;
    board.Name = level->name;
    board.Seed = level->ActiveSeed().value_or(100);
    board.Colors = level->Colors();
    board.Lanes = static_cast<int>(level->CustomerLaneDatas().size());
    board.LockedSpots = level->LockedSpots();
    board.Data = std::move(level);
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
            BoardLevelParse board = FromLevelData(level);
            if (board.level)
                track.Levels.push_back(std::move(*board.level));
            else
                track.Errors.push_back(board.error);
        }
    return track;
}

} // namespace content::gameplay

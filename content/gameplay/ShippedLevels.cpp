/*
 * Turns the installed level track into boards for the gameplay scene, and reads and writes
 * recorded taps as one text file per level. Track loading converts each level on its own and
 * collects error texts, so one unplayable level does not stop the rest. Tap loading is stricter:
 * one bad line rejects the whole recording.
 */
#include "content/gameplay/ShippedLevels.h"

#include "levels/data/LevelEnums.h"
#include "levels/data/LevelFunnelSO.h"
#include "levels/io/LevelRegistry.h"
#include "levels/validation/LevelValidator.h"
#include "platform/assets/Assets.h"

#include <fstream>
#include <sstream>

namespace content::gameplay {

namespace Data = Tessaloop::LevelEditor::Data;

namespace {
std::string TapsPath(const std::string& levelName) {
    return std::string(levels::io::LevelRegistry::Folder) + "/" + levelName + ".taps";
}
} // namespace

std::optional<RecordedTaps> LoadRecordedTaps(const std::string& levelName) {
    const std::string path = TapsPath(levelName);
    if (!platform::Assets::IsValidPath(path) || !platform::Assets::Exists(path)) return std::nullopt;
    std::optional<std::string> text = platform::Assets::ReadText(path);
    if (!text) return std::nullopt;
    // "events N", then one "frame column row" line per tap in frame order; '#' starts a comment line.
    RecordedTaps recorded;
    bool events = false;
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string word;
        if (!events) {
            // The first line that is neither blank nor a comment must be the header, with a count
            // above 0; taps before it fail here.
            if (!(fields >> word >> recorded.Events) || word != "events" || recorded.Events <= 0) return std::nullopt;
            events = true;
            continue;
        }
        BotTap tap;
        // Columns and rows run from 0 to 63, and frames may repeat but not go back: 10, 10, 25
        // loads, while 10, 9 returns nullopt.
        if (!(fields >> tap.Frame >> tap.Column >> tap.Row) || tap.Frame < 0 || tap.Column < 0 || tap.Row < 0 ||
            tap.Column > 63 || tap.Row > 63 || (!recorded.Taps.empty() && tap.Frame < recorded.Taps.back().Frame))
            return std::nullopt;
        recorded.Taps.push_back(tap);
    }
    if (!events || recorded.Taps.empty()) return std::nullopt;
    return recorded;
}

bool SaveRecordedTaps(const std::string& levelName, const RecordedTaps& taps, std::string& error) {
    const std::string path = platform::Assets::Root() + "/" + TapsPath(levelName);
    // The check takes the path relative to the asset root, the same form LoadRecordedTaps checks,
    // not the full path that is opened.
    if (!platform::Assets::IsValidPath(TapsPath(levelName))) {
        error = "no valid path for level '" + levelName + "'";
        return false;
    }
    std::ofstream out(path, std::ios::trunc);
    out << "# " << levelName << ": winning taps (frame column row), written by tessaloop_bot --record\n";
    out << "events " << taps.Events << "\n";
    for (const BotTap& tap : taps.Taps)
        out << tap.Frame << " " << tap.Column << " " << tap.Row << "\n";
    out.close();
    // Testing after close lets one check cover a failed open, a failed write and a failed final
    // flush.
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

// Yields a board only if each non-empty cell is one the board plays and at least one is a box;
// otherwise only the error is set.
BoardLevelParse FromLevelData(std::shared_ptr<const Data::LevelDataSO> level) {
    BoardLevelParse result;
    if (!level) {
        result.error = "no level";
        return result;
    }
    bool anyBox = false;
    for (const auto& cell : level->Cells()) {
        if (cell.Category == Data::CellCategory::Empty) continue;
        if (!levels::LevelValidationOptions::IsPlayedCell(cell)) {
            result.error = "level " + level->name + ": cell " + std::to_string(cell.Position.x) + "," +
                           std::to_string(cell.Position.y) + " holds a mechanic the board does not play yet";
            return result;
        }
        anyBox = anyBox || cell.Category == Data::CellCategory::Box;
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
    // The move comes last because it empties level, which the lines above still read. With Data
    // set, GameplayScene::Build uses it directly instead of calling ToLevelData.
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
    // This assignment replaces the list, so it has to come before errors are appended below.
    track.Errors = registry->Errors;
    if (registry->LevelFunnels.empty() || !registry->LevelFunnels.front()) {
        track.Errors.push_back("no level track");
        return track;
    }
    for (const auto& bucket : registry->LevelFunnels.front()->MainLevels())
        for (const auto& level : bucket.Levels()) {
            if (!level) continue;
            BoardLevelParse board = FromLevelData(level);
            // A rejected level leaves no gap: if the second of three fails, the third lands at
            // index 1 of Levels.
            if (board.level)
                track.Levels.push_back(std::move(*board.level));
            else
                track.Errors.push_back(board.error);
        }
    return track;
}

} // namespace content::gameplay

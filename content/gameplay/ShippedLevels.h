// The shipped main track for tools and tests that play every level: each level file of the track, checked to hold
// only what the board plays. Cells the board cannot play yet are reported as errors naming the level.
#pragma once

#include "content/gameplay/BoardBot.h"
#include "content/gameplay/BoardLevel.h"
#include "levels/data/LevelDataSO.h"

#include <optional>
#include <string>
#include <vector>

namespace content::gameplay {

struct ShippedTrack {
    std::vector<BoardLevel> Levels;
    std::vector<std::string> Errors;
};

// A shipped level's winning taps, kept next to its level file (levels/<name>.taps) and written by
// `tessaloop_bot --record`: the taps and the number of event-log lines the replayed win gives.
struct RecordedTaps {
    std::vector<BotTap> Taps;
    int Events = 0;
};
// The level's recorded taps; none when there is no file or it does not read (a damaged file is not a recording).
std::optional<RecordedTaps> LoadRecordedTaps(const std::string& levelName);
// Writes the level's taps file under the assets root; false with `error` when it cannot be written.
bool SaveRecordedTaps(const std::string& levelName, const RecordedTaps& taps, std::string& error);

// One level, built as it stands; a level holding a mechanic the board does not play yet is an error naming it.
BoardLevelParse FromLevelData(std::shared_ptr<const Tessaloop::LevelEditor::Data::LevelDataSO> level);
// The main levels (not the looping ones) of the first track of the shipped level installer, in order.
ShippedTrack LoadShippedMainTrack();

} // namespace content::gameplay

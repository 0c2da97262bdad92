#include "liveevents/LiveOpsEventTable.h"

namespace liveevents {

// Each event adds its row here, in this order: the leaderboard race, the streak quest, the streak journey. A row
// names the event, its manager and remote asset, and the calendar of its configuration, for example
//   LiveOpsEventRow::Of<LeaderboardRaceManager, LeaderboardRaceTTConfigSO>(
//       "leaderboard_race", [](const auto& config, const auto& name) { return DailyCalendarAt(config.StartTime, name);
//       }),
// which also puts the event's remote asset into the session's remote configuration.
std::vector<LiveOpsEventRow> LiveOpsEventTable() {
    return {};
}

} // namespace liveevents

#include "liveevents/LiveOpsEventTable.h"

#include "liveevents/leaderboardrace/LeaderboardRaceManager.h"
#include "liveevents/leaderboardrace/ui/UILeaderboardRaceWindows.h"
#include "liveevents/streakjourney/StreakJourneyManager.h"
#include "liveevents/streakquest/StreakQuestManager.h"

namespace liveevents {

// Each event adds its row here, in this order: the leaderboard race, the streak quest, the streak journey. A row
// names the event, its manager and remote asset, and the calendar of its configuration, for example
//   LiveOpsEventRow::Of<LeaderboardRaceManager, LeaderboardRaceTTConfigSO>(
//       "leaderboard_race", [](const auto& config, const auto& name) { return DailyCalendarAt(config.StartTime, name);
//       }),
// which also puts the event's remote asset into the session's remote configuration.
std::vector<LiveOpsEventRow> LiveOpsEventTable() {
    return {
        LiveOpsEventRow::Of<LeaderboardRaceManager, LeaderboardRaceTTConfigSO>(
            LeaderboardRaceManager::EVENT_ID,
            [](const LeaderboardRaceConfig& config, const std::string& name) {
                return DailyCalendarAt(config.StartTime, name);
            },
            [](LiveOpsConstructorArgs args, const LiveOpsRowContext&) {
                auto race = std::make_shared<LeaderboardRaceManager>(std::move(args),
                                                                     std::make_shared<LeaderboardRaceSessionProfile>());
                // The race's windows open from its main-menu tasks and its widget.
                LeaderboardRaceWindows::Install(*race);
                return race;
            }),
        // Daily at its start hour, or on its weekly slots (not initialised while none of them is valid).
        LiveOpsEventRow::Of<StreakQuestManager, StreakQuestTTConfigSO>(StreakQuestManager::EVENT_ID,
                                                                       StreakQuestCalendarOf),
        // The journey is not initialised while none of its weekly slots is valid.
        LiveOpsEventRow::Of<StreakJourneyManager, StreakJourneyTTConfigSO>(
            StreakJourneyManager::EVENT_ID, [](const StreakJourneyConfig& config,
                                               const std::string&) { return WeeklyCalendarOf(config.WeeklyEntries); }),
    };
}

} // namespace liveevents

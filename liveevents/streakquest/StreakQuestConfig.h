// The streak quest's configuration: its daily or weekly windows, whether a won run may be followed by another in
// the same window, the run (milestones to win in a row, the field of players, the coin pot, its time limit and
// the cooldowns after it), the join reminder and the per-milestone bounds of the players left; and its remote item
// and assets ("streak_quest").
#pragma once

#include "liveevents/core/Calendars.h"
#include "liveevents/core/LiveOpsTTConfig.h"

#include <cstdint>
#include <vector>

namespace liveevents {

struct StreakQuestConfig {
    bool IsWeekly = false;
    std::vector<WeeklySlotEntry> WeeklyEntries;
    std::int32_t StartTime = 10;
    bool LetPlayMultipleTimesInOneWindow = true;
    std::int32_t TotalMilestones = 7;
    std::int32_t TotalParticipants = 100;
    std::int32_t RewardAmount = 5000;
    std::int32_t EventDurationMinutes = 1440;
    std::int32_t FailCooldownMinutes = 30;
    std::int32_t WinCooldownMinutes = 0;
    bool ShowReminder = true;
    std::int32_t LevelFrequencyReminder = 3;
    // Per milestone (entry 0: the first), the fewest and the most players that may remain after it.
    std::vector<std::int32_t> MinWin{70, 40, 35, 30, 25, 20, 15};
    std::vector<std::int32_t> MaxWin{95, 70, 60, 55, 50, 45, 30};

    template <class V> void Fields(V& v) {
        v("IsWeekly", IsWeekly);
        v("WeeklyEntries", WeeklyEntries);
        v("StartTime", StartTime);
        v("LetPlayMultipleTimesInOneWindow", LetPlayMultipleTimesInOneWindow);
        v("TotalMilestones", TotalMilestones);
        v("TotalParticipants", TotalParticipants);
        v("RewardAmount", RewardAmount);
        v("EventDurationMinutes", EventDurationMinutes);
        v("FailCooldownMinutes", FailCooldownMinutes);
        v("WinCooldownMinutes", WinCooldownMinutes);
        v("ShowReminder", ShowReminder);
        v("LevelFrequencyReminder", LevelFrequencyReminder);
        v("MinWin", MinWin);
        v("MaxWin", MaxWin);
    }
};

struct StreakQuestTTConfig : LiveOpsTTConfig {};

class StreakQuestTTConfigSO : public LiveOpsTTConfigSO<StreakQuestTTConfigSO, StreakQuestTTConfig, StreakQuestConfig> {
public:
    std::string LiveOpsEventId() const override { return "streak_quest"; }
};

// The calendar of a configuration: weekly slots when `IsWeekly` (none while no slot is valid), else one window a
// day opening at `StartTime`:00 UTC.
std::shared_ptr<const ICalendar> StreakQuestCalendarOf(const StreakQuestConfig& config, const std::string& name);

} // namespace liveevents

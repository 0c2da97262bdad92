/*
 * Picks the calendar kind for a configuration; the weekly branch ignores `StartTime` and `name`,
 * the daily one the slots.
 */
#include "liveevents/streakquest/StreakQuestConfig.h"

#include "liveevents/core/LiveOpsEventRow.h"

namespace liveevents {

std::shared_ptr<const ICalendar> StreakQuestCalendarOf(const StreakQuestConfig& config, const std::string& name) {
    if (config.IsWeekly) return WeeklyCalendarOf(config.WeeklyEntries);
    return DailyCalendarAt(config.StartTime, name);
}

} // namespace liveevents

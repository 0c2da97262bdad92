/*
 * Clears the run's counters and claim flag, tracks the run's best streak and pulls out-of-range
 * numbers back, noting each repair in the caller's list.
 */
#include "liveevents/streakquest/StreakQuestState.h"

#include <algorithm>

namespace liveevents {

void StreakQuestState::Reset() {
    LiveOpsState::Reset();
    HasClaimedReward = false;
    CurrentStreak = 0;
    ProcessedStreak = 0;
    MaxStreak = 0;
    RemainingPlayers = 0;
}

void StreakQuestState::SetCurrentStreak(int value) {
    CurrentStreak = value;
    // After a streak of 4 and then one of 0, MaxStreak stays 4 until Reset.
    MaxStreak = std::max(MaxStreak, value);
}

void StreakQuestState::ClampToRange(std::vector<std::string>& clamped) {
    LiveOpsState::ClampToRange(clamped);
    for (auto* field : {&CurrentStreak, &ProcessedStreak, &MaxStreak, &RemainingPlayers, &LastRunStreak})
        if (*field < 0) {
            clamped.push_back("a negative count read as 0");
            *field = 0;
        }
    // A value of exactly MaxTicks is kept; 0 already stands for no date.
    for (auto* ticks : {&CurrentRunStartTicks, &ParticipatedRunWindowTicks, &CurrentRunTerminatedTicks})
        if (*ticks < 0 || *ticks > platform::DateTime::MaxTicks) {
            clamped.push_back("a date outside the calendar read as none");
            *ticks = 0;
        }
}

} // namespace liveevents

// The streak quest's saved record ("StreakQuestState"): the run's streak, the milestones already simulated and
// shown, the best streak of the run and the streak the last run reached, the players left, the join, claim and
// lost-window flags, and the dates of the run's start, of its window and of its end (the cooldown counts from it).
#pragma once

#include "liveevents/core/LiveOpsState.h"

#include <cstdint>
#include <optional>
#include <string>

namespace liveevents {

class StreakQuestState : public LiveOpsStateOf<StreakQuestState> {
public:
    static constexpr const char* LocalFileName = "StreakQuestState";

    std::int32_t CurrentStreak = 0;
    std::int32_t ProcessedStreak = 0;
    std::int32_t MaxStreak = 0;
    std::int32_t RemainingPlayers = 0;
    bool JoinedAtLeastOnce = false;
    bool HasClaimedReward = false;
    bool HasWonLastRun = false;
    bool NeedsToSeeLostWindow = false;
    std::int64_t CurrentRunStartTicks = 0;       // 0: none
    std::int64_t ParticipatedRunWindowTicks = 0; // 0: none
    std::int64_t CurrentRunTerminatedTicks = 0;  // 0: none
    // The streak of the last run when it ended, kept through the reset for the lost window.
    std::int32_t LastRunStreak = 0;

    std::optional<platform::DateTime> CurrentRunStartDate() const { return DateFromTicks(CurrentRunStartTicks); }
    void SetCurrentRunStartDate(std::optional<platform::DateTime> v) { CurrentRunStartTicks = TicksOf(v); }
    std::optional<platform::DateTime> ParticipatedRunWindowDate() const {
        return DateFromTicks(ParticipatedRunWindowTicks);
    }
    void SetParticipatedRunWindowDate(std::optional<platform::DateTime> v) { ParticipatedRunWindowTicks = TicksOf(v); }
    std::optional<platform::DateTime> CurrentRunTerminatedDate() const {
        return DateFromTicks(CurrentRunTerminatedTicks);
    }
    void SetCurrentRunTerminatedDate(std::optional<platform::DateTime> v) { CurrentRunTerminatedTicks = TicksOf(v); }

    // Clears the run (streaks, players left, the claim); keeps the join and last-run flags and the dates.
    void Reset() override;
    void SetCurrentStreak(int value);
    std::string GetLocalFileName() const override { return LocalFileName; }
    // Counts below 0 read as 0 and dates outside the calendar as none.
    void ClampToRange(std::vector<std::string>& clamped) override;

    template <class V> void Fields(V& v) {
        BaseFields(v);
        v("CurrentStreak", CurrentStreak);
        v("ProcessedStreak", ProcessedStreak);
        v("MaxStreak", MaxStreak);
        v("RemainingPlayers", RemainingPlayers);
        v("JoinedAtLeastOnce", JoinedAtLeastOnce);
        v("HasClaimedReward", HasClaimedReward);
        v("HasWonLastRun", HasWonLastRun);
        v("NeedsToSeeLostWindow", NeedsToSeeLostWindow);
        v("CurrentRunStartTicks", CurrentRunStartTicks);
        v("ParticipatedRunWindowTicks", ParticipatedRunWindowTicks);
        v("CurrentRunTerminatedTicks", CurrentRunTerminatedTicks);
        v("LastRunStreak", LastRunStreak);
    }
};

} // namespace liveevents

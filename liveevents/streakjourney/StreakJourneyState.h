// The streak journey's saved record ("StreakJourneyState"): the stage being played, the wins in a row counted in
// it and how many of them the stage window has shown, the run's streaks, the join and tutorial flags, the pop-ups
// owed, the join and window dates, and the cards of a pending mini-game already turned (keyed by card index).
#pragma once

#include "liveevents/core/LiveOpsState.h"
#include "liveevents/streakjourney/StreakJourneyConfig.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace liveevents {

class StreakJourneyState : public LiveOpsStateOf<StreakJourneyState> {
public:
    static constexpr const char* LocalFileName = "StreakJourneyState";

    std::int32_t CurrentStage = 0;
    std::int32_t CurrentMilestoneInStage = 0;
    std::int32_t ProcessedMilestoneInStage = 0;
    std::int32_t MaxMilestoneInStage = 0;
    std::int32_t CurrentStreak = 0;
    std::int32_t MaxStreak = 0;
    bool JoinedAtLeastOnce = false;
    bool HasCompletedLastRun = false;
    bool HasDoneStageTutorial = false;
    bool HasDoneMinigameTutorial = false;
    bool NeedsToSeeLostWindow = false;
    bool NeedsToSeePromptWindow = false;
    std::int64_t CurrentRunJoinedTicks = 0;      // 0: none
    std::int64_t ParticipatedRunWindowTicks = 0; // 0: none
    std::map<std::int32_t, CardSymbol> CachedRevealedCards;

    std::optional<platform::DateTime> CurrentRunJoinedDate() const { return FromTicks(CurrentRunJoinedTicks); }
    void SetCurrentRunJoinedDate(std::optional<platform::DateTime> value) { CurrentRunJoinedTicks = ToTicks(value); }
    std::optional<platform::DateTime> ParticipatedRunWindowDate() const {
        return FromTicks(ParticipatedRunWindowTicks);
    }
    void SetParticipatedRunWindowDate(std::optional<platform::DateTime> value) {
        ParticipatedRunWindowTicks = ToTicks(value);
    }

    void Reset() override;
    void AdvanceMilestone();
    void ResetToStageStart();
    void AdvanceStage();
    void ResetMinigame() { CachedRevealedCards.clear(); }
    void SetCurrentStreak(int value);
    std::string GetLocalFileName() const override { return LocalFileName; }
    // Counts below 0, card indices below 0 and symbols outside the three read as none.
    void ClampToRange(std::vector<std::string>& clamped) override;

    template <class V> void Fields(V& v) {
        BaseFields(v);
        v("CurrentStage", CurrentStage);
        v("CurrentMilestoneInStage", CurrentMilestoneInStage);
        v("ProcessedMilestoneInStage", ProcessedMilestoneInStage);
        v("MaxMilestoneInStage", MaxMilestoneInStage);
        v("CurrentStreak", CurrentStreak);
        v("MaxStreak", MaxStreak);
        v("JoinedAtLeastOnce", JoinedAtLeastOnce);
        v("HasCompletedLastRun", HasCompletedLastRun);
        v("HasDoneStageTutorial", HasDoneStageTutorial);
        v("HasDoneMinigameTutorial", HasDoneMinigameTutorial);
        v("NeedsToSeeLostWindow", NeedsToSeeLostWindow);
        v("NeedsToSeePromptWindow", NeedsToSeePromptWindow);
        v("CurrentRunJoinedTicks", CurrentRunJoinedTicks);
        v("ParticipatedRunWindowTicks", ParticipatedRunWindowTicks);
        v("CachedRevealedCards", CachedRevealedCards);
    }

private:
    static std::optional<platform::DateTime> FromTicks(std::int64_t ticks);
    static std::int64_t ToTicks(std::optional<platform::DateTime> value) { return value ? value->Ticks() : 0; }
};

} // namespace liveevents

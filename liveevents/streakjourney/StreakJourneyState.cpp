/*
 * Moves the saved counters of a journey between wins, losses and stages, and repairs a loaded
 * record. A win raises the stage's count and the streak together, while the processed count
 * follows separately as the stage window shows the wins. The maxima only rise until the whole
 * record is reset.
 */
#include "liveevents/streakjourney/StreakJourneyState.h"

#include <algorithm>

namespace liveevents {

std::optional<platform::DateTime> StreakJourneyState::FromTicks(std::int64_t ticks) {
    // Zero stands for no date, matching what ToTicks writes for an empty value.
    if (ticks <= 0 || ticks > platform::DateTime::MaxTicks) return std::nullopt;
    return platform::DateTime(ticks, platform::DateTimeKind::Utc);
}

void StreakJourneyState::Reset() {
    LiveOpsState::Reset();
    CurrentStage = 0;
    CurrentMilestoneInStage = 0;
    ProcessedMilestoneInStage = 0;
    MaxMilestoneInStage = 0;
    CurrentStreak = 0;
    MaxStreak = 0;
    CachedRevealedCards.clear();
}

void StreakJourneyState::AdvanceMilestone() {
    CurrentMilestoneInStage += 1;
    CurrentStreak += 1;
    MaxStreak = std::max(MaxStreak, CurrentStreak);
    MaxMilestoneInStage = std::max(MaxMilestoneInStage, CurrentMilestoneInStage);
}

void StreakJourneyState::ResetToStageStart() {
    CurrentMilestoneInStage = 0;
    ProcessedMilestoneInStage = 0;
    CurrentStreak = 0;
}

// The streak is left alone, so it runs across stages: a streak of 5 at a stage's end becomes 6
// with the next win. The turned cards go, because they belong to the finished stage's game.
void StreakJourneyState::AdvanceStage() {
    CurrentMilestoneInStage = 0;
    ProcessedMilestoneInStage = 0;
    NeedsToSeePromptWindow = true;
    CurrentStage += 1;
    CachedRevealedCards.clear();
}

void StreakJourneyState::SetCurrentStreak(int value) {
    CurrentStreak = value;
    MaxStreak = std::max(MaxStreak, value);
}

void StreakJourneyState::ClampToRange(std::vector<std::string>& clamped) {
    LiveOpsState::ClampToRange(clamped);
    for (auto* field : {&CurrentStage, &CurrentMilestoneInStage, &ProcessedMilestoneInStage, &MaxMilestoneInStage,
                        &CurrentStreak, &MaxStreak})
        if (*field < 0) {
            clamped.push_back("a negative count read as 0");
            *field = 0;
        }
    for (auto* ticks : {&CurrentRunJoinedTicks, &ParticipatedRunWindowTicks})
        if (*ticks < 0 || *ticks > platform::DateTime::MaxTicks) {
            clamped.push_back("a date outside the calendar read as none");
            *ticks = 0;
        }
    // The symbol is compared as a number because a loaded value may match none of the three
    // enumerators; 0 to 2 are kept.
    const auto dropped = std::erase_if(CachedRevealedCards, [](const auto& card) {
        const auto symbol = static_cast<std::int32_t>(card.second);
        return card.first < 0 || symbol < 0 || symbol > 2;
    });
    if (dropped > 0) clamped.push_back("revealed cards outside the deck dropped");
}

} // namespace liveevents

// The streak journey's configuration: the weekly slots it can be joined in, how long a run lasts, the join
// reminder, the card deck of its mini-game and the ordered stages (wins in a row needed, draw weights and the three
// reward lists); and its remote item and asset ("streak_journey").
#pragma once

#include "liveevents/core/Calendars.h"
#include "liveevents/core/LiveOpsTTConfig.h"
#include "persistence/rewards/RewardTypes.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace liveevents {

// The symbols of the mini-game's cards, best first; stored as their integers.
enum class CardSymbol : std::int32_t { Best = 0, Medium = 1, Worst = 2 };
constexpr CardSymbol kCardSymbols[] = {CardSymbol::Best, CardSymbol::Medium, CardSymbol::Worst};
const char* ToString(CardSymbol symbol);

struct StreakJourneyStageConfig {
    std::int32_t MilestonesCount = 3;
    float BestSymbolProbability = 0.1f;
    float MediumSymbolProbability = 0.3f;
    float WorstSymbolProbability = 0.6f;
    std::vector<persistence::RewardMinimal> BestRewards;
    std::vector<persistence::RewardMinimal> MediumRewards;
    std::vector<persistence::RewardMinimal> WorstRewards;

    bool HasCompleted(int milestoneIndex) const { return milestoneIndex >= MilestonesCount; }
    // A value outside the three symbols gives an empty list.
    std::vector<persistence::RewardMinimal> GetRewards(CardSymbol symbol) const;
    float Probability(CardSymbol symbol) const;

    template <class V> void Fields(V& v) {
        v("MilestonesCount", MilestonesCount);
        v("BestSymbolProbability", BestSymbolProbability);
        v("MediumSymbolProbability", MediumSymbolProbability);
        v("WorstSymbolProbability", WorstSymbolProbability);
        v("BestRewards", BestRewards);
        v("MediumRewards", MediumRewards);
        v("WorstRewards", WorstRewards);
    }
};

struct StreakJourneyConfig {
    std::vector<WeeklySlotEntry> WeeklyEntries;
    std::int32_t EventDurationMinutes = 1440;
    bool ShowReminder = true;
    std::int32_t LevelFrequencyReminder = 3;
    std::int32_t BestSymbolCount = 3;
    std::int32_t MediumSymbolCount = 5;
    std::int32_t WorstSymbolCount = 4;
    std::vector<StreakJourneyStageConfig> Stages;

    int TotalStages() const { return static_cast<int>(Stages.size()); }
    // None for a negative index or one not below the count.
    const StreakJourneyStageConfig* GetStage(int index) const;
    bool HasStageCompleted(int stageIndex, int milestoneIndex) const;
    std::int32_t SymbolCount(CardSymbol symbol) const;

    template <class V> void Fields(V& v) {
        v("WeeklyEntries", WeeklyEntries);
        v("EventDurationMinutes", EventDurationMinutes);
        v("ShowReminder", ShowReminder);
        v("LevelFrequencyReminder", LevelFrequencyReminder);
        v("BestSymbolCount", BestSymbolCount);
        v("MediumSymbolCount", MediumSymbolCount);
        v("WorstSymbolCount", WorstSymbolCount);
        v("Stages", Stages);
    }
};

struct StreakJourneyTTConfig : LiveOpsTTConfig {};

class StreakJourneyTTConfigSO
    : public LiveOpsTTConfigSO<StreakJourneyTTConfigSO, StreakJourneyTTConfig, StreakJourneyConfig> {
public:
    std::string LiveOpsEventId() const override { return "streak_journey"; }
};

} // namespace liveevents

/*
 * Turns a card symbol or a stage index into the matching configured value. The symbol lookups
 * share one pattern: a switch over the three symbols with a neutral result after it, and the stage
 * lookups go through one bounds check.
 */
#include "liveevents/streakjourney/StreakJourneyConfig.h"

namespace liveevents {

const char* ToString(CardSymbol symbol) {
    switch (symbol) {
    case CardSymbol::Best:
        return "Best";
    case CardSymbol::Medium:
        return "Medium";
    case CardSymbol::Worst:
        return "Worst";
    }
    // Reached when a stored integer outside 0 to 2 was cast to the enum; the switch has no default
    // case.
    return "Unknown";
}

std::vector<persistence::RewardMinimal> StreakJourneyStageConfig::GetRewards(CardSymbol symbol) const {
    switch (symbol) {
    case CardSymbol::Best:
        return BestRewards;
    case CardSymbol::Medium:
        return MediumRewards;
    case CardSymbol::Worst:
        return WorstRewards;
    }
    return {};
}

float StreakJourneyStageConfig::Probability(CardSymbol symbol) const {
    switch (symbol) {
    case CardSymbol::Best:
        return BestSymbolProbability;
    case CardSymbol::Medium:
        return MediumSymbolProbability;
    case CardSymbol::Worst:
        return WorstSymbolProbability;
    }
    return 0.0f;
}

const StreakJourneyStageConfig* StreakJourneyConfig::GetStage(int index) const {
    if (index < 0 || index >= TotalStages()) return nullptr;
    return &Stages[static_cast<std::size_t>(index)];
}

// An index outside the stages counts as not completed. With 3 milestones, milestone 2 gives false
// and 3 gives true.
bool StreakJourneyConfig::HasStageCompleted(int stageIndex, int milestoneIndex) const {
    const StreakJourneyStageConfig* stage = GetStage(stageIndex);
    return stage && stage->HasCompleted(milestoneIndex);
}

std::int32_t StreakJourneyConfig::SymbolCount(CardSymbol symbol) const {
    switch (symbol) {
    case CardSymbol::Best:
        return BestSymbolCount;
    case CardSymbol::Medium:
        return MediumSymbolCount;
    case CardSymbol::Worst:
        return WorstSymbolCount;
    }
    return 0;
}

} // namespace liveevents

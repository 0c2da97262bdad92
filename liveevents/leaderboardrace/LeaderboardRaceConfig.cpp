/*
 * Answers lookups on the race's configuration and keeps the saved run consistent. The lookups scan
 * their lists in order and return pointers into the configuration, valid only while it lives and
 * its lists are unchanged. The state's setters carry the run's maxima along, Reset clears a run,
 * and ClampToRange repairs loaded values.
 */
#include "liveevents/leaderboardrace/LeaderboardRaceConfig.h"

#include <algorithm>

namespace liveevents {

const char* ToString(LeaderboardRaceRewardType type) {
    return type == LeaderboardRaceRewardType::tournament ? "tournament" : "progression";
}

const LeaderboardRaceBotSetup* LeaderboardRaceConfig::SetupOf(LeaderboardRaceBotType type) const {
    for (const auto& setup : BotSetups)
        if (setup.Type == type) return &setup;
    return nullptr;
}

const LeaderboardRaceTournamentReward* LeaderboardRaceConfig::TournamentRewardAt(int position) const {
    for (const auto& reward : TournamentRewards)
        if (reward.IsPositionInRange(position)) return &reward;
    return nullptr;
}

std::int32_t LeaderboardRaceConfig::CumulativeTokens(int index) const {
    if (index < 0) return 0;
    // Summed in 64 bits so that large steps cannot overflow before the final clamp. With steps 10,
    // 20 and 30, index 1 gives 30 and index 9 gives 60; without milestones the last index is -1
    // and the sum stays 0.
    std::int64_t sum = 0;
    const int last = std::min<int>(index, static_cast<int>(Milestones.size()) - 1);
    for (int i = 0; i <= last; ++i)
        sum += Milestones[static_cast<std::size_t>(i)].RequiredTokens;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
}

void LeaderboardRaceState::SetCurrentStreak(int value) {
    CurrentStreak = value;
    // Falling back to 0 leaves the maximum alone: after 3 and then 0, MaxStreak is still 3.
    MaxStreak = std::max(MaxStreak, value);
}

void LeaderboardRaceState::SetCurrentMultiplier(int value) {
    CurrentMultiplier = value;
    MaxMultiplier = std::max(MaxMultiplier, value);
}

void LeaderboardRaceState::Reset() {
    LiveOpsState::Reset();
    CurrentStreak = 0;
    TotalTokens = 0;
    TotalProcessedTokens = 0;
    CurrentMultiplier = 1;
    CurrentPosition = 0;
    // Written directly, since the setters can only raise the maxima.
    MaxStreak = 0;
    MaxMultiplier = 1;
    HasClaimedTournamentReward = false;
    HasProcessedFinishedStatus = false;
    SetCurrentRunStartDate(std::nullopt);
    SetLastBotUpdateDate(std::nullopt);
    BotPlayers.clear();
}

std::optional<platform::DateTime> LeaderboardRaceState::FromTicks(std::int64_t ticks) {
    if (ticks <= 0 || ticks > platform::DateTime::MaxTicks) return std::nullopt;
    return platform::DateTime(ticks, platform::DateTimeKind::Utc);
}

void LeaderboardRaceState::ClampToRange(std::vector<std::string>& clamped) {
    LiveOpsState::ClampToRange(clamped);
    // Iterates over pointers so that the repair reaches the fields themselves.
    for (std::int64_t* ticks : {&CurrentRunStartDateTicks, &LastBotUpdateDateTicks})
        if (*ticks < 0 || *ticks > platform::DateTime::MaxTicks) {
            clamped.push_back("date ticks " + std::to_string(*ticks) + " read as none");
            *ticks = 0;
        }
    for (auto& bot : BotPlayers) {
        const auto type = static_cast<std::int32_t>(bot.Type);
        // 4 is Low, the last group; a new group needs this bound raised or it would load as Low.
        if (type < 0 || type > 4) {
            clamped.push_back("bot type " + std::to_string(type) + " read as Low");
            bot.Type = LeaderboardRaceBotType::Low;
        }
    }
}

} // namespace liveevents

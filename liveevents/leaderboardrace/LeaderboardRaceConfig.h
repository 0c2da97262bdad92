// The daily leaderboard race's records: its configuration (bot groups, token milestones, tournament rewards by final
// place, the win-streak multipliers), the remote item and asset that deliver it, and the saved state of a run with
// its simulated opponents.
#pragma once

#include "liveevents/core/LiveOpsState.h"
#include "liveevents/core/LiveOpsTTConfig.h"
#include "persistence/rewards/RewardTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace liveevents {

enum class LeaderboardRaceBotType : std::int32_t { Exceptional = 0, SuperHigh = 1, High = 2, Median = 3, Low = 4 };
enum class LeaderboardRaceRewardType : std::int32_t { progression = 0, tournament = 1 };
const char* ToString(LeaderboardRaceRewardType type);

struct LeaderboardRaceBotSetup {
    LeaderboardRaceBotType Type = LeaderboardRaceBotType::Exceptional;
    std::int32_t Count = 0;
    std::int32_t WinRate = 0; // percent: a game is won when a draw of 0..99 is below it
    std::int32_t PointCap = 0;
    template <class V> void Fields(V& v) {
        v("Type", Type);
        v("Count", Count);
        v("WinRate", WinRate);
        v("PointCap", PointCap);
    }
};

struct LeaderboardRaceMilestone {
    std::int32_t RequiredTokens = 0; // the step from the previous milestone
    std::vector<persistence::RewardMinimal> Rewards;
    const std::vector<persistence::RewardMinimal>& GetRewards() const { return Rewards; }
    template <class V> void Fields(V& v) {
        v("RequiredTokens", RequiredTokens);
        v("Rewards", Rewards);
    }
};

struct LeaderboardRaceTournamentReward {
    std::int32_t StartPosition = 0; // both bounds inclusive
    std::int32_t EndPosition = 0;
    std::vector<persistence::RewardMinimal> Rewards;
    bool IsPositionInRange(int position) const { return StartPosition <= position && position <= EndPosition; }
    const std::vector<persistence::RewardMinimal>& GetRewards() const { return Rewards; }
    template <class V> void Fields(V& v) {
        v("StartPosition", StartPosition);
        v("EndPosition", EndPosition);
        v("Rewards", Rewards);
    }
};

struct LeaderboardRaceConfig {
    std::int32_t StartTime = 10; // UTC hour at which each daily window opens
    std::int32_t BaseCurrencyPerLevel = 1;
    float EventDurationInHours = 24;
    std::int32_t DurationInMinutesBetweenGames = 120;
    std::vector<std::int32_t> MultiplierProgression{1, 2, 5, 10, 20};
    std::int32_t TotalParticipants = 50; // not read: the field is the player plus the bot groups
    float MinFactor = 0.8f;
    float MaxFactor = 1.2f;
    std::vector<LeaderboardRaceBotSetup> BotSetups;
    std::vector<LeaderboardRaceMilestone> Milestones;
    std::vector<LeaderboardRaceTournamentReward> TournamentRewards;

    bool IsValid() const {
        return !BotSetups.empty() && !Milestones.empty() && !TournamentRewards.empty() &&
               !MultiplierProgression.empty();
    }
    // The first setup of the type (two groups of one type share the first one's win rate); none without.
    const LeaderboardRaceBotSetup* SetupOf(LeaderboardRaceBotType type) const;
    // The first reward whose range holds the position; none when no range does.
    const LeaderboardRaceTournamentReward* TournamentRewardAt(int position) const;
    // The sum of the milestones' steps up to `index` (all of them past the last); 0 for a negative index.
    std::int32_t CumulativeTokens(int index) const;

    template <class V> void Fields(V& v) {
        v("StartTime", StartTime);
        v("BaseCurrencyPerLevel", BaseCurrencyPerLevel);
        v("EventDurationInHours", EventDurationInHours);
        v("DurationInMinutesBetweenGames", DurationInMinutesBetweenGames);
        v("MultiplierProgression", MultiplierProgression);
        v("TotalParticipants", TotalParticipants);
        v("MinFactor", MinFactor);
        v("MaxFactor", MaxFactor);
        v("BotSetups", BotSetups);
        v("Milestones", Milestones);
        v("TournamentRewards", TournamentRewards);
    }
};

struct LeaderboardRaceTTConfig : LiveOpsTTConfig {};

// The race's remote asset; its designer copy is the shipped race (enabled from level 18, 49 bots in five groups).
class LeaderboardRaceTTConfigSO
    : public LiveOpsTTConfigSO<LeaderboardRaceTTConfigSO, LeaderboardRaceTTConfig, LeaderboardRaceConfig> {
public:
    static constexpr const char* EventId = "leaderboard_race";
    std::string LiveOpsEventId() const override { return EventId; }
};

struct LeaderboardRaceBotPlayer {
    std::string Name;
    std::string AvatarId;
    LeaderboardRaceBotType Type = LeaderboardRaceBotType::Exceptional;
    std::int32_t TotalPoints = 0;
    std::int32_t PointCap = 0;
    std::int32_t CurrentStreak = 0;
    std::int32_t CurrentPosition = 0;
    template <class V> void Fields(V& v) {
        v("Name", Name);
        v("AvatarId", AvatarId);
        v("Type", Type);
        v("TotalPoints", TotalPoints);
        v("PointCap", PointCap);
        v("CurrentStreak", CurrentStreak);
        v("CurrentPosition", CurrentPosition);
    }
};

class LeaderboardRaceState : public LiveOpsStateOf<LeaderboardRaceState> {
public:
    static constexpr const char* FileName = "LeaderboardRaceState";

    std::int32_t CurrentStreak = 0;
    std::int32_t TotalTokens = 0;
    std::int32_t TotalProcessedTokens = 0; // tokens already accounted to milestones
    std::int32_t CurrentMultiplier = 1;
    std::int32_t CurrentPosition = 1;
    std::int32_t MaxStreak = 0;
    std::int32_t MaxMultiplier = 0;
    bool HasClaimedTournamentReward = false;
    bool HasProcessedFinishedStatus = false;
    std::int64_t CurrentRunStartDateTicks = 0; // 0: none
    std::int64_t LastBotUpdateDateTicks = 0;   // 0: none
    std::vector<LeaderboardRaceBotPlayer> BotPlayers;

    std::string GetLocalFileName() const override { return FileName; }
    void SetCurrentStreak(int value);
    void SetCurrentMultiplier(int value);
    // Keeps the status, the window, whether the information was seen and how often the player joined.
    void Reset() override;

    std::optional<platform::DateTime> CurrentRunStartDate() const { return FromTicks(CurrentRunStartDateTicks); }
    void SetCurrentRunStartDate(std::optional<platform::DateTime> value) {
        CurrentRunStartDateTicks = value ? value->Ticks() : 0;
    }
    std::optional<platform::DateTime> LastBotUpdateDate() const { return FromTicks(LastBotUpdateDateTicks); }
    void SetLastBotUpdateDate(std::optional<platform::DateTime> value) {
        LastBotUpdateDateTicks = value ? value->Ticks() : 0;
    }
    // Besides the base's ranges: dates outside the calendar read as none, bot groups outside the enumeration as Low.
    void ClampToRange(std::vector<std::string>& clamped) override;

    template <class V> void Fields(V& v) {
        BaseFields(v);
        v("CurrentStreak", CurrentStreak);
        v("TotalTokens", TotalTokens);
        v("TotalProcessedTokens", TotalProcessedTokens);
        v("CurrentMultiplier", CurrentMultiplier);
        v("CurrentPosition", CurrentPosition);
        v("MaxStreak", MaxStreak);
        v("MaxMultiplier", MaxMultiplier);
        v("HasClaimedTournamentReward", HasClaimedTournamentReward);
        v("HasProcessedFinishedStatus", HasProcessedFinishedStatus);
        v("CurrentRunStartDateTicks", CurrentRunStartDateTicks);
        v("LastBotUpdateDateTicks", LastBotUpdateDateTicks);
        v("BotPlayers", BotPlayers);
    }

private:
    static std::optional<platform::DateTime> FromTicks(std::int64_t ticks);
};

} // namespace liveevents

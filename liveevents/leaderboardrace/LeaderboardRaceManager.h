// The daily leaderboard race: a run starts when the day's window opens, the first win of the run joins it, every
// win brings tokens times the multiplier of the win streak, simulated players play on in simulated time and the
// player is ranked among them; token milestones pay during the run and the final place pays when the player
// settles the finished run.
#pragma once

#include "liveevents/core/LiveOpsManager.h"
#include "liveevents/leaderboardrace/LeaderboardRaceAnalytics.h"
#include "liveevents/leaderboardrace/LeaderboardRaceConfig.h"
#include "liveevents/leaderboardrace/LeaderboardRaceProfile.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace liveevents {

// One row of the race board as the windows show it.
struct LeaderboardRacePlayerData {
    std::string Name;
    std::int32_t Position = 0;
    std::int32_t Points = 0;
    bool IsPlayer = false;
    std::string AvatarId;
};

// One fill of the milestone bar: from `from` to `to` of `required` tokens toward milestone `milestoneIndex`;
// `completes` when the fill reaches the milestone (which is then claimed).
struct LeaderboardRaceBarStep {
    int milestoneIndex = -1;
    std::int32_t from = 0;
    std::int32_t to = 0;
    std::int32_t required = 0;
    bool completes = false;
};

class LeaderboardRaceManager : public LiveOpsManager {
public:
    static constexpr const char* EVENT_ID = "leaderboard_race";
    static constexpr const char* ANALYTICS_EVENT_ID = "streak_tournament";
    static constexpr const char* LobbyTaskTag = "leaderboard_race";

    // `profile` none: the player's row reads "You" and the simulated players get no avatar.
    LeaderboardRaceManager(LiveOpsConstructorArgs args, std::shared_ptr<const ILeaderboardRaceProfile> profile = {});

    std::string EventId() const override { return EVENT_ID; }
    std::string AnalyticsEventId() const override { return ANALYTICS_EVENT_ID; }
    bool ShowWidgetBeforeUnlocked() const override { return true; }
    bool IsAlive() const override { return LiveOpsManager::IsAlive() && _isConfigValid; }
    platform::Task<void> Initialize(std::any config, std::shared_ptr<const ICalendar> calendar,
                                    platform::CancellationToken ctoken) override;
    platform::Task<std::shared_ptr<LiveOpsState>> LoadState(platform::CancellationToken ctoken) override;
    void SaveState() override;
    void TryAppendLobbyTask(shell::MainMenuScheduledActions* actions) override;
    void TryAppendToGameFinishedAnalytics(platform::sdk::ContextMap& eventContextProperties, bool isWin) override;
    void OnStatusChangedInternal(LiveOpsStatus status) override;
    void OnWidgetClicked() override;
    void OnLevelStarted() override;
    void OnLevelWin() override;
    void OnLevelLose() override;
    void OnAppResumed() override;
    void Tick(platform::DateTime nowUtc) override;
    std::optional<platform::DateTime> GetEventEndDate() const override;
    void ClearData() override;

    const std::shared_ptr<LeaderboardRaceState>& State() const { return _state; }
    const std::shared_ptr<LeaderboardRaceConfig>& Config() const { return _config; }
    LeaderboardRaceAnalytics& Analytics() { return _analytics; }

    // Multipliers and progress.
    int CalculateMultiplier(int streak) const;
    int CalculateCurrentMultiplier() const;
    int GetCurrentMultiplier() const { return IsAlive() ? CalculateCurrentMultiplier() : 1; }
    bool WillLoseProgress() const;
    std::int32_t GetCumulativeTokensForMilestoneIndex(int index) const;
    std::int32_t GetCumulativeTokensForMilestone(const LeaderboardRaceMilestone* milestone) const;
    int GetNextMilestoneIndex() const;
    int GetCompletedMilestoneCount() const { return GetNextMilestoneIndex(); }
    bool HasCompletedAllMilestones() const;
    int GetMilestoneCount() const;
    const LeaderboardRaceMilestone* GetNextMilestone() const;
    const LeaderboardRaceMilestone* GetLastMilestone() const;
    std::int32_t GetPreviousMilestonePoints() const;
    std::vector<std::pair<const LeaderboardRaceMilestone*, int>> GetUnclaimedMilestones() const;
    const LeaderboardRaceTournamentReward* GetTournamentReward(int position) const;
    const LeaderboardRaceTournamentReward* GetCurrentTournamentReward() const;
    bool HasTournamentReward() const { return GetCurrentTournamentReward() != nullptr; }

    // Names and rows.
    bool IsUserProfileEnabled() const { return _profile && _profile->IsEnabled(); }
    std::string GetPlayerDisplayName() const;
    std::string GetPlayerAvatarId() const { return _profile ? _profile->AvatarId() : std::string(); }
    // The player's row and every simulated player's, by place (the player first among equal places).
    std::vector<LeaderboardRacePlayerData> GetBoardRows() const;

    // Simulated players.
    void InitializeBots();
    void AssignAvatarsForExistingPlayers();
    void PlayBotGame(LeaderboardRaceBotPlayer& bot, const LeaderboardRaceBotSetup& setup) const;
    void UpdateBotProgressAfterLevel();
    // Turns the time since the last catch-up (up to the run's end) into games; true when the bots moved.
    bool UpdateBotProgressOverTime();
    void UpdateLeaderboard();

    // Rewards.
    void ClaimMilestoneReward(const LeaderboardRaceMilestone& milestone);
    void ClaimMilestoneReward(const LeaderboardRaceMilestone& milestone, int milestoneLevel);
    void ClaimTournamentReward(const LeaderboardRaceTournamentReward& tournamentReward);
    void GrantRewards(const std::vector<persistence::RewardMinimal>& rewards, int milestoneLevel,
                      LeaderboardRaceRewardType type);
    // Settles the finished run once: the milestones not yet claimed and the place's reward.
    void FinishTournament();
    void SetProcessedTokens(std::int32_t amount);
    void ClearMilestonesToBeRewarded() { _milestonesTobeRewarded.clear(); }
    const std::vector<const LeaderboardRaceMilestone*>& MilestonesToBeRewarded() const {
        return _milestonesTobeRewarded;
    }
    int RecentlyWonTokens() const { return _recentlyWonTokens; }
    void SetRecentlyWonTokens(int count) { _recentlyWonTokens = count; }

    // The milestone bar: the next fill from the tokens accounted toward the total (none when nothing is left to
    // show), and its end: the tokens it reached are accounted and a completed milestone is claimed.
    std::optional<LeaderboardRaceBarStep> NextBarStep() const;
    void ApplyBarStep(const LeaderboardRaceBarStep& step);

    // The main-menu group of the race's pop-up task in the current state, none when no task is due.
    std::optional<int> LobbyTaskGroup() const;

    // Opens the race's windows for the current state (the prompt while waiting, else the main window); the
    // content layer sets it. Without one the race appends no pop-up task.
    std::function<void(LeaderboardRaceManager&, platform::CancellationToken)> WindowOpener;
    // Shows the rewards of the settled run (the place's reward, then the milestones claimed only now, and the
    // place); the content layer sets it.
    std::function<void(LeaderboardRaceManager&, const LeaderboardRaceTournamentReward*,
                       const std::vector<persistence::RewardMinimal>&, int)>
        TournamentRewardsPresenter;
    // True while one of the race's windows is open; the pop-up task waits for it to become false.
    std::function<bool()> AnyWindowOpen;

private:
    void OnWaiting();
    void OnJoined();
    void LostInternal();
    void ResolveLeftUnfinishedLevel();
    void TryExpireCurrentRun(platform::DateTime nowUtc);
    void TryUpdateBotProgressOverTime();
    void OnMilestoneCompleted(int milestoneLevel);
    platform::Task<void> OpenWindowsWaitToCloseAll(platform::CancellationToken ctoken);

    std::shared_ptr<LeaderboardRaceState> _state;
    std::shared_ptr<LeaderboardRaceConfig> _config;
    LeaderboardRaceAnalytics _analytics;
    int _recentlyWonTokens = 0;
    std::shared_ptr<const ILeaderboardRaceProfile> _profile;
    float _botProgressInterval = 7200;
    float _timer = 0;
    bool _isConfigValid = false;
    bool _justJoined = false;
    std::vector<const LeaderboardRaceMilestone*> _milestonesTobeRewarded;
};

} // namespace liveevents

// The streak quest: inside an open window the player joins a run and must win `TotalMilestones` levels in a row
// before the run's time is up; a field of simulated players shrinks at every milestone (the progress window asks
// for each elimination as it shows it); those left at the last milestone share the coin pot; a lost level ends
// the run, and a cooldown follows every run before the next can be joined. The manager owns "StreakQuestState",
// appends the quest's main-menu tasks and opens its windows.
#pragma once

#include "liveevents/core/LiveOpsAnalytics.h"
#include "liveevents/core/LiveOpsManager.h"
#include "liveevents/streakquest/StreakQuestConfig.h"
#include "liveevents/streakquest/StreakQuestState.h"
#include "persistence/rewards/RewardTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace liveevents {

class UILiveopsWindow;
class UIStreakQuestMainWindow;
class StreakQuestManager;

// The run identifier of every quest event is the start of the calendar window it happens in.
class StreakQuestAnalytics : public LiveOpsAnalyticsOf<StreakQuestManager> {
public:
    static constexpr const char* MilestoneType = "progression";
    using LiveOpsAnalyticsOf::LiveOpsAnalyticsOf;
    std::optional<platform::DateTime> GetRunDate() const override;
};

class StreakQuestManager : public LiveOpsManager {
public:
    static constexpr const char* EVENT_ID = "streak_quest";
    static constexpr const char* ANALYTICS_EVENT_ID = "lava_quest";
    static constexpr const char* REWARD_REASON = "lava_quest_completion";
    // A random integer from `min` to `maxExclusive` − 1 (the shared generator unless a test gives its own).
    using RangeDraw = std::function<int(int min, int maxExclusive)>;

    explicit StreakQuestManager(LiveOpsConstructorArgs args);
    ~StreakQuestManager() override;

    std::shared_ptr<StreakQuestState> State;
    std::shared_ptr<StreakQuestConfig> Config;
    StreakQuestAnalytics Analytics;
    RangeDraw DrawRange;

    std::string EventId() const override { return EVENT_ID; }
    std::string AnalyticsEventId() const override { return ANALYTICS_EVENT_ID; }
    bool ShowWidgetBeforeUnlocked() const override { return true; }
    bool IsWidgetVisible() const override;
    bool IsAlive() const override { return LiveOpsManager::IsAlive() && Config != nullptr; }
    platform::Task<void> Initialize(std::any config, std::shared_ptr<const ICalendar> calendar,
                                    platform::CancellationToken ctoken) override;
    platform::Task<std::shared_ptr<LiveOpsState>> LoadState(platform::CancellationToken ctoken) override;
    void SaveState() override;
    void TryAppendLobbyTask(shell::MainMenuScheduledActions* actions) override;
    void TryAppendToGameFinishedAnalytics(platform::sdk::ContextMap&, bool) override {}
    void OnStatusChangedInternal(LiveOpsStatus status) override;
    void OnWidgetClicked() override;
    void OnLevelStarted() override;
    void OnLevelWin() override;
    void OnLevelLose() override;
    void Tick(platform::DateTime nowUtc) override;
    std::optional<platform::DateTime> GetEventEndDate() const override;
    void ClearData() override;

    std::optional<platform::DateTime> CooldownEndDate() const { return _cooldownEndDate; }
    bool HasWonLastRun() const { return State && State->HasWonLastRun; }
    bool HasClaimedRewards() const { return State && State->HasClaimedReward; }
    bool HasUnclaimedRewards() const { return State && State->HasWonLastRun && !State->HasClaimedReward; }
    bool NeedsToSeeLostWindow() const { return State && State->NeedsToSeeLostWindow; }
    bool HasAlreadyParticipatedInWindow() const;
    // Recomputes the cooldown end first.
    bool CanBeJoined();
    bool WillLoseProgress() const { return IsAlive() && Status() == LiveOpsStatus::Joined; }
    std::string GetCooldownTimeStr() const;
    // Players eliminated at that milestone (1-based); lowers `RemainingPlayers`, marks it processed and saves.
    int SimulateBotElimination(int streak);
    int CalculateRewardAmount() const;
    bool ShouldShowReminder() const;
    int TotalMilestones() const { return Config ? Config->TotalMilestones : 0; }

    // The quest's windows.
    void OnJoinClicked();
    void OpenInfoWindow(platform::CancellationToken ctoken = {}, bool showFindPlayersAfterwards = false);
    void OnFinishedProgress(UIStreakQuestMainWindow* mainWindow);
    std::vector<persistence::RewardMinimal> ClaimReward();
    void TryOpenWindows(platform::CancellationToken ctoken = {});
    void OpenPromptWindow(platform::CancellationToken ctoken = {});
    void OpenMainWindow(platform::CancellationToken ctoken = {});
    void OpenLostWindow(platform::CancellationToken ctoken = {});
    void OpenFindPlayersWindow(platform::CancellationToken ctoken = {});
    void OpenWinWindow(const std::vector<persistence::RewardMinimal>& rewards, int remainingPlayers);
    void TryResetEvent();
    bool AllWindowsAreClosed() const;

    // The windows held, while they exist.
    UILiveopsWindow* PromptWindow() const;
    UILiveopsWindow* MainWindow() const;
    UILiveopsWindow* FindPlayersWindow() const;
    UILiveopsWindow* InfoWindow() const;
    UILiveopsWindow* WinWindow() const;
    UILiveopsWindow* LostWindow() const;

private:
    static platform::Task<std::shared_ptr<LiveOpsState>> Load(StreakQuestManager* self,
                                                              platform::CancellationToken ctoken);
    static platform::Task<void> RewardVisuals(StreakQuestManager* self, platform::Handle<UILiveopsWindow> mainWindow,
                                              std::vector<persistence::RewardMinimal> rewards, int remaining);
    platform::Task<void> OpenLostWindowWaitToCloseAll(platform::CancellationToken ctoken);
    platform::Task<void> OpenWindowsWaitToCloseAll(platform::CancellationToken ctoken);
    void RefreshCooldownEndDate(bool hasWon);
    void SetTerminationDate(std::optional<platform::DateTime> date);
    void TryExpireCurrentRun(platform::DateTime now);
    void TryResetAfterCooldown(platform::DateTime now);
    void ResolveLeftUnfinishedLevel();
    void TerminateRun(bool hasWon);

    platform::Handle<UILiveopsWindow> _promptWindow, _mainWindow, _findPlayersWindow, _infoWindow, _winWindow,
        _lostWindow;
    bool _justProgressed = false;
    std::optional<platform::DateTime> _cooldownEndDate;
};

} // namespace liveevents

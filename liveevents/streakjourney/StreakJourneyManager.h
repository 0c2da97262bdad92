// The weekly streak journey: once joined, the player walks an ordered list of stages, each asking for a number of
// level wins in a row; a loss sends the stage back to its start; a completed stage waits for its card mini-game,
// whose match picks the stage's reward, and then the next stage opens. The run ends after its duration, at the
// window's end or with the last stage; a run that ends with a completed stage keeps it until its mini-game is
// played. The manager owns "StreakJourneyState", appends the journey's main-menu tasks and opens its windows.
#pragma once

#include "liveevents/core/LiveOpsAnalytics.h"
#include "liveevents/core/LiveOpsManager.h"
#include "liveevents/streakjourney/StreakJourneyConfig.h"
#include "liveevents/streakjourney/StreakJourneyState.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace liveevents {

class UILiveopsWindow;
class UIStreakJourneyMiniGameWindow;
class StreakJourneyManager;

// The journey's analytics keys over the common events.
class StreakJourneyAnalytics : public LiveOpsAnalyticsOf<StreakJourneyManager> {
public:
    static constexpr const char* StageNumber = "stage_number";
    static constexpr const char* MilestoneType = "streak_journey_milestone";
    static constexpr const char* IsStageCompleted = "is_stage_completed";
    static constexpr const char* MaxStageCompleted = "max_stage_completed";
    static constexpr const char* MaxStageReached = "max_stage_reached";
    using LiveOpsAnalyticsOf::LiveOpsAnalyticsOf;
};

class StreakJourneyManager : public LiveOpsManager {
public:
    static constexpr const char* EVENT_ID = "streak_journey";
    static constexpr const char* ANALYTICS_EVENT_ID = "lava_journey";
    static constexpr const char* STAGE_WINDOW_PREFIX = "SJ_Stage_";
    static constexpr const char* MINIGAME_WINDOW_PREFIX = "SJ_Minigame_";

    explicit StreakJourneyManager(LiveOpsConstructorArgs args);
    ~StreakJourneyManager() override;

    std::shared_ptr<StreakJourneyState> State;
    std::shared_ptr<StreakJourneyConfig> Config;
    StreakJourneyAnalytics Analytics;

    std::string EventId() const override { return EVENT_ID; }
    std::string AnalyticsEventId() const override { return ANALYTICS_EVENT_ID; }
    bool ShowWidgetBeforeUnlocked() const override { return true; }
    bool IsWidgetVisible() const override;
    bool IsAlive() const override;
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

    bool HasAlreadyParticipatedInWindow() const;
    bool HasCompletedLastRun() const { return State && State->HasCompletedLastRun; }
    bool NeedsToSeeLostWindow() const { return State && State->NeedsToSeeLostWindow; }
    bool NeedsToSeePromptWindow() const { return State && State->NeedsToSeePromptWindow; }
    int TotalStages() const { return Config ? Config->TotalStages() : 0; }
    const StreakJourneyStageConfig* CurrentStageConfig() const {
        return GetStageConfigClamped(State ? State->CurrentStage : 0);
    }
    const StreakJourneyStageConfig* GetStageConfigClamped(int index) const;
    const StreakJourneyStageConfig* GetCurrentStageConfig() const;
    bool HasStageCompletedRaw() const;
    bool HasJourneyCompletedRaw() const;
    bool CanBeJoined() const;
    bool WillLoseProgress() const;
    bool ShouldShowReminder() const;

    // The journey's windows and mini-game.
    void OnJoinClicked();
    void OpenInfoWindow(platform::CancellationToken ctoken = {});
    void ProcessMilestone(int processedIndex);
    UIStreakJourneyMiniGameWindow* OpenMiniGameWindow(int stageIndex, platform::CancellationToken ctoken = {});
    std::vector<persistence::RewardMinimal> OnMinigameCompleted(CardSymbol symbol);
    void ShowRewards(CardSymbol symbol, const std::vector<persistence::RewardMinimal>& rewards);
    void CloseMinigameWindows();
    void SaveStateExternal() { SaveState(); }
    void SetStagesTutorialDone();
    void SetMinigamesTutorialDone();
    void ResetMinigame();
    void TryOpenWindows(platform::CancellationToken ctoken = {});
    void OpenStageWindow(platform::CancellationToken ctoken = {});
    void OpenPromptWindow(platform::CancellationToken ctoken = {});
    void OpenLostWindow(platform::CancellationToken ctoken = {});
    bool AllWindowsAreClosed() const;

    // The windows held, while they exist.
    UILiveopsWindow* StageWindow(int stageIndex) const;
    UIStreakJourneyMiniGameWindow* MiniGameWindow(int stageIndex) const;
    UILiveopsWindow* WinWindow() const;
    UILiveopsWindow* LostWindow() const;
    UILiveopsWindow* PromptWindow() const;
    UILiveopsWindow* InfoWindow() const;
    static std::string StageWindowId(int stageIndex);
    static std::string MiniGameWindowId(int stageIndex);

private:
    static platform::Task<std::shared_ptr<LiveOpsState>> Load(StreakJourneyManager* self,
                                                              platform::CancellationToken ctoken);
    platform::Task<void> OpenLostWindowWaitToCloseAll(platform::CancellationToken ctoken);
    platform::Task<void> OpenWindowsWaitToCloseAll(platform::CancellationToken ctoken);
    void ResolveLeftUnfinishedLevel();
    void LoseStageProgress();
    void GrantStageReward(const std::vector<persistence::RewardMinimal>& rewards);
    int ClampStage(int index) const;
    StreakJourneyAnalytics::AddMoreContext StageContext(int stageNumber) const;

    platform::Handle<UILiveopsWindow> _promptWindow, _infoWindow, _winWindow, _lostWindow;
    std::map<int, platform::Handle<UILiveopsWindow>> _stageWindows;
    std::map<int, platform::Handle<UILiveopsWindow>> _miniGameWindows;
    bool _justProgressed = false;
    bool _isConfigValid = false;
};

} // namespace liveevents

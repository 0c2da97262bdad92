/*
 * Drives a streak event: wins advance milestones within a stage, a loss sends an unfinished stage
 * back to its start, and the mini-game pays a stage's reward and moves on to the next. Level
 * callbacks and status changes alter the shared State and save it; the lobby tasks and the widget
 * later read it to choose a window. Initialize must have accepted a configuration with stages
 * first, because nearly all of these entry points stop when IsAlive is false. Window handles are
 * kept so that a lobby task can wait until every window has closed.
 */
#include "liveevents/streakjourney/StreakJourneyManager.h"

#include "foundation/logging/DelegateExtentions.h"
#include "foundation/logging/LoggerUtils.h"
#include "liveevents/core/LiveOpsExtentions.h"
#include "liveevents/streakjourney/ui/UIStreakJourneyWindows.h"
#include "platform/core/Exceptions.h"
#include "platform/tasks/Waits.h"
#include "platform/text/Format.h"
#include "shell/menu/MainMenuScheduler.h"

#include <algorithm>

namespace liveevents {

using Kettlevane::Essentials::LoggerUtils;
using Kettlevane::Windows::WindowState;

namespace {
// A handle whose window is gone counts as closed, and every state other than Closed counts as
// open.
bool IsOpen(const platform::Handle<UILiveopsWindow>& window) {
    const UILiveopsWindow* w = window.Get();
    return w && w->State() != WindowState::Closed;
}
} // namespace

StreakJourneyManager::StreakJourneyManager(LiveOpsConstructorArgs args)
    : LiveOpsManager(args), Analytics(this, args.Bridge.get()) {}

StreakJourneyManager::~StreakJourneyManager() = default;

// Hides the widget once the last run was completed in the current window. When a new window
// starts, its date no longer equals the recorded one and the widget can return.
bool StreakJourneyManager::IsWidgetVisible() const {
    return LiveOpsManager::IsWidgetVisible() &&
           (!State || !State->HasCompletedLastRun || !HasAlreadyParticipatedInWindow());
}

// Many methods dereference State and Config with this as their only check, so keep it at the top
// of any new entry point that does the same.
bool StreakJourneyManager::IsAlive() const {
    return LiveOpsManager::IsAlive() && _isConfigValid;
}

// Compares the current window's start with the start recorded on joining. If either date is
// missing, the answer is false.
bool StreakJourneyManager::HasAlreadyParticipatedInWindow() const {
    if (!State) return false;
    const auto start = State->WindowStartDate();
    const auto participated = State->ParticipatedRunWindowDate();
    return start && participated && *start == *participated;
}

int StreakJourneyManager::ClampStage(int index) const {
    // The inner max keeps the upper bound at 0 when there are no stages, since std::clamp needs a
    // bound not below the lower one. With 3 stages, index 3 becomes 2.
    return std::clamp(index, 0, std::max(0, TotalStages() - 1));
}

const StreakJourneyStageConfig* StreakJourneyManager::GetStageConfigClamped(int index) const {
    if (!Config || Config->TotalStages() == 0) return nullptr;
    return Config->GetStage(ClampStage(index));
}

const StreakJourneyStageConfig* StreakJourneyManager::GetCurrentStageConfig() const {
    if (!Config || !State) return nullptr;
    // Not clamped: once the last stage has been passed this gives null, where
    // GetStageConfigClamped still gives the last stage.
    return Config->GetStage(State->CurrentStage);
}

bool StreakJourneyManager::HasStageCompletedRaw() const {
    if (!IsAlive()) return false;
    // Tested before the lookup below, which would otherwise index past the end of Stages.
    if (State->CurrentStage >= TotalStages()) return true;
    return State->CurrentMilestoneInStage >=
           Config->Stages[static_cast<std::size_t>(State->CurrentStage)].MilestonesCount;
}

// True as soon as the last stage's milestones are done, before its mini-game is played. With 3
// stages, the last asking for 3 milestones, both stage 2 at milestone 3 and stage 3 qualify.
bool StreakJourneyManager::HasJourneyCompletedRaw() const {
    if (!IsAlive()) return false;
    if (State->CurrentStage >= TotalStages()) return true;
    if (State->CurrentStage != TotalStages() - 1) return false;
    return Config->Stages.back().HasCompleted(State->CurrentMilestoneInStage);
}

bool StreakJourneyManager::CanBeJoined() const {
    // Both conditions are needed to block joining: a run that ended without completing the journey
    // may be joined again in the same window.
    return IsAlive() && Status() == LiveOpsStatus::Waiting &&
           !(HasCompletedLastRun() && HasAlreadyParticipatedInWindow());
}

bool StreakJourneyManager::WillLoseProgress() const {
    // A completed stage is excluded because LoseStageProgress leaves it untouched, and at
    // milestone 0 there is nothing to lose.
    return IsAlive() && Status() == LiveOpsStatus::Joined && !HasStageCompletedRaw() &&
           State->CurrentMilestoneInStage > 0;
}

bool StreakJourneyManager::ShouldShowReminder() const {
    if (!Config || !State || !Config->ShowReminder || State->JoinedAtLeastOnce) return false;
    return IsReminderLevel(Config->LevelFrequencyReminder);
}

StreakJourneyAnalytics::AddMoreContext StreakJourneyManager::StageContext(int stageNumber) const {
    // The number is captured by value, so the context keeps the stage it was made for even if
    // State advances afterwards.
    return [stageNumber](platform::sdk::ContextMap& map) { map.Set(StreakJourneyAnalytics::StageNumber, stageNumber); };
}

platform::Task<void> StreakJourneyManager::Initialize(std::any config, std::shared_ptr<const ICalendar> calendar,
                                                      platform::CancellationToken ctoken) {
    auto* typed = std::any_cast<std::shared_ptr<StreakJourneyConfig>>(&config);
    // The pointer form of any_cast yields null on a type mismatch instead of throwing. The manager
    // then stays not alive, since the base setup and the validity flag below are skipped.
    if (!typed || !*typed) co_return;
    // Must be copied before the move below, because typed points into config.
    Config = *typed;
    co_await LiveOpsManager::Initialize(std::move(config), std::move(calendar), std::move(ctoken));
    // Set before the next call, which does nothing unless IsAlive is true.
    _isConfigValid = Config->TotalStages() > 0;
    ResolveLeftUnfinishedLevel();
}

platform::Task<std::shared_ptr<LiveOpsState>> StreakJourneyManager::LoadState(platform::CancellationToken ctoken) {
    return Load(this, std::move(ctoken));
}

platform::Task<std::shared_ptr<LiveOpsState>> StreakJourneyManager::Load(StreakJourneyManager* self,
                                                                         platform::CancellationToken ctoken) {
    // State already in memory wins over the stored copy, so loading again does not discard unsaved
    // changes.
    if (!self->State)
        self->State = co_await LiveOpsExtentions::LoadState<StreakJourneyState>(self->RepositoryShared(),
                                                                                self->EventId(), ctoken);
    co_return self->State;
}

void StreakJourneyManager::SaveState() {
    if (State) LiveOpsExtentions::SaveState(Repository(), EventId(), State);
}

// A joined run ends at the earlier of its own duration and the window's end. With 1440 minutes, a
// run joined at 18:00 on Monday ends at 18:00 on Tuesday, or at 12:00 on Tuesday if the window
// closes then.
std::optional<platform::DateTime> StreakJourneyManager::GetEventEndDate() const {
    const auto windowEnd = LiveOpsManager::GetEventEndDate();
    const auto joined = State ? State->CurrentRunJoinedDate() : std::nullopt;
    if (joined && Config) {
        const platform::DateTime runEnd = joined->AddMinutes(Config->EventDurationMinutes);
        if (!windowEnd) return runEnd;
        return runEnd < *windowEnd ? runEnd : *windowEnd;
    }
    return windowEnd;
}

void StreakJourneyManager::Tick(platform::DateTime nowUtc) {
    LiveOpsManager::Tick(nowUtc);
    if (Status() != LiveOpsStatus::Joined || !Scheduler()) return;
    const auto end = GetEventEndDate();
    // A joined run with no known end is treated as over.
    if (!end || nowUtc >= *end) Scheduler()->TryExpire();
}

void StreakJourneyManager::OnStatusChangedInternal(LiveOpsStatus status) {
    if (!State) return;
    switch (status) {
    case LiveOpsStatus::None:
        State->SetCurrentRunJoinedDate(std::nullopt);
        break;
    case LiveOpsStatus::Waiting:
        State->Reset();
        State->SetCurrentRunJoinedDate(std::nullopt);
        break;
    case LiveOpsStatus::Joined: {
        // The reset comes first so that the values set below belong to the new run and are not
        // wiped by it.
        State->Reset();
        State->JoinedAtLeastOnce = true;
        State->HasCompletedLastRun = false;
        State->ParticipationCount += 1;
        const platform::DateTime now = platform::DateTime::UtcNow();
        State->SetCurrentRunJoinedDate(now);
        const auto windowStart = State->WindowStartDate();
        // Records the window this run belongs to, which HasAlreadyParticipatedInWindow compares
        // later. The current time stands in when the window has no start.
        State->SetParticipatedRunWindowDate(windowStart ? *windowStart : now);
        Analytics.EventJoined(StageContext(State->CurrentStage + 1));
        break;
    }
    case LiveOpsStatus::Expired: {
        // Cleared so that the next Initialize does not count a level from this run as lost.
        State->HasLevelLeftUnfinished = false;
        const int stageNumber = State->CurrentStage + 1;
        const bool completed = HasStageCompletedRaw();
        Analytics.EventCompleted(
            State->MaxMilestoneInStage, State->MaxStreak, [stageNumber, completed](platform::sdk::ContextMap& map) {
                map.Set(StreakJourneyAnalytics::MaxStageReached, stageNumber);
                // For stage index 1 the stage reached is 2; the stage completed is 2 if its
                // milestones were done, otherwise 1.
                map.Set(StreakJourneyAnalytics::MaxStageCompleted, completed ? stageNumber : stageNumber - 1);
            });
        // An unfinished stage has no mini-game to come, so the event is reset at once. A completed
        // one stays expired until OnMinigameCompleted has paid the reward and resets it.
        if (!completed) {
            SaveState();
            ResetEvent();
        }
        break;
    }
    }
    SaveState();
}

void StreakJourneyManager::OnLevelStarted() {
    _hasPlayedOneLevelInSession = true;
    if (!IsAlive() || Status() != LiveOpsStatus::Joined) return;
    // Saved at the start of the level so that, if the app closes before a win or loss arrives,
    // ResolveLeftUnfinishedLevel finds the mark at the next start and treats the level as lost.
    State->HasLevelLeftUnfinished = true;
    SaveState();
}

void StreakJourneyManager::OnLevelWin() {
    if (!IsAlive() || Status() != LiveOpsStatus::Joined) return;
    State->HasLevelLeftUnfinished = false;
    State->NeedsToSeeLostWindow = false;
    // A completed stage waits for its mini-game: further wins only clear the flags above and add
    // no milestone.
    if (HasStageCompletedRaw()) {
        SaveState();
        return;
    }
    _justProgressed = true;
    State->AdvanceMilestone();
    SaveState();
    // Read after the milestone has advanced, so the win that moves a stage of 3 from 2 to 3 is
    // reported as completing it.
    const bool isAtStageEnd = HasStageCompletedRaw();
    const int stageNumber = State->CurrentStage + 1;
    Analytics.MilestoneCompleted(State->CurrentMilestoneInStage, std::nullopt, std::nullopt, std::nullopt,
                                 StreakJourneyAnalytics::MilestoneType,
                                 [stageNumber, isAtStageEnd](platform::sdk::ContextMap& map) {
                                     map.Set(StreakJourneyAnalytics::StageNumber, stageNumber);
                                     map.Set(StreakJourneyAnalytics::IsStageCompleted, isAtStageEnd);
                                 });
    Analytics.StreakUpdated(State->CurrentStreak, State->MaxStreak, std::nullopt);
    // The last milestone of the last stage ends the run without waiting for its time. The Expired
    // handling sees a completed stage and keeps the state for the final mini-game.
    if (HasJourneyCompletedRaw() && Scheduler()) Scheduler()->TryExpire();
}

// Shared by a real loss and a level left unfinished. Callers must have checked IsAlive, since
// State is used here without a test.
void StreakJourneyManager::LoseStageProgress() {
    if (!HasStageCompletedRaw()) {
        // Decided before the reset, while the milestone count still tells whether anything was
        // lost. A loss at milestone 0 raises no lost window.
        if (State->CurrentMilestoneInStage > 0) State->NeedsToSeeLostWindow = true;
        State->ResetToStageStart();
    }
    SaveState();
}

void StreakJourneyManager::OnLevelLose() {
    // Cleared ahead of the checks so that an earlier win still waiting for the lobby no longer
    // opens the progress windows after a loss.
    _justProgressed = false;
    if (!IsAlive() || Status() != LiveOpsStatus::Joined) return;
    State->HasLevelLeftUnfinished = false;
    LoseStageProgress();
}

void StreakJourneyManager::ResolveLeftUnfinishedLevel() {
    if (!IsAlive() || !State->HasLevelLeftUnfinished || Status() != LiveOpsStatus::Joined) return;
    State->HasLevelLeftUnfinished = false;
    LoseStageProgress();
}

void StreakJourneyManager::ProcessMilestone(int processedIndex) {
    if (!IsAlive()) return;
    const StreakJourneyStageConfig* stage = GetCurrentStageConfig();
    if (!stage) return;
    // Keeps the value between 0 and the stage's milestone count: with 3 milestones, 5 becomes 3
    // and -1 becomes 0. The max guards the clamp against a negative count.
    State->ProcessedMilestoneInStage = std::clamp(processedIndex, 0, std::max(0, stage->MilestonesCount));
    SaveState();
}

std::vector<persistence::RewardMinimal> StreakJourneyManager::OnMinigameCompleted(CardSymbol symbol) {
    const StreakJourneyStageConfig* stage = GetStageConfigClamped(State ? State->CurrentStage : 0);
    if (!stage || !State) return {};
    auto rewards = stage->GetRewards(symbol);
    // Granted before the stage advances, because GrantStageReward takes the stage number for its
    // labels from State.
    GrantStageReward(rewards);
    State->AdvanceStage();
    SaveState();
    // Advancing from the last stage puts CurrentStage past the end, which counts as completed. The
    // flag is saved before the reset, and IsWidgetVisible and CanBeJoined use it to close the rest
    // of the window.
    if (HasJourneyCompletedRaw()) {
        State->HasCompletedLastRun = true;
        SaveState();
        ResetEvent();
    } else if (Status() == LiveOpsStatus::Expired) {
        // The run's time ran out while this mini-game was pending, so the reward is paid but no
        // further stage starts.
        ResetEvent();
    } else {
        // The run goes on, and the next stage is reported as a join of its own with its one-based
        // number.
        Analytics.EventJoined(StageContext(State->CurrentStage + 1));
    }
    return rewards;
}

void StreakJourneyManager::GrantStageReward(const std::vector<persistence::RewardMinimal>& rewards) {
    if (rewards.empty()) return;
    const int stageLevel = State ? State->CurrentStage + 1 : 1;
    const int milestoneLevel = State ? State->CurrentMilestoneInStage : 0;
    // The source label uses the one-based stage, so stage index 0 ends in "_stage_1_completion".
    LiveOpsExtentions::GrantLiveOpsRewards(
        rewards, EVENT_ID, platform::Format("{0}_stage_{1}_completion", ANALYTICS_EVENT_ID, stageLevel));
    for (const auto& reward : rewards)
        Analytics.ItemTransaction(milestoneLevel, persistence::ToString(reward.Type), reward.Amount, true,
                                  StreakJourneyAnalytics::MilestoneType, StageContext(stageLevel));
}

void StreakJourneyManager::TryAppendLobbyTask(shell::MainMenuScheduledActions* actions) {
    if (!actions || !IsAlive() || !IsUnlocked()) return;
    const int priority = actions->Priority(shell::MainMenuFeatureType::StreakJourney);
    using Kettlevane::Essentials::TaskAction;
    // Independent of the status check below, so a loss is still shown after the event has gone
    // back to None. Both tasks may be added in one call, hence the separate tag.
    if (NeedsToSeeLostWindow())
        actions->Append(
            TaskAction::Builder()
                .SetTask([this](platform::CancellationToken ct) { return OpenLostWindowWaitToCloseAll(ct); })
                .Group(-10)
                .Priority(priority)
                .Tag(std::string(EVENT_ID) + "_Lost")
                .Build());
    if (Status() == LiveOpsStatus::None) return;
    const bool invite = CanBeJoined() && (LevelToUnlock == CurrentLevel() || ShouldShowReminder());
    const bool progressed = _justProgressed;
    // Consumed here so that one win opens the windows on one lobby visit only. The return for
    // status None comes earlier and leaves the flag set.
    _justProgressed = false;
    if (!progressed && !invite) return;
    actions->Append(TaskAction::Builder()
                        .SetTask([this](platform::CancellationToken ct) { return OpenWindowsWaitToCloseAll(ct); })
                        .Group(progressed ? -90 : -10)
                        .Priority(priority)
                        .Tag(EVENT_ID)
                        .Build());
}

platform::Task<void> StreakJourneyManager::OpenLostWindowWaitToCloseAll(platform::CancellationToken ctoken) {
    return OpenThenWaitAllClosed([this](platform::CancellationToken ct) { OpenLostWindow(ct); },
                                 [this] { return AllWindowsAreClosed(); }, "OpenLostWindowWaitToCloseAll", ctoken);
}

platform::Task<void> StreakJourneyManager::OpenWindowsWaitToCloseAll(platform::CancellationToken ctoken) {
    return OpenThenWaitAllClosed(
        [this](platform::CancellationToken ct) {
            // Reported when the task runs, not when it is queued, so the stage number is the one
            // the player then sees. A widget click passes true instead.
            Analytics.Impression(false, StageContext(State->CurrentStage + 1));
            TryOpenWindows(ct);
        },
        [this] { return AllWindowsAreClosed(); }, "OpenScreenWaitToCloseAll", ctoken);
}

bool StreakJourneyManager::AllWindowsAreClosed() const {
    // A window still being opened may have no handle stored yet, so the handles alone could make
    // the wait end too early.
    if (OpeningWindowTasks() > 0) return false;
    for (const auto* w : {&_promptWindow, &_infoWindow, &_winWindow, &_lostWindow})
        if (IsOpen(*w)) return false;
    for (const auto* map : {&_stageWindows, &_miniGameWindows})
        for (const auto& [index, window] : *map)
            if (IsOpen(window)) return false;
    return true;
}

void StreakJourneyManager::OnWidgetClicked() {
    if (!IsAlive()) return;
    Analytics.Impression(true, StageContext(State->CurrentStage + 1));
    TryOpenWindows();
}

void StreakJourneyManager::TryOpenWindows(platform::CancellationToken ctoken) {
    // Past the last stage there is no stage left to show, so nothing opens.
    if (!State || State->CurrentStage >= TotalStages()) return;
    // The prompt is for a run not yet joined or a prompt still unseen; in other cases the player
    // goes straight to the stage.
    if (Status() != LiveOpsStatus::Waiting && !NeedsToSeePromptWindow())
        OpenStageWindow(ctoken);
    else
        OpenPromptWindow(ctoken);
}

std::string StreakJourneyManager::StageWindowId(int stageIndex) {
    // Window ids count from one: stage index 0 gives the prefix followed by 1.
    return platform::Format("{0}{1}", STAGE_WINDOW_PREFIX, stageIndex + 1);
}

std::string StreakJourneyManager::MiniGameWindowId(int stageIndex) {
    return platform::Format("{0}{1}", MINIGAME_WINDOW_PREFIX, stageIndex + 1);
}

void StreakJourneyManager::OpenPromptWindow(platform::CancellationToken ctoken) {
    if (!IsAlive()) return;
    // Cleared and saved before opening, so TryOpenWindows goes on to the stage window next time
    // once the event is joined.
    if (State->NeedsToSeePromptWindow) {
        State->NeedsToSeePromptWindow = false;
        SaveState();
    }
    OpenWindow<UIStreakJourneyPromptWindow>([this](UIStreakJourneyPromptWindow* w) { _promptWindow = w; }, ctoken);
}

void StreakJourneyManager::OpenStageWindow(platform::CancellationToken ctoken) {
    if (!IsAlive()) return;
    const int stage = ClampStage(State->CurrentStage);
    // The stage window replaces an open mini-game of the same stage, which is reset before it is
    // closed.
    if (auto found = _miniGameWindows.find(stage); found != _miniGameWindows.end() && IsOpen(found->second)) {
        if (auto* miniGame = dynamic_cast<UIStreakJourneyMiniGameWindow*>(found->second.Get())) {
            miniGame->ResetMinigame();
            miniGame->Close();
        }
    }
    OpenWindow<UIStreakJourneyStageWindow>(
        [this, stage](UIStreakJourneyStageWindow* w) {
            // Keyed by the stage captured at the request, so the handle stays under the right
            // index even if State advances before the window arrives.
            _stageWindows[stage] = w;
            w->Initialize(this, stage).Forget();
        },
        ctoken, StageWindowId(stage));
}

UIStreakJourneyMiniGameWindow* StreakJourneyManager::OpenMiniGameWindow(int stageIndex,
                                                                        platform::CancellationToken ctoken) {
    if (!IsAlive()) return nullptr;
    const int stage = ClampStage(stageIndex);
    return OpenWindow<UIStreakJourneyMiniGameWindow>(
        [this, stage](UIStreakJourneyMiniGameWindow* w) { _miniGameWindows[stage] = w; }, ctoken,
        MiniGameWindowId(stage));
}

void StreakJourneyManager::OpenLostWindow(platform::CancellationToken ctoken) {
    if (!IsAlive()) return;
    if (State->NeedsToSeeLostWindow) {
        State->NeedsToSeeLostWindow = false;
        SaveState();
    }
    OpenWindow<UIStreakJourneyLostWindow>([this](UIStreakJourneyLostWindow* w) { _lostWindow = w; }, ctoken);
}

void StreakJourneyManager::OpenInfoWindow(platform::CancellationToken ctoken) {
    if (!IsAlive()) return;
    // A held info window may carry the handler set by OnJoinClicked, which opens the stage window
    // on closing. It is dropped so that merely reading the info does not lead there.
    if (UILiveopsWindow* held = _infoWindow.Get()) held->NullifyOnClosedHandler();
    OpenWindow<UIStreakJourneyInfoWindow>([this](UIStreakJourneyInfoWindow* w) { _infoWindow = w; }, ctoken);
}

void StreakJourneyManager::OnJoinClicked() {
    if (!IsAlive()) return;
    if (CanBeJoined()) TryJoinEvent();
    // The info window comes between joining and the stage window the first time only; its closed
    // handler then continues to the stage.
    if (State->HasSeenInfoWindow) {
        OpenStageWindow();
        return;
    }
    if (UILiveopsWindow* held = _infoWindow.Get()) held->NullifyOnClosedHandler();
    OpenWindow<UIStreakJourneyInfoWindow>([this](UIStreakJourneyInfoWindow* w) {
        _infoWindow = w;
        w->SetOnClosedHandler([this] { OpenStageWindow(); });
    });
    State->HasSeenInfoWindow = true;
    SaveState();
}

void StreakJourneyManager::ShowRewards(CardSymbol symbol, const std::vector<persistence::RewardMinimal>& rewards) {
    if (UILiveopsWindow* held = _winWindow.Get()) held->NullifyOnClosedHandler();
    Kettlevane::Essentials::DelegateExtentions::InvokeSafe(&OnRefreshWidget, EventId() + ":OnRefreshWidget");
    // Symbol and rewards are captured by value, so they remain valid if the window arrives after
    // this call has returned.
    OpenWindow<UIStreakJourneyWinWindow>([this, symbol, rewards](UIStreakJourneyWinWindow* w) {
        _winWindow = w;
        w->SetOnClosedHandler([this] { CloseMinigameWindows(); });
        // Evaluated when the window arrives. While the run continues, closing the win window also
        // opens the prompt, in addition to closing the mini-games.
        if (Status() == LiveOpsStatus::Joined && !HasJourneyCompletedRaw())
            w->AppendOnClosedHandler([this] { OpenPromptWindow(); });
        w->ShowReward(symbol, rewards);
    });
}

void StreakJourneyManager::CloseMinigameWindows() {
    // Entries stay in the map after their windows close; the IsOpen test skips those and ensures
    // that Get is not null.
    for (auto& [index, window] : _miniGameWindows)
        if (IsOpen(window)) window.Get()->Close();
}

void StreakJourneyManager::SetStagesTutorialDone() {
    if (!State) return;
    State->HasDoneStageTutorial = true;
    SaveState();
}

void StreakJourneyManager::SetMinigamesTutorialDone() {
    if (!State) return;
    State->HasDoneMinigameTutorial = true;
    SaveState();
}

void StreakJourneyManager::ResetMinigame() {
    if (!State) return;
    State->ResetMinigame();
    SaveState();
}

void StreakJourneyManager::ClearData() {
    // Replaces the whole object instead of resetting it, so tutorial and participation records
    // return to their defaults too. It is saved before the event is reset.
    State = std::make_shared<StreakJourneyState>();
    SaveState();
    ResetEvent();
}

UILiveopsWindow* StreakJourneyManager::StageWindow(int stageIndex) const {
    // Looked up with find, since indexing the map would insert an empty entry. The result is null
    // if the stage's window was not opened or no longer exists.
    const auto found = _stageWindows.find(stageIndex);
    return found == _stageWindows.end() ? nullptr : found->second.Get();
}

UIStreakJourneyMiniGameWindow* StreakJourneyManager::MiniGameWindow(int stageIndex) const {
    const auto found = _miniGameWindows.find(stageIndex);
    return found == _miniGameWindows.end() ? nullptr
                                           : dynamic_cast<UIStreakJourneyMiniGameWindow*>(found->second.Get());
}

UILiveopsWindow* StreakJourneyManager::WinWindow() const {
    return _winWindow.Get();
}
UILiveopsWindow* StreakJourneyManager::LostWindow() const {
    return _lostWindow.Get();
}
UILiveopsWindow* StreakJourneyManager::PromptWindow() const {
    return _promptWindow.Get();
}
UILiveopsWindow* StreakJourneyManager::InfoWindow() const {
    return _infoWindow.Get();
}

} // namespace liveevents

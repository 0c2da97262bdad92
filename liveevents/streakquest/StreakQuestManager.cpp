/*
 * Runs the streak quest from joining to payout. Status changes set up and close a run in
 * `OnStatusChangedInternal`; level results move the streak, and a run that is won, lost or out of
 * time ends by asking the scheduler to expire it. An ended run leaves a termination date from
 * which the cooldown is derived, and `Tick` clears it once the cooldown is over. A won run is not
 * reset on expiry: `OnFinishedProgress` pays and resets it after the last milestone's eliminations
 * are processed. `State` is what gets stored, so a change to it needs a `SaveState` to last.
 */
#include "liveevents/streakquest/StreakQuestManager.h"

#include "foundation/localization/LocalizationExtention.h"
#include "foundation/logging/DelegateExtentions.h"
#include "foundation/logging/LoggerUtils.h"
#include "liveevents/core/LiveOpsExtentions.h"
#include "liveevents/streakquest/ui/UIStreakQuestWindows.h"
#include "platform/core/Exceptions.h"
#include "platform/random/Random.h"
#include "platform/tasks/Waits.h"
#include "shell/menu/MainMenuScheduler.h"

#include <algorithm>

namespace liveevents {

using Kettlevane::Essentials::LoggerUtils;
using Kettlevane::Windows::WindowState;

// Reports the window's start, not the moment of joining, so runs joined in the same window share a
// date.
std::optional<platform::DateTime> StreakQuestAnalytics::GetRunDate() const {
    const StreakQuestManager* m = Manager();
    return m && m->State ? m->State->WindowStartDate() : std::nullopt;
}

// `DrawRange` takes an exclusive upper bound; any replacement has to keep that convention.
StreakQuestManager::StreakQuestManager(LiveOpsConstructorArgs args)
    : LiveOpsManager(args), Analytics(this, args.Bridge.get()),
      DrawRange([](int min, int maxExclusive) { return platform::Random::Range(min, maxExclusive); }) {}

StreakQuestManager::~StreakQuestManager() = default;

// Compares the window recorded at joining with the current one; a missing date on either side
// counts as not participated.
bool StreakQuestManager::HasAlreadyParticipatedInWindow() const {
    if (!State) return false;
    const auto start = State->WindowStartDate();
    const auto participated = State->ParticipatedRunWindowDate();
    return start && participated && *start == *participated;
}

// Hides the widget when one win per window is allowed and this window's run was won. After a loss
// it stays, since the player may try again.
bool StreakQuestManager::IsWidgetVisible() const {
    if (!LiveOpsManager::IsWidgetVisible()) return false;
    return !(Config && !Config->LetPlayMultipleTimesInOneWindow && Status() == LiveOpsStatus::Waiting &&
             HasAlreadyParticipatedInWindow() && HasWonLastRun());
}

platform::Task<void> StreakQuestManager::Initialize(std::any config, std::shared_ptr<const ICalendar> calendar,
                                                    platform::CancellationToken ctoken) {
    // `typed` points into `config`, so the shared pointer is copied out before `config` is moved
    // below. A wrong type or a null pointer ends the call before the base class is initialised.
    auto* typed = std::any_cast<std::shared_ptr<StreakQuestConfig>>(&config);
    if (!typed || !*typed) co_return;
    Config = *typed;
    co_await LiveOpsManager::Initialize(std::move(config), std::move(calendar), std::move(ctoken));
    // The cooldown end is kept outside the state, so it has to be derived again in each session.
    // Both steps read the state and the status, hence their place after the base initialisation.
    RefreshCooldownEndDate(HasWonLastRun());
    ResolveLeftUnfinishedLevel();
}

platform::Task<std::shared_ptr<LiveOpsState>> StreakQuestManager::LoadState(platform::CancellationToken ctoken) {
    return Load(this, std::move(ctoken));
}

platform::Task<std::shared_ptr<LiveOpsState>> StreakQuestManager::Load(StreakQuestManager* self,
                                                                       platform::CancellationToken ctoken) {
    // Loads once; a later call returns the state in hand, so changes made since are not replaced
    // by the stored copy.
    if (!self->State)
        self->State =
            co_await LiveOpsExtentions::LoadState<StreakQuestState>(self->RepositoryShared(), self->EventId(), ctoken);
    co_return self->State;
}

void StreakQuestManager::SaveState() {
    if (State) LiveOpsExtentions::SaveState(Repository(), EventId(), State);
}

void StreakQuestManager::ClearData() {
    State = std::make_shared<StreakQuestState>();
    SaveState();
    ResetEvent();
}

// Gives the earlier of the window's end and the run's own time limit. With 1440 minutes, a run
// started on Monday at 10:00 could last until Tuesday at 10:00, but a window closing on Monday at
// 20:00 ends it then.
std::optional<platform::DateTime> StreakQuestManager::GetEventEndDate() const {
    const auto windowEnd = LiveOpsManager::GetEventEndDate();
    const auto start = State ? State->CurrentRunStartDate() : std::nullopt;
    if (!start || !Config) return windowEnd;
    const platform::DateTime runEnd = start->AddMinutes(Config->EventDurationMinutes);
    if (!windowEnd) return runEnd;
    return runEnd < *windowEnd ? runEnd : *windowEnd;
}

// ---- cooldown ----

void StreakQuestManager::RefreshCooldownEndDate(bool hasWon) {
    _cooldownEndDate.reset();
    if (!IsAlive()) return;
    const auto terminated = State->CurrentRunTerminatedDate();
    if (!terminated) return;
    const int minutes = hasWon ? Config->WinCooldownMinutes : Config->FailCooldownMinutes;
    platform::DateTime end = terminated->AddMinutes(minutes);
    const auto windowEnd = LiveOpsManager::GetEventEndDate();
    // The cooldown is cut at the window's end: a loss at 19:50 with 30 minutes would last until
    // 20:20, but in a window closing at 20:00 it ends at 20:00.
    if (windowEnd && !(end < *windowEnd)) end = *windowEnd;
    _cooldownEndDate = end;
}

// Keeps the date and the cooldown end derived from it in step, so set the date through here. It
// does not save; the callers do.
void StreakQuestManager::SetTerminationDate(std::optional<platform::DateTime> date) {
    if (!State) return;
    State->SetCurrentRunTerminatedDate(date);
    RefreshCooldownEndDate(HasWonLastRun());
}

bool StreakQuestManager::CanBeJoined() {
    if (!IsAlive()) return false;
    RefreshCooldownEndDate(HasWonLastRun());
    // A cooldown end blocks joining by being set, even if it has passed. `TryResetAfterCooldown`
    // removes it, so a cooldown of 0 minutes still holds until a tick.
    if (Status() != LiveOpsStatus::Waiting || _cooldownEndDate) return false;
    if (Config->LetPlayMultipleTimesInOneWindow) return true;
    // With one play per window, a win uses it up but a loss does not.
    return !(HasWonLastRun() && HasAlreadyParticipatedInWindow());
}

std::string StreakQuestManager::GetCooldownTimeStr() const {
    if (!_cooldownEndDate) return "--:--";
    // Converts ticks to seconds since the Unix epoch, in floating point to keep fractions of a
    // second.
    const double target = static_cast<double>(_cooldownEndDate->Ticks() - platform::DateTime::UnixEpochTicks) /
                          static_cast<double>(platform::TimeSpan::TicksPerSecond);
    return Kettlevane::Essentials::LocalizationExtention::FormatRemaining(target);
}

// ---- ticks and status ----

void StreakQuestManager::Tick(platform::DateTime nowUtc) {
    LiveOpsManager::Tick(nowUtc);
    if (!IsAlive()) return;
    TryExpireCurrentRun(nowUtc);
    TryResetAfterCooldown(nowUtc);
}

void StreakQuestManager::TryExpireCurrentRun(platform::DateTime now) {
    if (Status() != LiveOpsStatus::Joined || !Scheduler()) return;
    const auto end = GetEventEndDate();
    // Reaching the end exactly counts as over, and so does having no end date at all.
    if (!end || !(now < *end)) Scheduler()->TryExpire();
}

void StreakQuestManager::TryResetAfterCooldown(platform::DateTime now) {
    if (Status() != LiveOpsStatus::Waiting || !_cooldownEndDate || now < *_cooldownEndDate) return;
    // This also clears the cooldown end, which lets `CanBeJoined` succeed again.
    SetTerminationDate(std::nullopt);
    SaveState();
}

void StreakQuestManager::OnStatusChangedInternal(LiveOpsStatus status) {
    if (!State) return;
    switch (status) {
    case LiveOpsStatus::None:
        State->SetCurrentRunStartDate(std::nullopt);
        break;
    case LiveOpsStatus::Waiting:
        State->Reset();
        // A run that ended in this same window keeps its end, so its cooldown applies; a new window forgets it.
        if (!HasAlreadyParticipatedInWindow()) SetTerminationDate(std::nullopt);
        RefreshCooldownEndDate(HasWonLastRun());
        break;
    case LiveOpsStatus::Joined: {
        State->Reset();
        State->JoinedAtLeastOnce = true;
        State->ParticipationCount += 1;
        State->RemainingPlayers = Config ? Config->TotalParticipants : 0;
        const platform::DateTime now = platform::DateTime::UtcNow();
        State->SetCurrentRunStartDate(now);
        const auto windowStart = State->WindowStartDate();
        // Storing the window's start lets `HasAlreadyParticipatedInWindow` test for plain
        // equality.
        State->SetParticipatedRunWindowDate(windowStart ? *windowStart : now);
        // Cleared on joining, so a run that merely runs out of time counts as lost when it
        // expires.
        State->HasWonLastRun = false;
        SetTerminationDate(std::nullopt);
        Analytics.EventJoined();
        break;
    }
    case LiveOpsStatus::Expired: {
        State->HasLevelLeftUnfinished = false;
        const platform::DateTime now = platform::DateTime::UtcNow();
        const auto end = GetEventEndDate();
        // A run that ended while the game was closed is dated to its real end. If it was due at
        // 14:00 and this runs at 15:00, a 30-minute cooldown is already over.
        SetTerminationDate(end && *end < now ? *end : now);
        Analytics.EventCompleted(State->MaxStreak, State->MaxStreak);
        // Kept for the lost window: the reset below clears the run's streak.
        State->LastRunStreak = State->CurrentStreak;
        // A won run keeps its state, because its streak and remaining players are still needed for
        // the last milestone and the reward.
        if (!State->HasWonLastRun) TryResetEvent();
        break;
    }
    }
    SaveState();
}

void StreakQuestManager::TryResetEvent() {
    if (!IsAlive()) return;
    State->Reset();
    ResetEvent();
}

// ---- levels ----

void StreakQuestManager::OnLevelStarted() {
    _hasPlayedOneLevelInSession = true;
    if (!IsAlive() || Status() != LiveOpsStatus::Joined) return;
    // Saved as the level starts, so quitting midway leaves a mark that
    // `ResolveLeftUnfinishedLevel` finds in the next session.
    State->HasLevelLeftUnfinished = true;
    SaveState();
}

void StreakQuestManager::OnLevelWin() {
    if (!IsAlive() || Status() != LiveOpsStatus::Joined) return;
    // Remembered for the lobby, where `TryAppendLobbyTask` uses it to open the main window.
    _justProgressed = true;
    State->HasLevelLeftUnfinished = false;
    State->SetCurrentStreak(State->CurrentStreak + 1);
    Analytics.MilestoneCompleted(State->CurrentStreak, std::nullopt, std::nullopt, std::nullopt,
                                 StreakQuestAnalytics::MilestoneType);
    Analytics.StreakUpdated(State->CurrentStreak, State->MaxStreak, std::nullopt);
    // With 7 milestones, the sixth win saves and the run goes on, while the seventh ends it and
    // leaves saving to the expiry handling.
    if (State->CurrentStreak < Config->TotalMilestones)
        SaveState();
    else
        TerminateRun(true);
}

void StreakQuestManager::OnLevelLose() {
    if (!IsAlive() || Status() != LiveOpsStatus::Joined) return;
    TerminateRun(false);
}

// A level still marked as started when a session begins was abandoned and counts as a loss;
// otherwise closing the game would rescue a failing streak.
void StreakQuestManager::ResolveLeftUnfinishedLevel() {
    if (!IsAlive() || !State->HasLevelLeftUnfinished || Status() != LiveOpsStatus::Joined) return;
    TerminateRun(false);
}

// The outcome is recorded before expiry is requested, since the `Expired` case reads
// `HasWonLastRun` to choose the cooldown and to decide whether to reset.
void StreakQuestManager::TerminateRun(bool hasWon) {
    State->HasWonLastRun = hasWon;
    if (!hasWon) State->NeedsToSeeLostWindow = true;
    if (Scheduler()) Scheduler()->TryExpire();
}

// ---- elimination and reward ----

int StreakQuestManager::SimulateBotElimination(int streak) {
    // Draws how many players remain after milestone `streak` (1 is table entry 0) and returns how
    // many dropped out. With 100 players and bounds of 70 and 95, a draw of 80 leaves 80 and
    // returns 20. Call it once per milestone, as each call draws again from those left.
    if (!IsAlive() || streak < 1) return 0;
    const auto i = static_cast<std::size_t>(streak - 1);
    if (i >= Config->MinWin.size() || i >= Config->MaxWin.size()) {
        // Beyond the tables nobody is eliminated, but the milestone still counts as shown (so a won run pays).
        State->ProcessedStreak = streak;
        SaveState();
        return 0;
    }
    const int remaining = State->RemainingPlayers;
    const int upper = std::min(Config->MaxWin[i], remaining);
    const int min = Config->MinWin[i];
    // A lower bound above the upper one is taken as it stands; the cap below keeps it under the field.
    const int r = min > upper ? min : (DrawRange ? DrawRange(min, upper + 1) : min);
    State->ProcessedStreak = streak;
    // Capping at one below the field makes someone drop out while more than one player is left:
    // with 30 left and a lower bound of 35, `r` is 35 and 29 remain.
    const int n = r < 1 ? 1 : std::max(0, std::min(r, remaining - 1));
    State->RemainingPlayers = std::max(n, 1);
    SaveState();
    return remaining - n;
}

// Splits the pot by integer division and drops the remainder: 5000 among 30 players pays 166. The
// minimum of one player prevents a division by zero.
int StreakQuestManager::CalculateRewardAmount() const {
    const int players = State ? std::max(1, State->RemainingPlayers) : 1;
    return (Config ? Config->RewardAmount : 0) / players;
}

// Has to run before the run is reset, since the amount and the reported streak come from the
// state.
std::vector<persistence::RewardMinimal> StreakQuestManager::ClaimReward() {
    const int amount = CalculateRewardAmount();
    std::vector<persistence::RewardMinimal> rewards{{persistence::RewardType::Coins, amount}};
    LiveOpsExtentions::GrantLiveOpsRewards(rewards, EVENT_ID, REWARD_REASON);
    Analytics.ItemTransaction(State ? State->CurrentStreak : 0, "Coins", amount, true,
                              StreakQuestAnalytics::MilestoneType);
    return rewards;
}

void StreakQuestManager::OnFinishedProgress(UIStreakQuestMainWindow* mainWindow) {
    // The last milestone must have been processed first, because the payout depends on the players
    // left after it.
    if (!IsAlive() || State->ProcessedStreak < Config->TotalMilestones || State->HasClaimedReward) return;
    // Set before granting, so a repeated call stops at the check above and does not pay twice.
    State->HasClaimedReward = true;
    auto rewards = ClaimReward();
    // Copied before the reset, as the win window opens later and shows this run's number.
    const int remaining = State->RemainingPlayers;
    TryResetEvent();
    Kettlevane::Essentials::DelegateExtentions::InvokeSafe(&OnRefreshWidget, EventId() + ":OnRefreshWidget");
    RewardVisuals(this, platform::Handle<UILiveopsWindow>(mainWindow), std::move(rewards), remaining).Forget();
}

platform::Task<void> StreakQuestManager::RewardVisuals(StreakQuestManager* self,
                                                       platform::Handle<UILiveopsWindow> mainWindow,
                                                       std::vector<persistence::RewardMinimal> rewards, int remaining) {
    try {
        if (auto* main = dynamic_cast<UIStreakQuestMainWindow*>(mainWindow.Get())) {
            main->OnRewardStarted();
            co_await platform::Delay(1.5, {});
            // The window may be gone after the delay, so the handle is resolved again instead of
            // reusing `main`.
            if (auto* still = dynamic_cast<UIStreakQuestMainWindow*>(mainWindow.Get())) {
                still->Blocker(false);
                still->Close();
            }
        }
        // Opens even without a main window. The coins are already granted, so a failure here costs
        // only the display.
        self->OpenWinWindow(rewards, remaining);
    } catch (const platform::OperationCanceledException&) {
    } catch (...) {
        LoggerUtils::LogException(std::current_exception(), std::string(EVENT_ID) + "::OnRewardVisuals");
    }
}

bool StreakQuestManager::ShouldShowReminder() const {
    if (!Config || !State || !Config->ShowReminder || State->JoinedAtLeastOnce) return false;
    return IsReminderLevel(Config->LevelFrequencyReminder);
}

// ---- main menu ----

void StreakQuestManager::TryAppendLobbyTask(shell::MainMenuScheduledActions* actions) {
    if (!actions || !IsAlive() || !IsUnlocked()) return;
    const int priority = actions->Priority(shell::MainMenuFeatureType::StreakQuest);
    using Kettlevane::Essentials::TaskAction;
    // Checked before the `None` exit below, so a loss can still be shown when no event is running;
    // a joined run holds it back.
    if (NeedsToSeeLostWindow() && Status() != LiveOpsStatus::Joined)
        actions->Append(
            TaskAction::Builder()
                .SetTask([this](platform::CancellationToken ct) { return OpenLostWindowWaitToCloseAll(ct); })
                .Group(-10)
                .Priority(priority)
                .Tag(std::string(EVENT_ID) + "_Lost")
                .Build());
    if (Status() == LiveOpsStatus::None) return;
    const bool canJoin = CanBeJoined();
    const bool claimable = HasUnclaimedRewards() && Status() == LiveOpsStatus::Expired;
    // A joinable event is offered unasked at the level that unlocks it, or when a reminder is due.
    const bool prompt = canJoin && (LevelToUnlock == CurrentLevel() || ShouldShowReminder());
    const bool progressed = _justProgressed;
    // Used up here, so a win opens the main window once however often the lobby asks.
    _justProgressed = false;
    if (!progressed && !claimable && !prompt) return;
    actions->Append(TaskAction::Builder()
                        .SetTask([this](platform::CancellationToken ct) { return OpenWindowsWaitToCloseAll(ct); })
                        .Group(progressed || claimable ? -90 : -10)
                        .Priority(priority)
                        .Tag(EVENT_ID)
                        .Build());
}

bool StreakQuestManager::AllWindowsAreClosed() const {
    // A window still being opened may have no handle yet, and an empty handle counts as closed
    // below; without this count the wait could end too early.
    if (OpeningWindowTasks() > 0) return false;
    for (const auto* held :
         {&_promptWindow, &_mainWindow, &_findPlayersWindow, &_infoWindow, &_winWindow, &_lostWindow})
        if (const UILiveopsWindow* w = held->Get(); w && w->State() != WindowState::Closed) return false;
    return true;
}

platform::Task<void> StreakQuestManager::OpenWindowsWaitToCloseAll(platform::CancellationToken ctoken) {
    return OpenThenWaitAllClosed(
        [this](platform::CancellationToken ct) {
            Analytics.Impression(false);
            TryOpenWindows(ct);
        },
        [this] { return AllWindowsAreClosed(); }, "OpenScreenWaitToCloseAll", ctoken);
}

platform::Task<void> StreakQuestManager::OpenLostWindowWaitToCloseAll(platform::CancellationToken ctoken) {
    return OpenThenWaitAllClosed([this](platform::CancellationToken ct) { OpenLostWindow(ct); },
                                 [this] { return AllWindowsAreClosed(); }, "OpenLostWindowWaitToCloseAll", ctoken);
}

// ---- windows ----

void StreakQuestManager::OnWidgetClicked() {
    if (!IsAlive()) return;
    Analytics.Impression(true);
    TryOpenWindows();
}

// Statuses other than `Waiting` lead to the main window, so an expired win can still finish its
// progress there and be paid.
void StreakQuestManager::TryOpenWindows(platform::CancellationToken ctoken) {
    if (Status() == LiveOpsStatus::Waiting)
        OpenPromptWindow(ctoken);
    else
        OpenMainWindow(ctoken);
}

void StreakQuestManager::OpenPromptWindow(platform::CancellationToken ctoken) {
    if (!IsAlive()) return;
    OpenWindow<UIStreakQuestPromptWindow>([this](UIStreakQuestPromptWindow* w) { _promptWindow = w; }, ctoken);
}

void StreakQuestManager::OpenMainWindow(platform::CancellationToken ctoken) {
    if (!IsAlive()) return;
    // Closing the find-players window opens the main window; dropping its handler prevents a
    // second opening.
    if (UILiveopsWindow* held = _findPlayersWindow.Get()) held->NullifyOnClosedHandler();
    OpenWindow<UIStreakQuestMainWindow>([this](UIStreakQuestMainWindow* w) { _mainWindow = w; }, ctoken);
}

void StreakQuestManager::OpenLostWindow(platform::CancellationToken ctoken) {
    if (!IsAlive()) return;
    if (State->NeedsToSeeLostWindow) {
        // Cleared and saved before the window opens, so quitting while it is up does not bring the
        // loss back.
        State->NeedsToSeeLostWindow = false;
        SaveState();
    }
    OpenWindow<UIStreakQuestLostWindow>([this](UIStreakQuestLostWindow* w) { _lostWindow = w; }, ctoken);
}

void StreakQuestManager::OpenInfoWindow(platform::CancellationToken ctoken, bool showFindPlayersAfterwards) {
    if (!IsAlive()) return;
    if (UILiveopsWindow* held = _infoWindow.Get()) held->NullifyOnClosedHandler();
    OpenWindow<UIStreakQuestInfoWindow>(
        [this, ctoken, showFindPlayersAfterwards](UIStreakQuestInfoWindow* w) {
            _infoWindow = w;
            // Starts the chain for a first join: closing the info window opens the find-players
            // window, and closing that opens the main one.
            if (showFindPlayersAfterwards) w->SetOnClosedHandler([this, ctoken] { OpenFindPlayersWindow(ctoken); });
        },
        ctoken);
}

void StreakQuestManager::OpenFindPlayersWindow(platform::CancellationToken ctoken) {
    // Handlers left from an earlier opening are removed, so a late close cannot start the chain
    // again.
    if (UILiveopsWindow* held = _infoWindow.Get()) held->NullifyOnClosedHandler();
    if (UILiveopsWindow* held = _findPlayersWindow.Get()) held->NullifyOnClosedHandler();
    OpenWindow<UIStreakQuestFindPlayersWindow>(
        [this, ctoken](UIStreakQuestFindPlayersWindow* w) {
            _findPlayersWindow = w;
            w->SetOnClosedHandler([this, ctoken] { OpenMainWindow(ctoken); });
        },
        ctoken);
}

void StreakQuestManager::OpenWinWindow(const std::vector<persistence::RewardMinimal>& rewards, int remainingPlayers) {
    // The rewards are captured by value, since this callback may run after the caller's list is
    // gone.
    OpenWindow<UIStreakQuestWinWindow>([this, rewards, remainingPlayers](UIStreakQuestWinWindow* w) {
        _winWindow = w;
        w->ShowReward(rewards, remainingPlayers);
    });
}

void StreakQuestManager::OnJoinClicked() {
    // Asked again at the click, because the status or cooldown may have changed while the prompt
    // was open.
    if (!IsAlive() || !CanBeJoined()) return;
    TryJoinEvent();
    if (State->HasSeenInfoWindow) {
        OpenFindPlayersWindow();
        return;
    }
    OpenInfoWindow({}, true);
    State->HasSeenInfoWindow = true;
    SaveState();
}

UILiveopsWindow* StreakQuestManager::PromptWindow() const {
    return _promptWindow.Get();
}
UILiveopsWindow* StreakQuestManager::MainWindow() const {
    return _mainWindow.Get();
}
UILiveopsWindow* StreakQuestManager::FindPlayersWindow() const {
    return _findPlayersWindow.Get();
}
UILiveopsWindow* StreakQuestManager::InfoWindow() const {
    return _infoWindow.Get();
}
UILiveopsWindow* StreakQuestManager::WinWindow() const {
    return _winWindow.Get();
}
UILiveopsWindow* StreakQuestManager::LostWindow() const {
    return _lostWindow.Get();
}

} // namespace liveevents

/*
 * Keeps the race's menu button in step with the race and flies freshly won tokens into it. While
 * subscribed, the widget listens for the menu collecting its tasks; it then moves the won count
 * from the race into its own field and queues a task that plays the burst. Event and task both
 * hold a handle to the widget, so they do nothing once it is gone.
 */
#include "liveevents/leaderboardrace/UILeaderboardRaceWidgetButton.h"

#include "foundation/logging/LoggerUtils.h"
#include "foundation/scheduling/TaskAction.h"
#include "liveevents/leaderboardrace/LeaderboardRaceManager.h"
#include "liveevents/ui/UILiveOpsTokenBurster.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SceneObject.h"
#include "platform/tasks/Waits.h"
#include "shell/menu/MainMenuScheduler.h"

namespace liveevents {

LeaderboardRaceManager* UILeaderboardRaceWidgetButton::Race() const {
    return dynamic_cast<LeaderboardRaceManager*>(_manager);
}

void UILeaderboardRaceWidgetButton::Subscribe() {
    // The base call may leave the widget unsubscribed or find it subscribed already. The menu
    // event is joined just on the change from off to on, so a repeated call can't add a second
    // listener and lose the first token.
    const bool wasSubscribed = _subscribed;
    UILiveOpsWidgetButton::Subscribe();
    if (!_subscribed || wasSubscribed) return;
    _collectToken = shell::MainMenuScheduledActions::OnCollectTasks.Subscribe(
        [handle = platform::Handle<UILeaderboardRaceWidgetButton>(this)](shell::MainMenuScheduledActions* actions) {
            if (auto* widget = handle.Get()) widget->AppendTokensBurst(actions);
        });
}

void UILeaderboardRaceWidgetButton::Unsubscribe() {
    if (_collectToken) shell::MainMenuScheduledActions::OnCollectTasks.Unsubscribe(_collectToken);
    // Zero stands for no subscription, which makes a second Unsubscribe skip the event.
    _collectToken = 0;
    UILiveOpsWidgetButton::Unsubscribe();
}

void UILeaderboardRaceWidgetButton::RefreshNotification() {
    auto* race = Race();
    if (!IsAlive() || !race) {
        UILiveOpsWidgetButton::RefreshNotification();
        return;
    }
    SetNotification(race->Status() == LiveOpsStatus::Expired || !race->GetUnclaimedMilestones().empty());
}

void UILeaderboardRaceWidgetButton::AppendTokensBurst(shell::MainMenuScheduledActions* actions) {
    UILiveOpsTokenBurster::ResetIncrementalDelay();
    auto* race = Race();
    // Leaving here keeps the won tokens on the race, so a later collection can still show them.
    if (!actions || !IsAlive() || !race || !tokenBurster.Get()) return;
    _tokensCount = race->RecentlyWonTokens();
    if (_tokensCount <= 0) return;
    // The count now lives in _tokensCount; clearing it on the race keeps the next collection from
    // flying the same tokens again.
    race->SetRecentlyWonTokens(0);
    actions->Append(Kettlevane::Essentials::TaskAction::Builder()
                        .SetTask([handle = platform::Handle<UILeaderboardRaceWidgetButton>(this)](
                                     platform::CancellationToken token) -> platform::Task<void> {
                            if (auto* widget = handle.Get()) return widget->BurstTokens(std::move(token));
                            return platform::CompletedTask();
                        })
                        .Group(BurstGroup)
                        .Priority(actions->Priority(shell::MainMenuFeatureType::LeaderboardRace))
                        .Tag(BurstTag)
                        .Build());
}

// Cancellation ends the burst quietly and other exceptions are logged, so neither reaches the code
// that awaits the task.
platform::Task<void> UILeaderboardRaceWidgetButton::BurstTokens(platform::CancellationToken token) {
    try {
        auto* burster = tokenBurster.Get();
        if (_tokensCount <= 0 || !burster) co_return;
        const auto handle = platform::Handle<UILeaderboardRaceWidgetButton>(this);
        co_await platform::Delay(UILiveOpsTokenBurster::GetIncrementalDelay(), token);
        auto* widget = handle.Get();
        burster = tokenBurster.Get();
        if (!widget || !burster) co_return;
        // The widget may have gone with the menu while waiting: only the handle's object is read from here on.
        burster->BurstAsync(widget->gameObject()->name(), widget->_tokensCount, token).Forget();
        // The burst itself is not awaited. This delay is what holds the task open, so
        // schedulerDuration sets how long the queue waits; a negative value counts as 0.
        const float wait = widget->schedulerDuration;
        co_await platform::Delay(wait > 0 ? wait : 0, token);
    } catch (const platform::OperationCanceledException&) {
    } catch (...) {
        Kettlevane::Essentials::LoggerUtils::LogException(std::current_exception(), BurstTag);
    }
}

} // namespace liveevents

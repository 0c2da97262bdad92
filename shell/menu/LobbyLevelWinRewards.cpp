/*
 * Turns the coins held back from the last win into one task of the menu flow. Awake reads the
 * amount and subscribes, the collect callback appends the task, and FlyAsync runs the burst and
 * then calls Release. OnDestroy calls Release too, which covers a menu that is left before or
 * during the flight.
 */
#include "shell/menu/LobbyLevelWinRewards.h"

#include "foundation/logging/LoggerUtils.h"
#include "persistence/rewards/RewardTypes.h"
#include "shell/menu/MainMenuLevels.h"
#include "shell/menu/MainMenuScheduler.h"
#include "shell/screen/GameScreen.h"

namespace shell {

using Kettlevane::Essentials::TaskAction;

void LobbyLevelWinRewardsGranter::Awake() {
    held_ = UICoins::PendingFakeAmount();
    // With nothing held back, released_ keeps its initial true: no task is scheduled and Release
    // does nothing.
    if (held_ <= 0) return;
    released_ = false;
    auto self = platform::Handle<LobbyLevelWinRewardsGranter>(this);
    collectToken_ = MainMenuScheduledActions::OnCollectTasks.Subscribe([self](MainMenuScheduledActions* schedule) {
        if (LobbyLevelWinRewardsGranter* g = self.Get()) g->OnCollectMainMenuScheduledTasks(schedule);
    });
}

void LobbyLevelWinRewardsGranter::OnDestroy() {
    MainMenuScheduledActions::OnCollectTasks.Unsubscribe(collectToken_);
    Release();
}

void LobbyLevelWinRewardsGranter::OnCollectMainMenuScheduledTasks(MainMenuScheduledActions* schedule) {
    // Unsubscribes at the first collection, since a second one would append a second flight for
    // the same coins.
    MainMenuScheduledActions::OnCollectTasks.Unsubscribe(collectToken_);
    if (!schedule || released_) return;
    auto self = platform::Handle<LobbyLevelWinRewardsGranter>(this);
    schedule->Append(TaskAction::Builder()
                         .SetTask([self](platform::CancellationToken token) -> platform::Task<void> {
                             if (LobbyLevelWinRewardsGranter* g = self.Get()) return g->FlyAsync(token);
                             return {};
                         })
                         .Group(-80)
                         .Priority(0)
                         .Tag(Tag)
                         .Build());
}

void LobbyLevelWinRewardsGranter::Release() {
    // FlyAsync and OnDestroy can both get here; the flag lets the zero amount be announced only
    // once.
    if (released_) return;
    released_ = true;
    // The counter stops holding the coins back and counts up to the full amount.
    persistence::RewardEvents::OnFakeAmountChanged.InvokeSafe("level_win_rewards", persistence::RewardType::Coins, 0);
}

platform::Task<void> LobbyLevelWinRewardsGranter::FlyAsync(platform::CancellationToken cancellation) {
    if (released_) co_return;
    persistence::UIDistributableTarget* target = Target.Get();
    if (Burster && target) {
        persistence::CoinBurstArgs burst;
        burst.Count = held_;
        burst.SpawnPosition = MainMenuLevels::CoinSpawnPoint();
        burst.Target = target;
        burst.ShowText = true;
        // The burster never fails toward its caller; cancelled with the flow, it ends at once. The menu may be gone
        // by then (its unload released the coins already).
        auto burster = Burster;
        // The local burster keeps that object alive across the await, and the handle tells
        // afterwards whether this component still exists. No member may be touched after the await
        // without that check.
        auto self = platform::Handle<LobbyLevelWinRewardsGranter>(this);
        co_await burster->BurstAsync(std::move(burst), cancellation);
        if (LobbyLevelWinRewardsGranter* g = self.Get()) g->Release();
        co_return;
    }
    Release();
}

} // namespace shell

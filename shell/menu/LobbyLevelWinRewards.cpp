#include "shell/menu/LobbyLevelWinRewards.h"

#include "foundation/logging/LoggerUtils.h"
#include "persistence/rewards/RewardTypes.h"
#include "platform/tasks/Waits.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "shell/menu/MainMenuLevels.h"
#include "shell/menu/MainMenuScheduler.h"
#include "shell/screen/GameScreen.h"

#include <algorithm>
#include <cmath>

namespace shell {

using Kettlevane::Essentials::TaskAction;

void LobbyLevelWinRewardsGranter::Awake() {
    held_ = UICoins::PendingFakeAmount();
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
    for (auto& c : coins_)
        if (platform::SceneObject* o = c.Get()) platform::Object::Destroy(o);
    coins_.clear();
    flight_ = -1;
    if (released_) return;
    released_ = true;
    // The counter stops holding the coins back and counts up to the full amount.
    persistence::RewardEvents::OnFakeAmountChanged.InvokeSafe("level_win_rewards", persistence::RewardType::Coins, 0);
}

platform::Task<void> LobbyLevelWinRewardsGranter::FlyAsync(platform::CancellationToken cancellation) {
    if (released_) co_return;
    platform::SceneObject* layer = FlightLayer.Get();
    if (layer && Target.Alive()) {
        const platform::Vector3 from = MainMenuLevels::CoinSpawnPoint();
        for (int i = 0; i < CoinCount; ++i) {
            platform::SceneObject* coin = platform::ui::CreateUiObject("Coin", layer);
            coin->GetComponent<platform::ui::RectTransform>()->SetSizeDelta({70, 70});
            auto* img = coin->AddComponent<platform::ui::Image>();
            img->sprite = platform::ui::Sprite::Shape(platform::ui::SpriteShape::Circle);
            img->color = {0.98f, 0.78f, 0.20f, 1};
            img->raycastTarget = false;
            coin->transform()->SetPosition(from);
            coins_.emplace_back(coin);
        }
        flight_ = 0;
    }
    try {
        co_await platform::Delay(FlightSeconds + 0.05 * CoinCount, cancellation);
    } catch (...) {
        // Cancelled with the flow: the coins are released all the same.
    }
    Release();
}

void LobbyLevelWinRewardsGranter::Update() {
    if (flight_ < 0) return;
    flight_ += platform::Time::deltaTime();
    platform::SceneObject* target = Target.Get();
    if (!target) return;
    const platform::Vector3 from = MainMenuLevels::CoinSpawnPoint();
    const platform::Vector3 to = target->transform()->position();
    for (std::size_t i = 0; i < coins_.size(); ++i) {
        platform::SceneObject* coin = coins_[i].Get();
        if (!coin) continue;
        // Each coin leaves a little after the previous one and arcs up on its way.
        const float t = std::clamp((flight_ - 0.05f * static_cast<float>(i)) / FlightSeconds, 0.0f, 1.0f);
        const float eased = t * t * (3 - 2 * t);
        platform::Vector3 p = from + (to - from) * eased;
        p.x += std::sin(t * 3.14159265f) * 120.0f * (i % 2 == 0 ? 1.0f : -1.0f);
        coin->transform()->SetPosition(p);
        coin->SetActive(t < 1);
    }
}

} // namespace shell

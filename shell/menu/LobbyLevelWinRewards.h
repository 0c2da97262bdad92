// The coins of the last won level, held back by the main menu's coin counter, fly from the level strip to the
// counter as a task of the main-menu flow; the counter then counts up. The held-back amount is released on every
// path (flight done, flow cancelled, menu left), so the counter never stays short.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tasks/Task.h"

#include <vector>

namespace shell {

class MainMenuScheduledActions;

class LobbyLevelWinRewardsGranter : public platform::Component {
public:
    static constexpr const char* Tag = "level_win_rewards_granter";
    static constexpr int CoinCount = 8;
    static constexpr float FlightSeconds = 0.8f;

    // The counter the coins fly to, and the layer they fly in.
    platform::Handle<platform::SceneObject> Target;
    platform::Handle<platform::SceneObject> FlightLayer;

    int HeldCoins() const { return held_; }
    bool Released() const { return released_; }
    void OnCollectMainMenuScheduledTasks(MainMenuScheduledActions* schedule);
    platform::Task<void> FlyAsync(platform::CancellationToken cancellation);
    void Release();

protected:
    // Runs before the counter takes the held-back amount: add this component before the coin counter.
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    int held_ = 0;
    bool released_ = true;
    platform::EventToken collectToken_ = 0;
    std::vector<platform::Handle<platform::SceneObject>> coins_;
    float flight_ = -1;
};

} // namespace shell

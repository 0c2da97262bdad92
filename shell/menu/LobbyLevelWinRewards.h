// The coins of the last won level, held back by the main menu's coin counter, burst from the level strip to the
// counter through the coin burster as a task of the main-menu flow: its "+N" shows at the strip for its hold and the
// counter rises with every coin that lands. The held-back amount is released on every path (burst done, flow
// cancelled, menu left, no burster), so the counter never stays short.
#pragma once

#include "persistence/flights/CoinBurster.h"
#include "persistence/flights/UIDistributableTarget.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tasks/Task.h"

#include <memory>

namespace shell {

class MainMenuScheduledActions;

class LobbyLevelWinRewardsGranter : public platform::Component {
public:
    static constexpr const char* Tag = "level_win_rewards_granter";

    // The coin counter the coins land on, and the burster that flies them.
    platform::Handle<persistence::UIDistributableTarget> Target;
    std::shared_ptr<persistence::CoinBurster> Burster;

    int HeldCoins() const { return held_; }
    bool Released() const { return released_; }
    void OnCollectMainMenuScheduledTasks(MainMenuScheduledActions* schedule);
    platform::Task<void> FlyAsync(platform::CancellationToken cancellation);
    void Release();

protected:
    // Runs before the counter takes the held-back amount: add this component before the coin counter.
    void Awake() override;
    void OnDestroy() override;

private:
    int held_ = 0;
    bool released_ = true;
    platform::EventToken collectToken_ = 0;
};

} // namespace shell

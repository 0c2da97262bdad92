// The win panel's offer to double the level's coin payout for a rewarded video ("DoublePayout"): the two-button
// layout while the placement is offered, the single button otherwise and once the video paid; the doubled total on
// the panel. It also shows the leaderboard race's row after a win when the race provides one.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Animator.h"
#include "platform/ui/Text.h"
#include "shell/screen/IWinRaceSection.h"

#include <memory>

namespace shell {

class RvPlacementButton;

class WinFlowUIHandler : public platform::Component {
public:
    static constexpr const char* PayoutPlacement = "rewarded_video";
    static constexpr const char* RvTrigger = "RV";

    platform::Handle<RvPlacementButton> rvPlacementButton;
    platform::Handle<platform::ui::Text> coinsRewardText;
    platform::Handle<platform::render::Animator> animator;
    platform::Handle<platform::SceneObject> singleButtonContainer;
    platform::Handle<platform::SceneObject> doubleButtonContainer;
    std::shared_ptr<IWinRaceSection> LeaderboardRaceMultiplierSection;

    // The coins the video adds: floor(base x multiplier) in single precision.
    static int DoublePayoutAmount(int baseCoinReward, float coinMultiplier);
    void Activate(int baseCoinReward, float coinMultiplier, bool isGoingToMainMenu);
    void LeaderBoardSectionActivation(bool active);
    void TryRefreshLeaderboardRaceOnWin();
    void OnAdSuccess();

    int doublePayoutAmount() const { return _doublePayoutAmount; }
    bool claimed() const { return _claimed; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int _doublePayoutAmount = 0;
    bool _claimed = false;
    bool _isGoingToMainMenu = false;
};

} // namespace shell

/*
 * Offers the win's coins a second time for a video and keeps the panel's buttons and total in step
 * with that offer. Activate must run for each win: it stores the payout, reopens the claim and
 * picks the button layout. OnAdSuccess, registered with the video button while the panel is
 * enabled, then pays from those stored values.
 */
#include "shell/screen/WinFlowUIHandler.h"

#include "persistence/inventory/InventoryServiceExtensions.h"
#include "shell/rewarded/RvPlacementButton.h"
#include "shell/screen/GameScreen.h"

#include <cmath>
#include <limits>

namespace shell {

namespace {
void Show(const platform::Handle<platform::SceneObject>& object, bool shown) {
    if (platform::SceneObject* o = object.Get()) o->SetActive(shown);
}
} // namespace

int WinFlowUIHandler::DoublePayoutAmount(int baseCoinReward, float coinMultiplier) {
    // Fractions are dropped: 25 coins at 1.5 make 37.5, so 37.
    const float product = std::floor(static_cast<float>(baseCoinReward) * coinMultiplier);
    // Remote values could make the product huge or not a number: no coins rather than an undefined conversion.
    if (!(product >= 0)) return 0;
    // Capped at half the int range because OnAdSuccess doubles the amount: 2 * 1073741823 =
    // 2147483646 still fits.
    if (product >= static_cast<float>(std::numeric_limits<int>::max() / 2)) return std::numeric_limits<int>::max() / 2;
    return static_cast<int>(product);
}

void WinFlowUIHandler::Awake() {
    LeaderBoardSectionActivation(false);
}

void WinFlowUIHandler::OnEnable() {
    if (RvPlacementButton* video = rvPlacementButton.Get()) {
        auto self = platform::Handle<WinFlowUIHandler>(this);
        video->RegisterCallbacks(
            [self] {
                if (WinFlowUIHandler* panel = self.Get()) panel->OnAdSuccess();
            },
            nullptr, nullptr);
    }
}

void WinFlowUIHandler::OnDisable() {
    if (RvPlacementButton* video = rvPlacementButton.Get()) video->UnregisterCallbacks();
}

void WinFlowUIHandler::Activate(int baseCoinReward, float coinMultiplier, bool isGoingToMainMenu) {
    _isGoingToMainMenu = isGoingToMainMenu;
    _claimed = false;
    _doublePayoutAmount = DoublePayoutAmount(baseCoinReward, coinMultiplier);
    bool offered = false;
    if (RvPlacementButton* video = rvPlacementButton.Get()) {
        // Refreshed before it is read, so the layout follows the placement's present state.
        video->UpdateVisibility();
        offered = video->IsVisible();
    }
    Show(singleButtonContainer, !offered);
    Show(doubleButtonContainer, offered);
    TryRefreshLeaderboardRaceOnWin();
}

void WinFlowUIHandler::LeaderBoardSectionActivation(bool active) {
    if (LeaderboardRaceMultiplierSection) LeaderboardRaceMultiplierSection->SetSectionActive(active);
}

void WinFlowUIHandler::TryRefreshLeaderboardRaceOnWin() {
    if (!LeaderboardRaceMultiplierSection) return;
    // Switched off first, so a race the player has not joined leaves no row from an earlier win.
    LeaderBoardSectionActivation(false);
    if (!LeaderboardRaceMultiplierSection->IsRaceJoined()) return;
    LeaderBoardSectionActivation(true);
    LeaderboardRaceMultiplierSection->InitializeAndUpdate();
}

void WinFlowUIHandler::OnAdSuccess() {
    // Pays once per Activate, even if the success callback comes again.
    if (_claimed) return;
    _claimed = true;
    Show(doubleButtonContainer, false);
    Show(singleButtonContainer, true);
    // The total is for display and the menu counter; only the single amount is earned below. With
    // a payout of 37 the panel reads "+74" and 37 coins are added.
    const int total = 2 * _doublePayoutAmount;
    // The main menu flies the doubled total in: its counter holds it back until then.
    if (_isGoingToMainMenu) UICoins::SetPendingFakeAmount(total);
    persistence::InventoryServiceExtensions::EarnCoins(_doublePayoutAmount,
                                                       persistence::TransactionCost::RV(PayoutPlacement), true);
    if (platform::render::Animator* a = animator.Get()) a->SetTrigger(RvTrigger);
    if (platform::ui::Text* text = coinsRewardText.Get()) text->SetText("+" + std::to_string(total));
}

} // namespace shell

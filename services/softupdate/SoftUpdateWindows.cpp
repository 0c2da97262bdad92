/*
 * Runs the three soft-update windows from opening to closing. OnAwake wires each window's button;
 * in the update and reward windows StartShowProcess resets the per-show flag and copies the
 * service's current values into the widgets before the base class starts showing. A press and a
 * close share that flag, so BeforeClosing can tell whether the main button was used and choose its
 * analytics event accordingly. Claiming a reward continues in a coroutine that may outlast the
 * window, so it works from local copies and a handle.
 */
#include "services/softupdate/SoftUpdateWindows.h"

#include "foundation/logging/LoggerUtils.h"
#include "persistence/flights/CoinBurster.h"
#include "platform/core/Transform.h"
#include "platform/sdk/TolmicBrask.h"
#include "platform/text/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/softupdate/SoftUpdateService.h"
#include "shell/localization/Localization.h"

namespace services {

using Kettlevane::Essentials::LoggerUtils;

namespace {
// The sign is fixed text: 50 becomes "+50" and 0 becomes "+0".
std::string PlusAmount(std::int32_t amount) {
    return platform::Format("+{0}", amount);
}
} // namespace

// --- update prompt ---

void SoftUpdateWindow::OnAwake() {
    Window::OnAwake();
    // The click handler holds a handle instead of a bare this, so a click that arrives once the
    // window is gone does nothing.
    if (platform::ui::Button* b = updateNowButton.Get())
        b->onClick.Subscribe([self = platform::Handle<SoftUpdateWindow>(this)] {
            if (SoftUpdateWindow* w = self.Get()) w->OnUpdateNowPressed();
        });
}

void SoftUpdateWindow::StartShowProcess() {
    // Cleared on each show; a press left over from an earlier show would otherwise suppress the
    // "x_button" event.
    _didPressUpdate = false;
    if (_service) {
        // Kept for the analytics calls, so a press or close reports the reward state and version
        // this show was set up with, even if the config changes meanwhile.
        _hasReward = _service->RewardAmount() > 0;
        _targetVersion = _service->MinUpdateVersion();
        if (platform::SceneObject* close = closeButton.Get()) close->SetActive(!_service->IsForceUpdate());
        if (platform::SceneObject* bubble = rewardBubble.Get()) bubble->SetActive(_hasReward);
        if (platform::ui::Text* amount = rewardAmountText.Get()) amount->SetText(PlusAmount(_service->RewardAmount()));
        if (shell::Translator* translator = descriptionTranslator.Get()) {
            translator->key = _hasReward ? DescriptionWithRewardKey : DescriptionNoRewardKey;
            translator->Translate();
        }
    }
    Window::StartShowProcess();
}

void SoftUpdateWindow::OnUpdateNowPressed() {
    // The window stays open after the store call; the flag tells BeforeClosing that the press has
    // already been reported.
    _didPressUpdate = true;
    SoftUpdateAnalytics::TrackUpdatePopupAction(_hasReward, "update_now_button", _targetVersion);
    platform::sdk::AppInfo::OpenStore();
}

void SoftUpdateWindow::BeforeClosing() {
    // Sent for whatever closes the window without a press on the update button, not just for the
    // close button.
    if (!_didPressUpdate) SoftUpdateAnalytics::TrackUpdatePopupAction(_hasReward, "x_button", _targetVersion);
    Window::BeforeClosing();
}

// --- reward ---

void SoftUpdateRewardWindow::OnAwake() {
    Window::OnAwake();
    if (platform::ui::Button* b = claimButton.Get())
        b->onClick.Subscribe([self = platform::Handle<SoftUpdateRewardWindow>(this)] {
            if (SoftUpdateRewardWindow* w = self.Get()) w->OnClaimPressed();
        });
}

void SoftUpdateRewardWindow::StartShowProcess() {
    _didClaim = false;
    if (platform::ui::Button* b = claimButton.Get()) b->SetInteractable(true);
    if (platform::ui::Text* amount = rewardAmountText.Get(); amount && _service)
        amount->SetText(PlusAmount(_service->RewardAmount()));
    Window::StartShowProcess();
}

void SoftUpdateRewardWindow::OnClaimPressed() {
    // A second press while the grant is still running stops here, so one show starts at most one
    // grant.
    if (_didClaim) return;
    _didClaim = true;
    if (platform::ui::Button* b = claimButton.Get()) b->SetInteractable(false);
    GrantAndClose().Forget();
}

platform::Task<void> SoftUpdateRewardWindow::GrantAndClose() {
    // Everything needed after the co_await is copied first, because the window may be destroyed
    // while the grant is pending; from there on, members are reached only through the handle.
    const auto self = platform::Handle<SoftUpdateRewardWindow>(this);
    SoftUpdateService* service = _service;
    persistence::CoinBurster* burster = _coinBurster;
    const std::int32_t amount = service ? service->RewardAmount() : 0;
    const platform::Vector3 position = transform()->position();
    try {
        if (service) co_await service->GrantRewardAndClearFlag({});
        SoftUpdateAnalytics::TrackRewardPopupAction();
        // The coin flight needs a burster and at least one coin: an amount of 50 sends Count 50,
        // while 0 skips the flight but still reports and closes.
        if (burster && amount >= 1) {
            persistence::CoinBurstArgs args;
            args.Count = amount;
            args.SpawnPosition = position;
            args.ShowText = true;
            burster->Burst(std::move(args), {});
        }
    } catch (...) {
        // Nobody awaits this task, so a failure is logged here and the window still closes below.
        LoggerUtils::LogException(std::current_exception(), "");
    }
    if (SoftUpdateRewardWindow* w = self.Get()) w->Close();
}

void SoftUpdateRewardWindow::BeforeClosing() {
    if (!_didClaim) SoftUpdateAnalytics::TrackRewardPopupAction();
    Window::BeforeClosing();
}

// --- broken-version warning ---

void SoftUpdateErrorWindow::OnAwake() {
    Window::OnAwake();
    if (platform::ui::Button* b = gotItButton.Get())
        b->onClick.Subscribe([self = platform::Handle<SoftUpdateErrorWindow>(this)] {
            if (SoftUpdateErrorWindow* w = self.Get()) {
                SoftUpdateAnalytics::TrackErrorPopupAction();
                w->Close();
            }
        });
}

} // namespace services

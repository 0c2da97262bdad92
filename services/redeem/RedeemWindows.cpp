/*
 * Takes a typed redeem code through local checks, the service call and the grant, then opens a
 * second window that shows the rewards. A submit click starts ClaimAsync, which locks the field
 * and button only once the local checks have passed. Each claim has its own cancellation source,
 * so closing or destroying the pop-up cancels the request, and a claim cancelled before its answer
 * is handled grants nothing. _isClaiming lets one claim run at a time and is cleared at the end of
 * that claim. The grant comes before the rewards window, so a failure to open that window loses
 * nothing.
 */
#include "services/redeem/RedeemWindows.h"

#include "foundation/logging/LoggerUtils.h"
#include "platform/core/Exceptions.h"
#include "platform/log/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/text/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "services/redeem/RedeemService.h"
#include "shell/localization/UILocalizationHelper.h"
#include "shell/windows/WindowManager.h"

namespace services {

using Kettlevane::Essentials::LoggerUtils;
using Kettlevane::Windows::UIRootType;
using Kettlevane::Windows::WindowManager;

namespace {
// Computed once, on the first call. The same hash addresses two things, the bool parameter in
// SetBool and the state in HasState and Play, so the parameter and the state in
// CodeFieldAnimations must both keep this exact name.
int InvalidHash() {
    static const int hash = platform::render::Animator::StringToHash("Invalid");
    return hash;
}
} // namespace

std::shared_ptr<const platform::render::AnimatorController> PopUpRedeem::CodeFieldAnimations(const std::string& frame,
                                                                                             const std::string& field) {
    using namespace platform::render;
    auto c = std::make_shared<AnimatorController>();
    c->name = "RedeemCodeField";
    c->parameters.push_back({"Invalid", AnimatorControllerParameterType::Bool});
    // The Active tracks below vary only x, 0 for hidden and 1 for shown; the LocalPosition track
    // uses x as the sideways offset and leaves y at 0.
    auto key = [](float time, float x, float y = 0) { return AnimationKey{time, {x, y, 1, 0}}; };
    auto when = [](const char* to, AnimatorConditionMode mode) {
        AnimatorStateTransition t;
        t.destinationState = to;
        t.conditions.push_back({mode, "Invalid", 0});
        return t;
    };
    AnimatorState normal;
    normal.name = "Normal";
    normal.loop = true;
    // Normal writes the frame's Active as well, 0 from start to end, so that coming back from
    // Invalid hides the frame again.
    normal.tracks = {{frame, AnimatedProperty::Active, {key(0, 0), key(1, 0)}}};
    // The two transitions test the same bool in opposite ways, so for one value of it the machine
    // settles in one state and does not bounce between them.
    normal.transitions = {when("Invalid", AnimatorConditionMode::If)};
    AnimatorState invalid;
    invalid.name = "Invalid";
    invalid.length = 0.4f;
    // Back and forth, smaller each time, ending where it started; the frame stays while the error does.
    invalid.tracks = {{frame, AnimatedProperty::Active, {key(0, 1), key(1, 1)}},
                      {field,
                       AnimatedProperty::LocalPosition,
                       {key(0, 0), key(0.15f, -24), key(0.35f, 20), key(0.55f, -12), key(0.75f, 6), key(1, 0)}}};
    invalid.transitions = {when("Normal", AnimatorConditionMode::IfNot)};
    AnimatorControllerLayer layer;
    layer.states = {normal, invalid};
    layer.defaultState = "Normal";
    c->layers.push_back(std::move(layer));
    return c;
}

// Each dependency may be null: ClaimAsync then shows the server error without a service, skips the
// grant without a granter, and opens no rewards window without a manager. The manager is a plain
// pointer that the pop-up does not own.
void PopUpRedeem::Construct(std::shared_ptr<IRedeemService> redeemService,
                            std::shared_ptr<RedeemRewardGranter> rewardGranter, WindowManager* windowManager) {
    _redeemService = std::move(redeemService);
    _rewardGranter = std::move(rewardGranter);
    _windowManager = windowManager;
}

void PopUpRedeem::OnAwake() {
    Window::OnAwake();
    // The handlers hold a handle instead of a raw this, so an event that arrives after the window
    // is gone finds nothing and returns.
    const auto self = platform::Handle<PopUpRedeem>(this);
    if (platform::ui::Button* b = submitButton.Get())
        submitToken_ = b->onClick.Subscribe([self] {
            if (PopUpRedeem* p = self.Get()) p->OnSubmitClicked();
        });
    if (platform::ui::InputField* field = inputField.Get())
        inputToken_ = field->onValueChanged.Subscribe([self](const std::string&) {
            if (PopUpRedeem* p = self.Get()) p->OnInputChanged();
        });
}

void PopUpRedeem::OnWindowDestroyed() {
    CancelPendingClaim();
    if (platform::ui::Button* b = submitButton.Get()) b->onClick.Unsubscribe(submitToken_);
    if (platform::ui::InputField* field = inputField.Get()) field->onValueChanged.Unsubscribe(inputToken_);
    submitToken_ = inputToken_ = 0;
    Window::OnWindowDestroyed();
}

// The reset comes before the base class starts the show, so a reopened pop-up does not appear with
// the last code or error in it.
void PopUpRedeem::StartShowProcess() {
    ResetState();
    Window::StartShowProcess();
}

void PopUpRedeem::BeforeClosing() {
    CancelPendingClaim();
    Window::BeforeClosing();
}

// Resets what the player sees but not _isClaiming: a cancelled claim that is still unwinding
// clears that flag itself, and a submit is ignored until then.
void PopUpRedeem::ResetState() {
    if (platform::ui::InputField* field = inputField.Get()) {
        // Set without notification, so OnInputChanged does not run for an edit the player did not
        // make; the error is cleared explicitly below.
        field->SetTextWithoutNotify("");
        field->ActivateInputField();
    }
    ClearError();
    SetLoadingState(false);
}

// The reverse of SetInvalid. With the bool false the animator leaves Invalid through its IfNot
// transition, which also takes the frame away.
void PopUpRedeem::ClearError() {
    if (platform::render::Animator* animator = inputAnimator.Get()) animator->SetBool(InvalidHash(), false);
    if (platform::ui::Text* label = errorLabel.Get()) label->gameObject()->SetActive(false);
}

void PopUpRedeem::OnInputChanged() {
    ClearError();
}

void PopUpRedeem::SetLoadingState(bool loading) {
    if (platform::ui::Button* b = submitButton.Get()) b->SetInteractable(!loading);
    if (platform::ui::InputField* field = inputField.Get()) field->SetInteractable(!loading);
}

void PopUpRedeem::SetInvalid(const std::string& errorLocalizationKey) {
    if (platform::render::Animator* animator = inputAnimator.Get()) {
        // The bool has to be true before Play jumps to the state, otherwise the IfNot transition
        // would lead straight back to Normal.
        animator->SetBool(InvalidHash(), true);
        // A new error shakes the field again, even with the last one still shown.
        if (animator->HasState(0, InvalidHash())) animator->Play(InvalidHash(), 0, 0.0f);
    }
    if (platform::ui::Text* label = errorLabel.Get()) {
        label->SetText(shell::UILocalizationHelper::GetLocalizedText(errorLocalizationKey));
        label->gameObject()->SetActive(true);
    }
}

// Does nothing when no source is held, so closing and then destroying the window cancels once. The
// reset drops only this reference; the running claim keeps its own token.
void PopUpRedeem::CancelPendingClaim() {
    if (!_claimCts) return;
    _claimCts->Cancel();
    _claimCts.reset();
}

void PopUpRedeem::OnSubmitClicked() {
    if (_isClaiming) return;
    // Nobody awaits the claim, which is why ClaimAsync turns a failed request into a log line and
    // an error label.
    ClaimAsync().Forget();
}

// The early checks each show an error and return before anything is locked. After the await the
// window may be gone, so members are used only once self has been checked; the service, granter
// and manager are copied to locals because they are needed beyond that point.
platform::Task<void> PopUpRedeem::ClaimAsync() {
    if (_isClaiming) co_return;
    if (isReachable && !isReachable()) {
        SetInvalid(NetworkErrorKey);
        co_return;
    }
    platform::ui::InputField* field = inputField.Get();
    // A missing field counts as an empty code. Normalising comes before counting: "abcd-efgh-1234"
    // becomes "ABCDEFGH1234", 12 code points, and passes, while "abcd-1234" leaves 8 and is
    // refused without a request.
    const std::string code = RedeemService::NormalizeCode(field ? field->text() : std::string());
    if (RedeemService::CodeLengthOf(code) != CodeLength) {
        SetInvalid(InvalidCodeKey);
        co_return;
    }
    if (!_redeemService) {
        SetInvalid(ServerErrorKey);
        co_return;
    }
    const auto self = platform::Handle<PopUpRedeem>(this);
    // Set before the first suspension, so a second click cannot start another claim while this one
    // waits.
    _isClaiming = true;
    SetLoadingState(true);
    // Drops the source left by an earlier claim; _isClaiming was false above, so it cannot belong
    // to one still running.
    CancelPendingClaim();
    _claimCts = std::make_shared<platform::CancellationTokenSource>();
    const platform::CancellationToken token = _claimCts->Token();
    std::shared_ptr<IRedeemService> service = _redeemService;
    std::shared_ptr<RedeemRewardGranter> granter = _rewardGranter;
    WindowManager* windowManager = _windowManager;
    std::optional<std::vector<persistence::RewardMinimal>> granted;
    try {
        RedeemResult result = co_await service->ClaimCode(code, token);
        // Closed or destroyed while the answer was on its way: nothing is granted.
        token.ThrowIfCancellationRequested();
        if (!self.Alive()) co_return;
        if (!result.IsSuccess()) {
            platform::Log::Warning(platform::Format("{0} Claim failed: {1} \u2014 {2}", LogTag,
                                                    ToString(result.ErrorCode()), result.ErrorMessage()));
            // Server and network errors get their own text. Already claimed, expired, inactive and
            // unknown errors all show the invalid-code text, and the log line above keeps the
            // exact code.
            switch (result.ErrorCode()) {
            case RedeemErrorCode::ServerError:
                SetInvalid(ServerErrorKey);
                break;
            case RedeemErrorCode::NetworkError:
                SetInvalid(NetworkErrorKey);
                break;
            default:
                SetInvalid(InvalidCodeKey);
                break;
            }
        } else {
            if (granter) granter->Grant(result.Rewards());
            // Set after the grant, so an exception from the grant leaves it empty and no rewards
            // window opens.
            granted = result.Rewards();
            ClaimSucceeded.InvokeSafe("PopUpRedeem.ClaimSucceeded");
            // Closing may cancel this claim's own source through BeforeClosing. The token is not
            // looked at again after this, so the rewards window still opens.
            Close();
        }
    } catch (const platform::OperationCanceledException&) {
    } catch (const std::exception& e) {
        platform::Log::Warning(std::string("[Redeem] Claim exception: ") + e.what());
        if (self.Alive()) SetInvalid(ServerErrorKey);
    }
    // Reached after success, error and cancellation alike. The window is looked up again because
    // it may have ended in the meantime.
    if (PopUpRedeem* p = self.Get()) {
        p->_isClaiming = false;
        p->SetLoadingState(false);
    }
    // Works on locals alone, since the pop-up may already be destroyed here.
    if (granted) co_await ShowRewardsWindow(windowManager, std::move(*granted));
}

platform::Task<void> PopUpRedeem::ShowRewardsWindow(WindowManager* windowManager,
                                                    std::vector<persistence::RewardMinimal> rewards) {
    // An accepted code can carry no usable rewards; the claim still succeeded, but there is
    // nothing to show.
    if (!windowManager || rewards.empty()) co_return;
    try {
        if (auto* window = windowManager->OpenWindowAsync<RedeemRewardsWindow>(UIRootType::Local))
            window->SetRewards(rewards);
    } catch (const std::exception& e) {
        // The rewards are granted already.
        platform::Log::Warning(std::string("[Redeem] Could not open rewards window: ") + e.what());
    }
}

// --- rewards window ---

void RedeemRewardsWindow::OnAwake() {
    Window::OnAwake();
    // SetRewards does nothing without this panel, and the panel is built from the window's
    // references, so those must be set before the window wakes.
    claimRewards = persistence::UIClaimReward::OverGrid(rewardsParent, claimButtonParent, grid, makeIcon);
    claimRewards->Construct(distributor);
    if (platform::ui::Button* b = claimButton.Get())
        b->onClick.Subscribe([self = platform::Handle<RedeemRewardsWindow>(this)] {
            if (RedeemRewardsWindow* w = self.Get(); w && w->claimRewards) w->claimRewards->Collect();
        });
}

void RedeemRewardsWindow::SetRewards(const std::vector<persistence::RewardMinimal>& rewards) {
    if (!claimRewards || rewards.empty()) return;
    claimRewards->ShowRewards(rewards,
                              [self = platform::Handle<RedeemRewardsWindow>(this)] {
                                  if (RedeemRewardsWindow* w = self.Get()) w->OnClaimed();
                              },
                              {});
}

// Given to the panel as a callback by SetRewards. The rewards were granted before this window
// opened, so closing is all that remains.
void RedeemRewardsWindow::OnClaimed() {
    Close();
}

} // namespace services

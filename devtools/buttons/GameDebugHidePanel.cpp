/*
 * Animates the drop zone through its canvas group, background and logo. HideChangeState drives it:
 * true starts AppearAsync, which raises the background's alpha and the logo step by step, and
 * false cancels that and puts the panel back to its hidden state at once.
 */
#include "devtools/buttons/GameDebugHidePanel.h"

#include "platform/tasks/Waits.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace devtools {

void GameDebugHidePanel::Awake() {
    if (auto* image = background.Get()) image->color.a = BackgroundOff;
    if (auto* t = logo.Get()) t->SetAnchoredPosition({0, LogoOffY});
    subscription_ = HideChangeState.Subscribe([self = platform::Handle<GameDebugHidePanel>(this)](bool appear) {
        if (auto* panel = self.Get()) panel->OnHideChangeState(appear);
    });
    SetInvisible();
}

void GameDebugHidePanel::OnDestroy() {
    appearance_.Cancel();
    HideChangeState.Unsubscribe(subscription_);
}

void GameDebugHidePanel::SetInvisible() {
    if (auto* group = canvasGroup.Get()) {
        group->interactable = false;
        group->alpha = 0;
    }
}

void GameDebugHidePanel::OnHideChangeState(bool appear) {
    // Done for both values: a release must stop a rise still under way, and a new rise needs a
    // fresh token.
    auto token = appearance_.Restart();
    if (!appear) {
        Disappear();
        return;
    }
    if (!visible) AppearAsync(platform::Handle<GameDebugHidePanel>(this), token).Forget();
}

void GameDebugHidePanel::Disappear() {
    SetInvisible();
    if (auto* image = background.Get()) image->color.a = BackgroundOff;
    if (auto* t = logo.Get()) t->SetAnchoredPosition({t->anchoredPosition().x, LogoOffY});
    visible = false;
}

// Static, with a handle looked up again after each wait, because the panel can be destroyed while
// the task sleeps.
platform::Task<void> GameDebugHidePanel::AppearAsync(platform::Handle<GameDebugHidePanel> self,
                                                     platform::CancellationToken token) {
    if (auto* panel = self.Get(); panel && panel->canvasGroup.Alive()) {
        panel->canvasGroup.Get()->interactable = true;
        panel->canvasGroup.Get()->alpha = 1;
    }
    for (;;) {
        GameDebugHidePanel* panel = self.Get();
        if (!panel) co_return;
        if (token.IsCancellationRequested()) {
            panel->Disappear();
            co_return;
        }
        auto* image = panel->background.Get();
        auto* t = panel->logo.Get();
        // A missing image or logo counts as finished, so the loop still ends.
        const float alpha = image ? image->color.a : BackgroundOn;
        const float height = t ? t->anchoredPosition().y : LogoOnY;
        if (alpha >= BackgroundOn && height >= LogoOnY) break;
        // From 0 in steps of 0.02 the background passes 0.39 after about 20 steps, roughly half a
        // second; the logo needs 13 steps of 20 from -256 and stops at 4.
        if (image && alpha < BackgroundOn) image->color.a = alpha + BackgroundSpeedAppear;
        if (t && height < LogoOnY) t->SetAnchoredPosition({t->anchoredPosition().x, height + LogoSpeedAppear});
        try {
            // Unscaled time keeps the rise at the same pace whatever the speed buttons have set. A
            // cancelled wait throws; the exception is swallowed and the token check at the top of
            // the loop does the hiding.
            co_await platform::DelayUnscaled(0.025, token);
        } catch (const platform::OperationCanceledException&) {}
    }
    if (auto* panel = self.Get()) panel->visible = true;
}

} // namespace devtools

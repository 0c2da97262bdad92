#include "shell/rewarded/RvPlacementButton.h"

#include "platform/sdk/TolmicBrask.h"

namespace shell {

using platform::sdk::TolmicBrask;

void RvPlacementButton::Awake() {
    if (!button.Alive())
        if (auto* own = gameObject()->GetComponent<platform::ui::Button>())
            button = platform::Handle<platform::ui::Button>(own);
    if (platform::ui::Button* b = button.Get())
        click_ = b->onClick.Subscribe([self = platform::Handle<RvPlacementButton>(this)] {
            if (RvPlacementButton* button = self.Get()) button->OnClick();
        });
}

void RvPlacementButton::OnDestroy() {
    if (platform::ui::Button* b = button.Get()) b->onClick.Unsubscribe(click_);
}

void RvPlacementButton::RegisterCallbacks(Callback onSuccess, Callback onRequested, Callback onFailed) {
    onSuccess_ = std::move(onSuccess);
    onRequested_ = std::move(onRequested);
    onFailed_ = std::move(onFailed);
}

void RvPlacementButton::UnregisterCallbacks() {
    onSuccess_ = onRequested_ = onFailed_ = nullptr;
}

bool RvPlacementButton::IsVisible() const {
    return TolmicBrask::IsRewardedVideoAvailable(Placement);
}

void RvPlacementButton::UpdateVisibility() {
    const bool visible = IsVisible();
    platform::SceneObject* shown = content.Alive() ? content.Get() : gameObject();
    shown->SetActive(visible);
    if (platform::ui::Button* b = button.Get()) b->SetInteractable(true);
    if (visible) TolmicBrask::OnRewardedVideoButtonShown(Placement);
}

void RvPlacementButton::OnClick() {
    if (!IsVisible()) return;
    if (platform::ui::Button* b = button.Get()) b->SetInteractable(false);
    if (onRequested_) onRequested_();
    TolmicBrask::ShowRewardedVideo(
        [self = platform::Handle<RvPlacementButton>(this)](bool watched) { OnVideoDone(self, watched); }, Placement);
}

void RvPlacementButton::OnVideoDone(platform::Handle<RvPlacementButton> self, bool watched) {
    RvPlacementButton* button = self.Get();
    if (!button) return;
    if (watched) {
        if (button->onSuccess_) button->onSuccess_();
        return;
    }
    if (platform::ui::Button* b = button->button.Get()) b->SetInteractable(true);
    if (button->onFailed_) button->onFailed_();
}

} // namespace shell

/*
 * Connects a screen's button to the rewarded-video SDK and to the placement service. While
 * enabled, the component holds its click and availability subscriptions and releases them when
 * disabled. A click runs through OnClicked, the SDK's video and OnAdCompleted, which calls the
 * screen back. The pressable state is shared along that path: a click locks the button, an
 * unfinished video unlocks it, and after a watched one it stays locked until UpdateVisibility.
 */
#include "shell/rewarded/RvPlacementButton.h"

#include "foundation/locator/ServiceLocator.h"
#include "platform/sdk/TolmicBrask.h"

namespace shell {

using platform::sdk::TolmicBrask;

namespace {
// An empty handle is skipped, so a spinner or content object may be left unassigned.
void Show(const platform::Handle<platform::SceneObject>& object, bool shown) {
    if (platform::SceneObject* o = object.Get()) o->SetActive(shown);
}

// The SDK's loaded and not-available notifications, both reaching one availability handler.
template <typename T> void SubscribeAvailability(T* self, platform::EventToken& loaded, platform::EventToken& missing) {
    // The SDK keeps these callbacks, so they hold a handle rather than the raw pointer: a
    // notification that comes after the component is gone does nothing.
    auto handle = platform::Handle<T>(self);
    loaded = TolmicBrask::SubscribeOnRewardedVideoLoaded([handle] {
        if (T* t = handle.Get()) t->OnRvAvailabilityChanged(true);
    });
    missing = TolmicBrask::SubscribeOnRewardedVideoNotAvailable([handle] {
        if (T* t = handle.Get()) t->OnRvAvailabilityChanged(false);
    });
}

void UnsubscribeAvailability(platform::EventToken& loaded, platform::EventToken& missing) {
    TolmicBrask::UnSubscribeOnRewardedVideoLoaded(loaded);
    TolmicBrask::UnSubscribeOnRewardedVideoNotAvailable(missing);
    loaded = missing = 0;
}
} // namespace

// --- loading view ---

void RvButtonLoadingView::OnEnable() {
    SubscribeAvailability(this, loaded_, missing_);
}

void RvButtonLoadingView::OnDisable() {
    UnsubscribeAvailability(loaded_, missing_);
}

void RvButtonLoadingView::OnRvAvailabilityChanged(bool available) {
    Show(loadingSpinner, !available);
    Show(activeContent, available);
}

// --- button ---

void RvPlacementButton::OnEnable() {
    // With no button assigned, the one on the same object is used and its handle kept, so
    // OnDisable unsubscribes from the same button.
    if (!button.Alive())
        if (auto* own = gameObject()->GetComponent<platform::ui::Button>())
            button = platform::Handle<platform::ui::Button>(own);
    if (platform::ui::Button* b = button.Get())
        click_ = b->onClick.Subscribe([self = platform::Handle<RvPlacementButton>(this)] {
            if (RvPlacementButton* video = self.Get()) video->OnClicked();
        });
    SubscribeAvailability(this, loaded_, missing_);
    // The notifications only tell of later changes, so the state of this moment is asked for here.
    UpdateLoadingState(TolmicBrask::IsRewardedVideoAvailable());
}

void RvPlacementButton::OnDisable() {
    if (platform::ui::Button* b = button.Get()) b->onClick.Unsubscribe(click_);
    click_ = 0;
    UnsubscribeAvailability(loaded_, missing_);
}

std::shared_ptr<IRvPlacementService> RvPlacementButton::Service() const {
    // The injected service wins. The locator's answer is not kept, so a service registered after
    // this button was enabled is still found; with neither, the placement counts as not visible.
    if (rvService) return rvService;
    std::shared_ptr<IRvPlacementService> registered;
    Kettlevane::Essentials::ServiceLocator::TryGet(registered);
    return registered;
}

void RvPlacementButton::RegisterCallbacks(Callback success, Callback requested, Callback failed) {
    UnregisterCallbacks();
    onSuccess = std::move(success);
    onRequested = std::move(requested);
    onFailed = std::move(failed);
}

void RvPlacementButton::UnregisterCallbacks() {
    onSuccess = onRequested = onFailed = nullptr;
}

bool RvPlacementButton::IsVisible() const {
    const auto service = Service();
    return service && service->IsPlacementVisible(placementId);
}

void RvPlacementButton::UpdateVisibility() {
    const bool visible = IsVisible();
    if (content.Alive())
        Show(content, visible);
    else
        gameObject()->SetActive(visible);
    // Undoes the lock a watched video leaves behind, even when the placement is hidden this time.
    if (platform::ui::Button* b = button.Get()) b->SetInteractable(true);
    if (!visible) return;
    UpdateLoadingState(TolmicBrask::IsRewardedVideoAvailable());
    TolmicBrask::OnRewardedVideoButtonShown(placementId);
}

void RvPlacementButton::UpdateLoadingState(bool available) {
    Show(loadingSpinner, !available);
    Show(activeContent, available);
}

void RvPlacementButton::OnClicked() {
    platform::ui::Button* b = button.Get();
    if (!b) return;
    const auto service = Service();
    // Asked again at the click, because the cap, the cooldown or the loaded video may have changed
    // since the button was shown.
    if (!service || !service->IsPlacementAvailable(placementId)) return;
    // Locked before the callback and the video, so a second click cannot request another one
    // meanwhile.
    b->SetInteractable(false);
    if (onRequested) onRequested();
    TolmicBrask::ShowRewardedVideo(
        [self = platform::Handle<RvPlacementButton>(this)](bool watched) {
            if (RvPlacementButton* video = self.Get()) video->OnAdCompleted(watched);
        },
        placementId);
}

void RvPlacementButton::OnAdCompleted(bool success) {
    if (success) {
        // The watch is recorded before the screen's callback runs, so a callback that asks the
        // service already meets the counted watch.
        if (const auto service = Service()) service->OnPlacementWatched(placementId);
        // Stays unpressable until the screen shows it again.
        if (onSuccess) onSuccess();
        return;
    }
    if (platform::ui::Button* b = button.Get()) b->SetInteractable(true);
    if (onFailed) onFailed();
}

} // namespace shell

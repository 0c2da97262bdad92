// A button that offers a rewarded video for one placement. The placement service decides whether it is offered
// (segment, daily cap, cooldown, daily total); while it is, a spinner shows until a video is loaded. A click on an
// available placement shows the video; a watched one is recorded on the placement and reported to the callbacks
// registered last, an unfinished one makes the button usable again.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "shell/rewarded/IRvPlacementService.h"

#include <functional>
#include <memory>
#include <string>

namespace shell {

// Shows a spinner while no rewarded video is loaded and the active content once one is; it sets nothing until
// the SDK's first notification.
class RvButtonLoadingView : public platform::Component {
public:
    platform::Handle<platform::SceneObject> loadingSpinner;
    platform::Handle<platform::SceneObject> activeContent;
    void OnRvAvailabilityChanged(bool available);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::EventToken loaded_{}, missing_{};
};

class RvPlacementButton : public platform::Component {
public:
    using Callback = std::function<void()>;

    std::string placementId;
    platform::Handle<platform::ui::Button> button;
    // Shown while the placement is offered; the button's own object when empty.
    platform::Handle<platform::SceneObject> content;
    platform::Handle<platform::SceneObject> loadingSpinner;
    platform::Handle<platform::SceneObject> activeContent;

    // Injection; without it the service registered in the service locator is used.
    void Construct(std::shared_ptr<IRvPlacementService> service) { rvService = std::move(service); }

    // Replaces earlier callbacks; any may be empty.
    void RegisterCallbacks(Callback onSuccess, Callback onRequested, Callback onFailed);
    void UnregisterCallbacks();
    // Shows the content when the placement is visible, makes the button pressable, sets the loading state and
    // tells the SDK the button was shown.
    void UpdateVisibility();
    bool IsVisible() const;
    void UpdateLoadingState(bool available);
    void OnRvAvailabilityChanged(bool available) { UpdateLoadingState(available); }
    void OnClicked();
    void OnAdCompleted(bool success);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<IRvPlacementService> Service() const;

    std::shared_ptr<IRvPlacementService> rvService;
    Callback onSuccess, onRequested, onFailed;
    platform::EventToken click_{}, loaded_{}, missing_{};
};

} // namespace shell

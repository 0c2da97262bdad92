// A button that offers a rewarded video for one placement: it shows itself only while the placement can be
// offered, and on a click asks the publisher SDK for the video and reports success, the request and failure to the
// callbacks registered last.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

#include <functional>
#include <string>

namespace shell {

class RvPlacementButton : public platform::Component {
public:
    using Callback = std::function<void()>;

    std::string Placement = "rewarded_video";
    platform::Handle<platform::ui::Button> button;
    // What is shown while the placement is offered; the button's own object when empty.
    platform::Handle<platform::SceneObject> content;

    // Replaces earlier callbacks; any may be empty.
    void RegisterCallbacks(Callback onSuccess, Callback onRequested, Callback onFailed);
    void UnregisterCallbacks();
    // Shows the content when the placement is offered, makes the button pressable and tells the SDK it was shown.
    void UpdateVisibility();
    bool IsVisible() const;
    void OnClick();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static void OnVideoDone(platform::Handle<RvPlacementButton> self, bool watched);

    Callback onSuccess_, onRequested_, onFailed_;
    platform::EventToken click_{};
};

} // namespace shell

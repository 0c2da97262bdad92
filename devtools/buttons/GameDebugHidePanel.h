// The drop zone of the debug layer at the bottom of the screen: it rises while a button is held and vanishes when it
// is let go. A button released with the pointer over its background is put away.
#pragma once

#include "devtools/buttons/OwnedCancellation.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/tasks/Task.h"

namespace platform::ui {
class CanvasGroup;
class Image;
class RectTransform;
} // namespace platform::ui

namespace devtools {

class GameDebugHidePanel : public platform::Component {
public:
    static constexpr float LogoOnY = 0, LogoOffY = -256, LogoSpeedAppear = 20;
    static constexpr float BackgroundOn = 0.39f, BackgroundOff = 0, BackgroundSpeedAppear = 0.02f;

    // Raised with true when a button is pressed and with false when it is released.
    static inline platform::Event<bool> HideChangeState;

    platform::Handle<platform::ui::CanvasGroup> canvasGroup;
    platform::Handle<platform::ui::Image> background;
    platform::Handle<platform::ui::RectTransform> logo;

    bool Visible() const { return visible; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnHideChangeState(bool appear);
    void Disappear();
    void SetInvisible();
    static platform::Task<void> AppearAsync(platform::Handle<GameDebugHidePanel> self,
                                            platform::CancellationToken token);

    bool visible = false;
    OwnedCancellation appearance_;
    platform::EventToken subscription_{};
};

} // namespace devtools

// A touch area without a button: code-side notifications and designer-bound delayed events for pointer enter,
// press, release, leave and a quick tap (a click whose press lasted at most tapThreshold seconds of game time).
// The notifications are called directly: a handler that throws ends that step before its delayed event.
#pragma once

#include "foundation/Essentials.h"
#include "foundation/delayed/EventWithDelay.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/EventInterfaces.h"

namespace Kettlevane::Essentials {

class OnPointer : public platform::Component,
                  public platform::ui::IPointerEnterHandler,
                  public platform::ui::IPointerDownHandler,
                  public platform::ui::IPointerUpHandler,
                  public platform::ui::IPointerExitHandler,
                  public platform::ui::IPointerClickHandler {
public:
    float tapThreshold = 0.5f;
    EventWithDelay<> onPointerEnterEvent, onPointerDownEvent, onPointerUpEvent, onPointerExitEvent, onPointerClickEvent;

    platform::Event<> onPointerEnter;
    platform::Event<> onPointerDown;
    platform::Event<> onPointerUp;
    platform::Event<> onPointerExit;
    platform::Event<> onClicked;

    void OnPointerEnter(platform::ui::PointerEventData& e) override;
    void OnPointerDown(platform::ui::PointerEventData& e) override;
    void OnPointerUp(platform::ui::PointerEventData& e) override;
    void OnPointerExit(platform::ui::PointerEventData& e) override;
    void OnPointerClick(platform::ui::PointerEventData& e) override;

private:
    double _tapStartTime = 0;
};

} // namespace Kettlevane::Essentials

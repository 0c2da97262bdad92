// The interface button with four more code-side notifications: pointer entered, pressed, released and left. Each
// runs after the button's own handling and is raised safely, so a failing handler never disturbs the button.
#pragma once

#include "foundation/Essentials.h"
#include "platform/core/Event.h"
#include "platform/ui/Button.h"

namespace Kettlevane::Essentials {

class ExtendedButton : public platform::ui::Button {
public:
    platform::Event<> onPointerEnter;
    platform::Event<> onPointerDown;
    platform::Event<> onPointerUp;
    platform::Event<> onPointerExit;

    void OnPointerEnter(platform::ui::PointerEventData& e) override;
    void OnPointerDown(platform::ui::PointerEventData& e) override;
    void OnPointerUp(platform::ui::PointerEventData& e) override;
    void OnPointerExit(platform::ui::PointerEventData& e) override;
};

} // namespace Kettlevane::Essentials

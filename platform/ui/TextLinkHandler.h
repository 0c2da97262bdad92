// Makes the links of a Text on the same object tappable: a click over a link raises onLinkClicked with its id.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/EventInterfaces.h"

#include <string>

namespace platform::ui {

class TextLinkHandler : public Component, public IPointerClickHandler {
public:
    Event<std::string> onLinkClicked;
    void OnPointerClick(PointerEventData& e) override;
};

} // namespace platform::ui

// A pressable widget: raises onClick when a press and release land on it while it is interactable.
#pragma once

#include "platform/core/Event.h"
#include "platform/ui/detail/Selectable.h"

namespace platform::ui {

class Button : public Selectable, public IPointerClickHandler {
public:
    // Listeners: Subscribe (add) returns a token, Unsubscribe (remove) takes it, Clear removes them all.
    Event<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    // Clicks as a tap would (when active and interactable). A failing listener is logged; the others still run.
    void Press();
};

} // namespace platform::ui

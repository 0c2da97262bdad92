/*
 * Turns pointer clicks and presses made from code into onClick, behind one shared check.
 */
#include "platform/ui/Button.h"

#include "platform/log/Log.h"

namespace platform::ui {

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.InvokeSafe("Button.onClick");
}

} // namespace platform::ui

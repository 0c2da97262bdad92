#include "platform/ui/Button.h"

#include "platform/log/Log.h"

namespace platform::ui {

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.RaiseSafe([](std::exception_ptr e) { Log::Exception(e, "Button.onClick"); });
}

} // namespace platform::ui

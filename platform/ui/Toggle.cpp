/*
 * Keeps the check graphic's enabled state equal to the toggle's value; clicks and SetIsOn both go
 * through SetIsOnWithoutNotify.
 */
#include "platform/ui/Toggle.h"

#include "platform/log/Log.h"
#include "platform/ui/Graphic.h"

namespace platform::ui {

void Toggle::SetIsOn(bool value) {
    if (isOn_ == value) return;
    SetIsOnWithoutNotify(value);
    // Raised last, so handlers already see the new value; one that sets the same value again ends
    // at the check above.
    onValueChanged.InvokeSafe("Toggle.onValueChanged", value);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn_ = value;
    ShowGraphic();
}

Graphic* Toggle::graphic() const {
    return graphic_.Get();
}

void Toggle::SetGraphic(Graphic* g) {
    graphic_ = g;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic_.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

} // namespace platform::ui

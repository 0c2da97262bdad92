/*
 * Every override lets the base button handle the pointer first and only then raises its matching
 * event through InvokeSafe, so subscribers run after the button's own handling. The events carry
 * no arguments: the pointer data stays with the button.
 */
#include "foundation/widgets/ExtendedButton.h"

#include "foundation/logging/DelegateExtentions.h"

namespace Kettlevane::Essentials {

void ExtendedButton::OnPointerEnter(platform::ui::PointerEventData& e) {
    Button::OnPointerEnter(e);
    DelegateExtentions::InvokeSafe(onPointerEnter);
}

void ExtendedButton::OnPointerDown(platform::ui::PointerEventData& e) {
    Button::OnPointerDown(e);
    DelegateExtentions::InvokeSafe(onPointerDown);
}

void ExtendedButton::OnPointerUp(platform::ui::PointerEventData& e) {
    Button::OnPointerUp(e);
    DelegateExtentions::InvokeSafe(onPointerUp);
}

void ExtendedButton::OnPointerExit(platform::ui::PointerEventData& e) {
    Button::OnPointerExit(e);
    DelegateExtentions::InvokeSafe(onPointerExit);
}

} // namespace Kettlevane::Essentials

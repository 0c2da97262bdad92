/*
 * Turns pointer, selection and enabled changes into one visual state and fades the target
 * graphic's tint towards that state's colour. Handlers change their flag or counter first and then
 * call UpdateVisuals, which works out the goal and restarts the fade; Update moves the tint along
 * it. The state is derived from the flags when asked for and is not stored, so new code that
 * changes a flag has to call UpdateVisuals too.
 */
#include "platform/ui/detail/Selectable.h"

#include "platform/core/SceneObject.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace platform::ui {

void Selectable::SetInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    // Comes before UpdateVisuals and clears the pressed flag, so a control disabled in mid-press
    // does not still hold that press when it is enabled again.
    if (!value) DropPress();
    UpdateVisuals(false);
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::Combined(gameObject()).interactable;
}

Graphic* Selectable::targetGraphic() const {
    return targetGraphic_.Get();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    targetGraphic_ = graphic;
    UpdateVisuals(true);
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The order is the priority: a selected control being hovered shows Selected, and one that is
    // not interactable shows Disabled whatever its other flags say.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (IsPressed()) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (IsHighlighted()) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    isPointerDown_ = true;
    Select();
    UpdateVisuals(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    isPointerDown_ = false;
    UpdateVisuals(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    // A count and not a flag, so with two pointers inside, one leaving takes it from 2 to 1 and
    // the hover is not lost.
    ++pointersInside_;
    UpdateVisuals(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    // OnDisable zeroes the count, so an exit arriving after that must not take it to -1.
    if (pointersInside_ > 0) --pointersInside_;
    UpdateVisuals(false);
}

void Selectable::OnSelect() {
    hasSelection_ = true;
    UpdateVisuals(false);
}

void Selectable::OnDeselect() {
    hasSelection_ = false;
    UpdateVisuals(false);
}

void Selectable::Awake() {
    EnsureRectTransform(gameObject());
    if (!targetGraphic_.Get()) targetGraphic_ = gameObject()->GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    UpdateVisuals(true);
}

void Selectable::OnDisable() {
    DropPress();
    pointersInside_ = 0;
    hasSelection_ = false;
    if (Graphic* g = targetGraphic()) g->SetTint(Color::White());
}

void Selectable::DropPress() {
    isPointerDown_ = false;
    if (EventSystem* es = EventSystem::current()) es->CancelPress(gameObject());
}

Color Selectable::TargetTint() const {
    if (transition != Transition::ColorTint) return Color::White();
    Color c;
    switch (currentSelectionState()) {
    case SelectionState::Normal:
        c = colors.normalColor;
        break;
    case SelectionState::Highlighted:
        c = colors.highlightedColor;
        break;
    case SelectionState::Pressed:
        c = colors.pressedColor;
        break;
    case SelectionState::Selected:
        c = colors.selectedColor;
        break;
    case SelectionState::Disabled:
        c = colors.disabledColor;
        break;
    }
    return c * colors.colorMultiplier;
}

void Selectable::UpdateVisuals(bool instant) {
    Graphic* g = targetGraphic();
    if (!g) return;
    // Starting from the tint now on show lets a fade interrupted halfway turn without a jump; the
    // new fade still takes the full fadeDuration.
    fadeFrom_ = g->tint();
    fadeTo_ = TargetTint();
    fadeElapsed_ = 0;
    if (instant || colors.fadeDuration <= 0) g->SetTint(fadeTo_);
}

void Selectable::Update() {
    Graphic* g = targetGraphic();
    if (!g || g->tint() == fadeTo_) return;
    fadeElapsed_ += Time::unscaledDeltaTime();
    // With a fadeDuration of 0.2, 0.05 seconds in gives t = 0.25. The cap at 1 makes a long frame
    // land on fadeTo_ and not beyond it.
    float t = colors.fadeDuration > 0 ? std::min(1.0f, fadeElapsed_ / colors.fadeDuration) : 1.0f;
    g->SetTint(Color::Lerp(fadeFrom_, fadeTo_, t));
}

} // namespace platform::ui

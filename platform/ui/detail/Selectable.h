// Base of the widgets a pointer can use (buttons, toggles, input fields): the interactable switch (also gated by
// canvas groups), pointer-inside and pressed state, selection, and a colour-tint transition on a target graphic.
// Switching one off, or making it non-interactable, drops a pending press.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Color.h"
#include "platform/ui/EventInterfaces.h"

namespace platform::ui {

class Graphic;

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f; // seconds of unscaled time; 0 switches at once
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Interactable here and in every canvas group above.
    bool IsInteractable() const;
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);

    SelectionState currentSelectionState() const;
    bool IsPressed() const { return isActiveAndEnabled() && isPointerDown_ && pointersInside_ > 0; }
    bool IsHighlighted() const { return isActiveAndEnabled() && pointersInside_ > 0 && !isPointerDown_; }
    void Select();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Re-applies the transition for the current state (instantly when `instant`).
    void UpdateVisuals(bool instant);
    void DropPress();

private:
    Color TargetTint() const;

    Handle<Graphic> targetGraphic_;
    bool interactable_ = true;
    int pointersInside_ = 0; // the mouse and fingers may be over it at once
    bool isPointerDown_ = false;
    bool hasSelection_ = false;
    Color fadeFrom_{1, 1, 1, 1}, fadeTo_{1, 1, 1, 1};
    float fadeElapsed_ = 0;
};

} // namespace platform::ui

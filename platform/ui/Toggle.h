// An on/off widget: a click flips isOn, raises onValueChanged and shows the check graphic while on.
#pragma once

#include "platform/core/Event.h"
#include "platform/ui/detail/Selectable.h"

namespace platform::ui {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    // Shown while on (enabled/disabled with the value).
    Graphic* graphic() const;
    void SetGraphic(Graphic* g);

    void OnPointerClick(PointerEventData& e) override;

private:
    void ShowGraphic();
    Handle<Graphic> graphic_;
    bool isOn_ = false;
};

} // namespace platform::ui

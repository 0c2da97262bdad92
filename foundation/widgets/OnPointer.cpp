/*
 * Each pointer callback raises its code-side notification first and then invokes the delayed
 * event. A press also stores its time, which the click handler compares with tapThreshold before
 * it notifies anyone.
 */
#include "foundation/widgets/OnPointer.h"

#include "platform/time/Time.h"

namespace Kettlevane::Essentials {

namespace {
void Step(const platform::Event<>& notification, EventWithDelay<>& delayed) {
    if (!notification.Empty()) notification.Raise();
    delayed.Invoke();
}
} // namespace

void OnPointer::OnPointerEnter(platform::ui::PointerEventData&) {
    Step(onPointerEnter, onPointerEnterEvent);
}

void OnPointer::OnPointerDown(platform::ui::PointerEventData&) {
    if (!onPointerDown.Empty()) onPointerDown.Raise();
    _tapStartTime = platform::Time::time();
    onPointerDownEvent.Invoke();
}

void OnPointer::OnPointerUp(platform::ui::PointerEventData&) {
    Step(onPointerUp, onPointerUpEvent);
}

void OnPointer::OnPointerExit(platform::ui::PointerEventData&) {
    Step(onPointerExit, onPointerExitEvent);
}

void OnPointer::OnPointerClick(platform::ui::PointerEventData&) {
    // With the default 0.5, a press at 10.0 clicked at 10.4 counts as a tap and one clicked at
    // 10.6 is dropped.
    if (platform::Time::time() - _tapStartTime > tapThreshold) return;
    Step(onClicked, onPointerClickEvent);
}

} // namespace Kettlevane::Essentials

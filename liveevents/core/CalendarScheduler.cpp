/*
 * Keeps one status and at most one calendar window, which Tick compares with the current time.
 * Status changes after construction go through SwitchStatus, which logs them and then tells the
 * subscriber. An expired event keeps its window, and Tick leaves it alone until the status is
 * changed, as ResetEvent does.
 */
#include "liveevents/core/CalendarScheduler.h"

#include "foundation/logging/DelegateExtentions.h"
#include "foundation/logging/LoggerUtils.h"
#include "platform/core/Exceptions.h"
#include "platform/text/Format.h"

namespace liveevents {

using Kettlevane::Essentials::DelegateExtentions;
using Kettlevane::Essentials::LoggerUtils;

// The saved status is taken over without a notification. With no calendar the error is logged and
// Tick does nothing.
CalendarScheduler::CalendarScheduler(std::shared_ptr<const ICalendar> calendar, std::string eventId,
                                     std::optional<platform::DateTime> savedStartDate, LiveOpsStatus savedStatus,
                                     std::function<void(LiveOpsStatus)> onStatusChanged)
    : _calendar(std::move(calendar)), _eventId(std::move(eventId)), _status(savedStatus) {
    if (onStatusChanged) _onStatusChanged.Subscribe(std::move(onStatusChanged));
    if (!_calendar) {
        LoggerUtils::LogException(platform::ArgumentNullException("calendar"), _eventId);
        return;
    }
    if (!savedStartDate) return;
    // The saved window is taken back only while the calendar still opens one exactly there.
    const auto window = _calendar->GetWindowContaining(*savedStartDate);
    // If the calendar has moved, a joined event starts without a window: the next Tick takes one
    // containing now and stays Joined, or else expires the event.
    if (window && window->Start.Ticks() == savedStartDate->Ticks()) _window = window;
}

void CalendarScheduler::Tick(platform::DateTime nowUtc) {
    if (!_calendar || _status == LiveOpsStatus::Expired) return;
    if (_window && _window->IsInWindow(nowUtc)) {
        if (_status == LiveOpsStatus::None) SwitchStatus(LiveOpsStatus::Waiting);
        return;
    }
    if (!_window) {
        // A window that does not contain now (a calendar opening outside the day) is never taken: it would be
        // dropped on the next tick and taken again on the one after, resetting the event every second.
        const auto window = _calendar->GetWindowContaining(nowUtc);
        if (window && window->IsInWindow(nowUtc)) {
            _window = window;
            if (_status == LiveOpsStatus::None) SwitchStatus(LiveOpsStatus::Waiting);
            return;
        }
    }
    // Reached when the held window does not contain now, or when none is held and the calendar
    // offers none for now.
    OnWindowClosed();
}

void CalendarScheduler::OnWindowClosed() {
    switch (_status) {
    case LiveOpsStatus::Waiting:
        // Cleared before the switch, so a subscriber reading Window() already finds none.
        _window.reset();
        SwitchStatus(LiveOpsStatus::None);
        break;
    case LiveOpsStatus::Joined:
        SwitchStatus(LiveOpsStatus::Expired);
        break;
    default:
        break;
    }
}

// Joins only from Waiting; in any other status the call is silently ignored.
void CalendarScheduler::TryJoinEvent() {
    if (_status == LiveOpsStatus::Waiting) SwitchStatus(LiveOpsStatus::Joined);
}

// A waiting event was never joined, so it is dropped to None instead of expired. If the calendar
// still has a window containing now, the next Tick takes it and waits again.
void CalendarScheduler::TryExpire() {
    if (_status == LiveOpsStatus::Joined) {
        SwitchStatus(LiveOpsStatus::Expired);
    } else if (_status == LiveOpsStatus::Waiting) {
        _window.reset();
        SwitchStatus(LiveOpsStatus::None);
    }
}

void CalendarScheduler::ResetEvent() {
    _window.reset();
    SwitchStatus(LiveOpsStatus::None);
}

void CalendarScheduler::SwitchStatus(LiveOpsStatus to) {
    // Repeating the current status neither logs nor notifies.
    if (to == _status) return;
    LoggerUtils::LogCustom(platform::Format("{0}:: status changed to: {1}", _eventId, ToString(to)), "");
    // Stored before the callbacks, so a subscriber reading Status() sees the new value.
    _status = to;
    DelegateExtentions::InvokeSafe(_onStatusChanged, to);
}

} // namespace liveevents

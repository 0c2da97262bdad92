// Turns a calendar's answers into an event's status: a window opening makes a stateless event wait, a window
// ending drops a waiting event and expires a joined one. Joining, expiring early and resetting are asked for by
// the event. Rebuilt at each initialisation from the saved status and window start.
#pragma once

#include "liveevents/core/Calendars.h"
#include "liveevents/core/LiveOpsState.h"
#include "platform/core/Event.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace liveevents {

class CalendarScheduler {
public:
    CalendarScheduler(std::shared_ptr<const ICalendar> calendar, std::string eventId,
                      std::optional<platform::DateTime> savedStartDate, LiveOpsStatus savedStatus,
                      std::function<void(LiveOpsStatus)> onStatusChanged);

    void Tick(platform::DateTime nowUtc);
    void TryJoinEvent();
    void TryExpire();
    void ExpireEvent() { SwitchStatus(LiveOpsStatus::Expired); }
    void ResetEvent();
    void SwitchStatus(LiveOpsStatus to);
    void Dispose() { _onStatusChanged.Clear(); }

    LiveOpsStatus Status() const { return _status; }
    const std::optional<CalendarWindow>& Window() const { return _window; }
    bool IsStateless() const { return _status == LiveOpsStatus::None; }
    bool IsWaiting() const { return _status == LiveOpsStatus::Waiting; }
    bool HasJoined() const { return _status == LiveOpsStatus::Joined; }
    bool HasExpired() const { return _status == LiveOpsStatus::Expired; }

private:
    void OnWindowClosed();

    std::shared_ptr<const ICalendar> _calendar;
    std::string _eventId;
    platform::Event<LiveOpsStatus> _onStatusChanged;
    LiveOpsStatus _status;
    std::optional<CalendarWindow> _window;
};

} // namespace liveevents

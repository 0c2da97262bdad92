// The windows a live event runs in: every day from an opening time, a few days of the week, or explicit dates. A
// calendar answers which window contains a UTC time and keeps no state.
#pragma once

#include "platform/json/Json.h"
#include "platform/text/DateTime.h"
#include "platform/text/TimeSpan.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace liveevents {

struct CalendarWindow {
    platform::DateTime Start; // first instant of the window
    platform::DateTime End;   // first instant after it

    bool IsInWindow(platform::DateTime nowUtc) const { return Start <= nowUtc && nowUtc < End; }
    bool operator==(const CalendarWindow& o) const {
        return Start.Ticks() == o.Start.Ticks() && End.Ticks() == o.End.Ticks();
    }
    std::size_t Hash() const;
    std::string ToString() const;
};

class ICalendar {
public:
    virtual ~ICalendar() = default;
    virtual std::optional<CalendarWindow> GetWindowContaining(platform::DateTime utc) const = 0;
};

// One window a day, opening at the same UTC time. Only an opening within the day (hour 0-23, minute 0-59) gives
// windows that contain the time asked for: callers check IsValid before using one.
class DailyCalendar final : public ICalendar {
public:
    DailyCalendar(int startHourUtc, int startMinuteUtc);
    static bool IsValidTime(int hour, int minute) { return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59; }
    bool IsValid() const { return _valid; }
    std::optional<CalendarWindow> GetWindowContaining(platform::DateTime utc) const override;

private:
    platform::TimeSpan _dailyStartTimeUtc;
    bool _valid;
};

struct WeeklySlotEntry {
    std::int32_t StartHourUtc = 10;
    std::int32_t StartMinuteUtc = 0;
    std::int32_t FirstDay = 1; // 0 = Sunday .. 6 = Saturday
    std::int32_t LastDay = 1;  // inclusive

    bool IsValid() const;
    template <class V> void Fields(V& v) {
        v("StartHourUtc", StartHourUtc);
        v("StartMinuteUtc", StartMinuteUtc);
        v("FirstDay", FirstDay);
        v("LastDay", LastDay);
    }
};

class WeeklySlot {
public:
    explicit WeeklySlot(const WeeklySlotEntry& entry);
    CalendarWindow GetWindowForWeek(platform::DateTime weekSunday) const;

private:
    std::int32_t _firstDay;
    std::int32_t _dayCount;
    platform::TimeSpan _startTimeUtc;
};

class WeeklyCalendar final : public ICalendar {
public:
    // Rows that are absent or invalid are skipped with a warning.
    explicit WeeklyCalendar(const std::vector<std::shared_ptr<WeeklySlotEntry>>* entries);
    explicit WeeklyCalendar(const std::vector<WeeklySlotEntry>& entries);
    bool IsValid() const { return !_slots.empty(); }
    static platform::DateTime GetWeekStart(platform::DateTime date);
    std::optional<CalendarWindow> GetWindowContaining(platform::DateTime utc) const override;

private:
    void Build(const std::vector<const WeeklySlotEntry*>& rows);
    std::vector<WeeklySlot> _slots;
};

struct DateWindow {
    std::int64_t startTicks = 639028584000000000; // 2026-01-01 10:00 UTC
    std::int64_t endTicks = 639028728000000000;   // 2026-01-01 14:00 UTC
    std::int32_t repeatGroupId = 0;               // authoring only, not serialised

    std::optional<CalendarWindow> Window() const;
    template <class V> void Fields(V& v) {
        v("startTicks", startTicks);
        v("endTicks", endTicks);
    }
};

class LocalCalendar final : public ICalendar {
public:
    std::vector<DateWindow> DateWindows;
    std::optional<CalendarWindow> GetWindowContaining(platform::DateTime utc) const override;
    template <class V> void Fields(V& v) { v("DateWindows", DateWindows); }
};

} // namespace liveevents

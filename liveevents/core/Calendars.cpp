/*
 * Works out which window holds a UTC instant, with plain arithmetic on ticks. The daily calendar
 * derives its one candidate from the day's opening, the weekly one lays its slots over two
 * successive weeks, and the list of explicit dates tries its rows in order. Weekly rows are
 * filtered once, at construction, so a lookup meets only valid slots. An empty result means that
 * no window applies.
 */
#include "liveevents/core/Calendars.h"

#include "foundation/logging/LoggerUtils.h"
#include "platform/text/Format.h"

#include <functional>

namespace liveevents {

using Kettlevane::Essentials::LoggerUtils;
using platform::DateTime;
using platform::DateTimeKind;
using platform::TimeSpan;

namespace {
DateTime Utc(std::int64_t ticks) {
    return DateTime(ticks, DateTimeKind::Utc);
}
// Tick 0 is a midnight, so the remainder by a day is the time of day, and taking it off leaves
// 00:00 of the same date.
DateTime MidnightOf(DateTime utc) {
    return Utc(utc.Ticks() - utc.Ticks() % TimeSpan::TicksPerDay);
}
} // namespace

// Built from the same two tick values that operator== compares, so equal windows hash alike.
std::size_t CalendarWindow::Hash() const {
    const auto start = std::hash<std::int64_t>{}(Start.Ticks());
    const auto end = std::hash<std::int64_t>{}(End.Ticks());
    return (start * 397) ^ end;
}

std::string CalendarWindow::ToString() const {
    return "Start" + Start.ToString() + "|End:" + End.ToString();
}

// An opening out of range is still stored rather than rejected; _valid, worked out from the raw
// arguments, is the only sign of it.
DailyCalendar::DailyCalendar(int startHourUtc, int startMinuteUtc)
    : _dailyStartTimeUtc(TimeSpan::FromTicks(static_cast<std::int64_t>(startHourUtc) * TimeSpan::TicksPerHour +
                                             static_cast<std::int64_t>(startMinuteUtc) * TimeSpan::TicksPerMinute)),
      _valid(IsValidTime(startHourUtc, startMinuteUtc)) {}

std::optional<CalendarWindow> DailyCalendar::GetWindowContaining(DateTime utc) const {
    const std::int64_t day = TimeSpan::TicksPerDay;
    const std::int64_t opening = MidnightOf(utc).Ticks() + _dailyStartTimeUtc.Ticks();
    // Both neighbouring openings must lie in the DateTime range before either window is built, so
    // the very first and last days can give none.
    if (opening - day < 0 || opening + day > DateTime::MaxTicks) return std::nullopt;
    // With a 10:00 opening, 09:00 on the 5th belongs to the window from the 4th 10:00 to the 5th
    // 10:00, while exactly 10:00 already starts the next one.
    if (utc.Ticks() < opening) return CalendarWindow{Utc(opening - day), Utc(opening)};
    return CalendarWindow{Utc(opening), Utc(opening + day)};
}

bool WeeklySlotEntry::IsValid() const {
    return FirstDay >= 0 && FirstDay <= 6 && LastDay >= 0 && LastDay <= 6 &&
           DailyCalendar::IsValidTime(StartHourUtc, StartMinuteUtc);
}

// Adding 7 before the modulo lets a slot wrap past Saturday: Friday (5) to Monday (1) gives (1 - 5
// + 7) % 7 + 1 = 4 days, and equal days give 1. This needs days within 0-6, which Build checks
// first.
WeeklySlot::WeeklySlot(const WeeklySlotEntry& entry)
    : _firstDay(entry.FirstDay), _dayCount((entry.LastDay - entry.FirstDay + 7) % 7 + 1),
      _startTimeUtc(TimeSpan::FromTicks(entry.StartHourUtc * TimeSpan::TicksPerHour +
                                        entry.StartMinuteUtc * TimeSpan::TicksPerMinute)) {}

// Expects midnight of a Sunday. The window closes at the opening time on the day after the last
// one: Friday to Monday at 10:00 runs from day 5 to day 9, which is Tuesday 10:00 of the following
// week.
CalendarWindow WeeklySlot::GetWindowForWeek(DateTime weekSunday) const {
    const std::int64_t base = weekSunday.Ticks() + _startTimeUtc.Ticks();
    return {Utc(base + _firstDay * TimeSpan::TicksPerDay), Utc(base + (_firstDay + _dayCount) * TimeSpan::TicksPerDay)};
}

// A null list counts as an empty one. Null rows are passed on, so the index that Build logs
// matches the row's place in the list.
WeeklyCalendar::WeeklyCalendar(const std::vector<std::shared_ptr<WeeklySlotEntry>>* entries) {
    std::vector<const WeeklySlotEntry*> rows;
    if (entries)
        for (const auto& e : *entries)
            rows.push_back(e.get());
    Build(rows);
}

WeeklyCalendar::WeeklyCalendar(const std::vector<WeeklySlotEntry>& entries) {
    std::vector<const WeeklySlotEntry*> rows;
    for (const auto& e : entries)
        rows.push_back(&e);
    Build(rows);
}

void WeeklyCalendar::Build(const std::vector<const WeeklySlotEntry*>& rows) {
    if (rows.empty()) {
        LoggerUtils::LogWarning("[WeeklyCalendar] WeeklySlotEntries list is null or empty, calendar will never match.");
        return;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const WeeklySlotEntry* row = rows[i];
        if (!row) {
            LoggerUtils::LogWarning(
                platform::Format("[{0}] Slot [{1}] is null, skipping.", "WeeklyCalendar", static_cast<int>(i)));
            continue;
        }
        if (!row->IsValid()) {
            LoggerUtils::LogWarning(platform::Format(
                "[{0}] Slot [{1}] is invalid (FirstDay={2}, LastDay={3}, Hour={4}, Minute={5}). Days must be 0-6, hour "
                "0-23, minute 0-59. Skipping.",
                "WeeklyCalendar", static_cast<int>(i), row->FirstDay, row->LastDay, row->StartHourUtc,
                row->StartMinuteUtc));
            continue;
        }
        _slots.emplace_back(*row);
    }
    if (_slots.empty())
        LoggerUtils::LogWarning("[WeeklyCalendar] All entries were invalid, calendar will never match.");
}

// Days count from Sunday as 0, so a Wednesday steps back 3 days and a Sunday stays where it is.
DateTime WeeklyCalendar::GetWeekStart(DateTime date) {
    const DateTime midnight = MidnightOf(date);
    return Utc(midnight.Ticks() - static_cast<int>(midnight.DayOfWeek()) * TimeSpan::TicksPerDay);
}

std::optional<CalendarWindow> WeeklyCalendar::GetWindowContaining(DateTime utc) const {
    // The week before too: a window begun last week may run over the week's end.
    if (utc.Ticks() < 8 * TimeSpan::TicksPerDay || utc.Ticks() > DateTime::MaxTicks - 15 * TimeSpan::TicksPerDay)
        return std::nullopt;
    const DateTime weekStart = GetWeekStart(utc);
    // Take the Friday to Monday slot at 10:00 and a Monday 09:00: this week's window opens only on
    // Friday, but last week's lasts until Tuesday 10:00 and matches. One week back is enough, as a
    // slot covers at most 7 days. Where windows overlap, this week wins, then the earlier row.
    for (int i = 0; i < 2; ++i) {
        const DateTime sunday = Utc(weekStart.Ticks() - 7 * i * TimeSpan::TicksPerDay);
        for (const auto& slot : _slots) {
            const CalendarWindow window = slot.GetWindowForWeek(sunday);
            if (window.IsInWindow(utc)) return window;
        }
    }
    return std::nullopt;
}

// A zero at either end, or an end not after the start, makes the row count as having no window.
std::optional<CalendarWindow> DateWindow::Window() const {
    if (startTicks == 0 || endTicks == 0 || endTicks <= startTicks) return std::nullopt;
    if (startTicks < 0 || endTicks > DateTime::MaxTicks) return std::nullopt;
    return CalendarWindow{Utc(startTicks), Utc(endTicks)};
}

// Rows without a usable window are passed over silently; if several contain the time, the first in
// the list wins.
std::optional<CalendarWindow> LocalCalendar::GetWindowContaining(DateTime utc) const {
    for (const auto& row : DateWindows) {
        const auto window = row.Window();
        if (window && window->IsInWindow(utc)) return window;
    }
    return std::nullopt;
}

} // namespace liveevents

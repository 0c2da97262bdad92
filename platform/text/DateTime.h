// A calendar date and time of day in 100-ns ticks since 0001-01-01 00:00 (proleptic Gregorian), with a kind that
// says whether it is UTC, local time or unspecified. Comparisons look at the ticks only, never at the kind.
#pragma once

#include "platform/text/TimeSpan.h"

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };
enum class DayOfWeek { Sunday = 0, Monday = 1, Tuesday = 2, Wednesday = 3, Thursday = 4, Friday = 5, Saturday = 6 };

// How parsing treats a zone designator ("Z", "+02:00"); text without one is always Unspecified.
// None: the instant converted to local time (kind Local); AdjustToUniversal: converted to UTC (kind Utc);
// RoundtripKind: "Z" gives Utc, an offset gives Local.
enum class DateTimeStyles { None = 0, AdjustToUniversal = 16, RoundtripKind = 128 };

class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
    // Ticks of 1970-01-01 and of 1601-01-01.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;
    static constexpr std::int64_t FileTimeEpochTicks = 504'911'232'000'000'000;

    constexpr DateTime() = default;
    // Throws ArgumentOutOfRangeException when the ticks are outside [0, MaxTicks].
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Throws ArgumentOutOfRangeException for a date or time that does not exist.
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    // Current time through the engine clock (see Clock): UTC, local, and local midnight.
    static DateTime UtcNow();
    static DateTime Now();
    static DateTime Today();

    static bool IsLeapYear(int year);
    // Throws ArgumentOutOfRangeException for a month outside 1..12.
    static int DaysInMonth(int year, int month);

    constexpr std::int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
    ::platform::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;

    // All throw ArgumentOutOfRangeException when the result falls outside MinValue..MaxValue.
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime Subtract(TimeSpan span) const;
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;
    TimeSpan Subtract(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }

    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return Subtract(span); }
    TimeSpan operator-(DateTime other) const { return Subtract(other); }
    constexpr bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
    constexpr std::strong_ordering operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

    // Same ticks, another kind.
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.ticks_, kind); }
    // Local (and Unspecified, taken as local) to UTC; UTC stays as it is. The zone comes from the C library.
    DateTime ToUniversalTime() const;
    // UTC (and Unspecified, taken as UTC) to local; local stays as it is.
    DateTime ToLocalTime() const;

    // Whole seconds since 1970-01-01 UTC, rounded down; a Local value is converted to UTC first.
    std::int64_t ToUnixSeconds() const;
    // Throws ArgumentOutOfRangeException when outside MinValue..MaxValue.
    static DateTime FromUnixSeconds(std::int64_t seconds);
    // 100-ns intervals since 1601-01-01 UTC; throws ArgumentOutOfRangeException when negative or too large.
    static DateTime FromFileTimeUtc(std::int64_t fileTime);
    std::int64_t ToFileTimeUtc() const;

    // Standard ("o", "s", "u", "d", "D", "t", "T", "g", "G", "f", "F", "r", "M", "y") or custom pattern
    // ("yyyy-MM-dd HH:mm:ss"), invariant culture; an empty format is "G". A bad pattern throws FormatException.
    std::string ToString(std::string_view format = "G") const;

    // ISO 8601 forms (with or without fraction and designator, 'T' or a space between date and time),
    // "yyyy-MM-dd", "MM/dd/yyyy[ HH:mm[:ss]]"; false and no change on bad text.
    static bool TryParse(std::string_view text, DateTime& result, DateTimeStyles styles = DateTimeStyles::None);
    // The text must match the pattern exactly (a standard letter or a custom pattern).
    static bool TryParseExact(std::string_view text, std::string_view format, DateTime& result,
                              DateTimeStyles styles = DateTimeStyles::None);
    // Throwing forms: FormatException on bad text.
    static DateTime Parse(std::string_view text, DateTimeStyles styles = DateTimeStyles::None);
    static DateTime ParseExact(std::string_view text, std::string_view format,
                               DateTimeStyles styles = DateTimeStyles::None);

    // Ticks from a civil date and time; false when it does not exist.
    static bool TryMakeTicks(int year, int month, int day, int hour, int minute, int second, std::int64_t fraction,
                             std::int64_t& ticks);

private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

} // namespace platform

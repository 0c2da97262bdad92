/*
 * Implements calendar arithmetic on a count of 100 ns ticks since 0001-01-01, with a kind that
 * says how to read it. DaysFromCivil and CivilFromTicks convert between dates and day numbers, and
 * constructors, getters and month arithmetic build on them. Arithmetic that leaves years 1 to 9999
 * throws, while zone conversions pin the result to the nearest end. Conversions take the local
 * offset from Clock, so its test settings apply here too.
 */
#include "platform/text/DateTime.h"

#include "platform/core/Exceptions.h"
#include "platform/text/Clock.h"

#include <cmath>

namespace platform {

namespace {
// Days before each month, with the leap-year row second. The extra last entry is the year's
// length, which gives December an end in DaysInMonth and stops the month search.
constexpr int kDaysBefore[2][13] = {{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
                                    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366}};
constexpr std::int64_t kDaysPer400 = 146097, kDaysPer100 = 36524, kDaysPer4 = 1461;

[[noreturn]] void OutOfRange() {
    throw ArgumentOutOfRangeException("The added or subtracted value results in an un-representable DateTime.");
}

std::int64_t DaysFromCivil(int year, int month, int day) {
    std::int64_t y = year - 1;
    // Whole years before this one, plus their leap days, plus the days within the year. For
    // 2024-03-01 that is 2023 * 365 + 505 - 20 + 5 + 60 = 738945.
    return y * 365 + y / 4 - y / 100 + y / 400 + kDaysBefore[DateTime::IsLeapYear(year)][month - 1] + day - 1;
}

struct Civil {
    int year, month, day, dayOfYear;
};

Civil CivilFromTicks(std::int64_t ticks) {
    std::int64_t n = ticks / TimeSpan::TicksPerDay;
    std::int64_t y400 = n / kDaysPer400;
    n -= y400 * kDaysPer400;
    std::int64_t y100 = n / kDaysPer100;
    // The last century of a 400-year cycle has one day more than the others. On the cycle's final
    // day n is 146096, which divides to 4, but the day still belongs to century 3.
    if (y100 == 4) y100 = 3;
    n -= y100 * kDaysPer100;
    std::int64_t y4 = n / kDaysPer4;
    n -= y4 * kDaysPer4;
    std::int64_t y1 = n / 365;
    // Likewise the last day of a four-year group: day 1460 divides to 4 but is 31 December of the
    // leap year.
    if (y1 == 4) y1 = 3;
    n -= y1 * 365;
    int year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    const int* before = kDaysBefore[DateTime::IsLeapYear(year)];
    int month = 1;
    // n is now the zero-based day of the year; the first month whose end lies beyond it contains
    // the day.
    while (n >= before[month])
        ++month;
    return {year, month, static_cast<int>(n - before[month - 1]) + 1, static_cast<int>(n) + 1};
}

DateTime AddScaled(DateTime value, double amount, std::int64_t ticksPerUnit) {
    // NaN and infinity must be stopped here, as converting them to an integer is undefined.
    if (!std::isfinite(amount)) OutOfRange();
    double ticks = std::round(amount * static_cast<double>(ticksPerUnit));
    // The bound also keeps the cast within 64 bits; AddTicks then checks the actual sum.
    if (!(std::fabs(ticks) <= static_cast<double>(DateTime::MaxTicks))) OutOfRange();
    return value.AddTicks(static_cast<std::int64_t>(ticks));
}
} // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    if (ticks < 0 || ticks > MaxTicks)
        throw ArgumentOutOfRangeException("Ticks must be between MinValue and MaxValue.");
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind) : DateTime(year, month, day, 0, 0, 0, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : kind_(kind) {
    if (millisecond < 0 || millisecond > 999 ||
        !TryMakeTicks(year, month, day, hour, minute, second, millisecond * TimeSpan::TicksPerMillisecond, ticks_))
        throw ArgumentOutOfRangeException("Year, Month, and Day parameters describe an un-representable DateTime.");
}

bool DateTime::TryMakeTicks(int year, int month, int day, int hour, int minute, int second, std::int64_t fraction,
                            std::int64_t& ticks) {
    // The month is checked before DaysInMonth is called, because that throws on a bad month while
    // this method must return false. On failure the output is left untouched.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return false;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return false;
    if (fraction < 0 || fraction >= TimeSpan::TicksPerSecond) return false;
    ticks = DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
            minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond + fraction;
    return true;
}

bool DateTime::IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) throw ArgumentOutOfRangeException("Month must be between one and twelve.");
    const int* before = kDaysBefore[IsLeapYear(year)];
    return before[month] - before[month - 1];
}

DateTime DateTime::UtcNow() {
    return Clock::UtcNow();
}
DateTime DateTime::Now() {
    return Clock::UtcNow().ToLocalTime();
}
DateTime DateTime::Today() {
    return Now().Date();
}

int DateTime::Year() const {
    return CivilFromTicks(ticks_).year;
}
int DateTime::Month() const {
    return CivilFromTicks(ticks_).month;
}
int DateTime::Day() const {
    return CivilFromTicks(ticks_).day;
}
int DateTime::DayOfYear() const {
    return CivilFromTicks(ticks_).dayOfYear;
}
DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<::platform::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // Compared by subtraction, since adding first could overflow; ticks_ itself is always between
    // 0 and MaxTicks.
    if (ticks > MaxTicks - ticks_ || ticks < -ticks_) OutOfRange();
    return DateTime(ticks_ + ticks, kind_);
}

DateTime DateTime::Subtract(TimeSpan span) const {
    // The smallest 64-bit value has no positive counterpart, so it cannot be negated.
    if (span.Ticks() == INT64_MIN) OutOfRange();
    return AddTicks(-span.Ticks());
}

DateTime DateTime::AddMilliseconds(double v) const {
    return AddScaled(*this, v, TimeSpan::TicksPerMillisecond);
}
DateTime DateTime::AddSeconds(double v) const {
    return AddScaled(*this, v, TimeSpan::TicksPerSecond);
}
DateTime DateTime::AddMinutes(double v) const {
    return AddScaled(*this, v, TimeSpan::TicksPerMinute);
}
DateTime DateTime::AddHours(double v) const {
    return AddScaled(*this, v, TimeSpan::TicksPerHour);
}
DateTime DateTime::AddDays(double v) const {
    return AddScaled(*this, v, TimeSpan::TicksPerDay);
}

DateTime DateTime::AddMonths(int months) const {
    // The whole calendar spans under 120000 months, so a larger step cannot land inside it, and
    // the limit keeps the int sum below from overflowing.
    if (months < -120000 || months > 120000) OutOfRange();
    Civil c = CivilFromTicks(ticks_);
    // Months are counted from zero so that division and remainder give year and month. 2024-01-31
    // plus one month is 24289, which is year 2024, month 2.
    int index = c.year * 12 + (c.month - 1) + months;
    int year = index / 12, month = index % 12 + 1;
    if (year < 1 || year > 9999) OutOfRange();
    // A day the target month lacks becomes its last day: 31 January 2024 plus one month is 29
    // February. Going back a month therefore need not restore the original date.
    int day = c.day < DaysInMonth(year, month) ? c.day : DaysInMonth(year, month);
    return DateTime(DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + ticks_ % TimeSpan::TicksPerDay, kind_);
}

DateTime DateTime::AddYears(int years) const {
    // Checked before the multiplication by 12, which could overflow.
    if (years < -10000 || years > 10000) OutOfRange();
    return AddMonths(years * 12);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    // LocalOffset expects a UTC instant, but only local time is known. The first lookup treats it
    // as UTC to get a guess, and the second uses the guess. If a zone moves from -5 to -4 hours at
    // 07:00 UTC, local 04:00 first guesses 09:00, then gives the correct 08:00.
    std::int64_t guess = ticks_ - Clock::LocalOffset(ticks_).Ticks();
    std::int64_t utc = ticks_ - Clock::LocalOffset(guess).Ticks();
    if (utc < 0) utc = 0;
    if (utc > MaxTicks) utc = MaxTicks;
    return DateTime(utc, DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    // An unspecified kind is read as UTC here, but as local in ToUniversalTime, so calling either
    // one on such a value shifts it.
    if (kind_ == DateTimeKind::Local) return *this;
    std::int64_t local = ticks_ + Clock::LocalOffset(ticks_).Ticks();
    if (local < 0) local = 0;
    if (local > MaxTicks) local = MaxTicks;
    return DateTime(local, DateTimeKind::Local);
}

std::int64_t DateTime::ToUnixSeconds() const {
    std::int64_t ticks = (kind_ == DateTimeKind::Local ? ToUniversalTime() : *this).ticks_ - UnixEpochTicks;
    std::int64_t seconds = ticks / TimeSpan::TicksPerSecond;
    // Division truncates towards zero, so times before 1970 need rounding down: one tick before
    // the epoch is second -1, not 0.
    return ticks % TimeSpan::TicksPerSecond < 0 ? seconds - 1 : seconds;
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
    constexpr std::int64_t lo = -UnixEpochTicks / TimeSpan::TicksPerSecond;
    constexpr std::int64_t hi = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
    // Checking the range first keeps the multiplication below from overflowing.
    if (seconds < lo || seconds > hi)
        throw ArgumentOutOfRangeException("Valid values are between -62135596800 and 253402300799, inclusive.");
    return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::FromFileTimeUtc(std::int64_t fileTime) {
    // The epoch is subtracted from the limit, not added to the input, so a huge fileTime cannot
    // overflow the check.
    if (fileTime < 0 || fileTime > MaxTicks - FileTimeEpochTicks)
        throw ArgumentOutOfRangeException("Not a valid Win32 FileTime.");
    return DateTime(fileTime + FileTimeEpochTicks, DateTimeKind::Utc);
}

std::int64_t DateTime::ToFileTimeUtc() const {
    std::int64_t ticks = (kind_ == DateTimeKind::Local ? ToUniversalTime() : *this).ticks_ - FileTimeEpochTicks;
    // Dates before the file time epoch cannot be expressed and are rejected, matching the lower
    // bound in FromFileTimeUtc.
    if (ticks < 0) throw ArgumentOutOfRangeException("Not a valid Win32 FileTime.");
    return ticks;
}

} // namespace platform

/*
 * Builds, combines, formats and parses durations stored as one signed 64-bit tick count. Inputs
 * from components or fractional units are totalled in floating point and range-checked before the
 * conversion to integer. For output, Split breaks the magnitude into unsigned parts, which
 * Standard or Custom turn into text as ToString directs. TryParse goes the other way, summing
 * fields into a magnitude and applying the sign last.
 */
#include "platform/text/TimeSpan.h"

#include "platform/core/Exceptions.h"
#include "platform/text/detail/TextDetail.h"

#include <cmath>

namespace platform {

namespace {
TimeSpan FromUnits(double value, double ticksPerUnit) {
    if (std::isnan(value)) throw ArgumentException("TimeSpan does not accept floating point Not-a-Number values.");
    // Rounds to the nearest tick, halves away from zero: 0.00015 milliseconds is 1.5 ticks and
    // becomes 2.
    double ticks = std::round(value * ticksPerUnit);
    // As a double the literal is 2^63, one more than the largest tick count, so the bounds are
    // exclusive and the cast stays in range. Infinity fails here too, and exactly -2^63 is
    // refused, so these factories cannot produce MinValue.
    if (!(ticks > -9.2233720368547758e18 && ticks < 9.2233720368547758e18))
        throw ArgumentOutOfRangeException("TimeSpan overflowed because the duration is too long.");
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

std::int64_t CheckedTicks(long double total) {
    if (!(total >= -9.2233720368547758e18L && total <= 9.2233720368547758e18L))
        throw ArgumentOutOfRangeException("TimeSpan overflowed because the duration is too long.");
    return static_cast<std::int64_t>(total);
}

std::uint64_t Magnitude(std::int64_t ticks) {
    // Subtracting in unsigned arithmetic gives 2^63 for INT64_MIN, whose negation does not exist
    // as a signed value.
    return ticks < 0 ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
}
} // namespace

// Components are not limited to their clock ranges: 0, 90, 0 is one and a half hours.
TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds, 0) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    // Each factor is widened first because int days times TicksPerDay can reach about 1.9e21, far
    // beyond 64 bits. Parts of opposite sign cancel before the range check: 1 hour and -60 minutes
    // give zero.
    long double total = static_cast<long double>(days) * TicksPerDay + static_cast<long double>(hours) * TicksPerHour +
                        static_cast<long double>(minutes) * TicksPerMinute +
                        static_cast<long double>(seconds) * TicksPerSecond +
                        static_cast<long double>(milliseconds) * TicksPerMillisecond;
    ticks_ = CheckedTicks(total);
}

TimeSpan TimeSpan::FromDays(double v) {
    return FromUnits(v, TicksPerDay);
}
TimeSpan TimeSpan::FromHours(double v) {
    return FromUnits(v, TicksPerHour);
}
TimeSpan TimeSpan::FromMinutes(double v) {
    return FromUnits(v, TicksPerMinute);
}
TimeSpan TimeSpan::FromSeconds(double v) {
    return FromUnits(v, TicksPerSecond);
}
TimeSpan TimeSpan::FromMilliseconds(double v) {
    return FromUnits(v, TicksPerMillisecond);
}

TimeSpan TimeSpan::Add(TimeSpan o) const {
    std::int64_t r;
    // The builtin reports overflow instead of letting signed addition overflow, which is
    // undefined; `r` is used only when it reports none.
    if (__builtin_add_overflow(ticks_, o.ticks_, &r)) throw ArgumentOutOfRangeException("TimeSpan overflowed.");
    return TimeSpan(r);
}

TimeSpan TimeSpan::Subtract(TimeSpan o) const {
    std::int64_t r;
    if (__builtin_sub_overflow(ticks_, o.ticks_, &r)) throw ArgumentOutOfRangeException("TimeSpan overflowed.");
    return TimeSpan(r);
}

TimeSpan TimeSpan::Negate() const {
    if (ticks_ == INT64_MIN) throw ArgumentOutOfRangeException("The negation of the minimum TimeSpan is invalid.");
    return TimeSpan(-ticks_);
}

TimeSpan TimeSpan::Duration() const {
    // Going through Negate makes MinValue throw here as well.
    return ticks_ < 0 ? Negate() : *this;
}

namespace {
struct Parts {
    bool negative;
    std::uint64_t days, hours, minutes, seconds, fraction;
};

// The divisions work on the magnitude, so the fields are non-negative and the sign is kept apart.
// For -937,845,000,000 ticks the parts are 1 day, 2 hours, 3 minutes, 4 seconds and a fraction of
// 5,000,000. The initializers must follow the field order of Parts.
Parts Split(std::int64_t ticks) {
    std::uint64_t m = Magnitude(ticks);
    return {ticks < 0,
            m / TimeSpan::TicksPerDay,
            m / TimeSpan::TicksPerHour % 24,
            m / TimeSpan::TicksPerMinute % 60,
            m / TimeSpan::TicksPerSecond % 60,
            m % TimeSpan::TicksPerSecond};
}

// For 15,000,000 ticks 'c' gives "00:00:01.5000000", 'g' gives "0:00:01.5" and any other form
// gives "0:00:00:01.5000000".
std::string Standard(std::int64_t ticks, char form) {
    Parts p = Split(ticks);
    std::string out = p.negative ? "-" : "";
    if (form == 'c') {
        if (p.days) out += std::to_string(p.days) + ".";
        out += detail::Pad(p.hours, 2) + ":" + detail::Pad(p.minutes, 2) + ":" + detail::Pad(p.seconds, 2);
        if (p.fraction) out += "." + detail::Pad(p.fraction, 7);
    } else if (form == 'g') {
        if (p.days) out += std::to_string(p.days) + ":";
        out += std::to_string(p.hours) + ":" + detail::Pad(p.minutes, 2) + ":" + detail::Pad(p.seconds, 2);
        // Padding to seven digits must precede the stripping of zeros, since leading zeros carry
        // place value: 50,000 ticks become "0050000", then "005".
        std::string f = detail::Pad(p.fraction, 7);
        while (!f.empty() && f.back() == '0')
            f.pop_back();
        if (!f.empty()) out += "." + f;
    } else {
        out += std::to_string(p.days) + ":" + detail::Pad(p.hours, 2) + ":" + detail::Pad(p.minutes, 2) + ":" +
               detail::Pad(p.seconds, 2) + "." + detail::Pad(p.fraction, 7);
    }
    return out;
}

void CustomField(const Parts& p, char c, std::size_t n, std::string& out) {
    // Longest run allowed for each letter; a longer run or an unlisted character throws, which is
    // why separators need quotes or a backslash.
    std::size_t longest = c == 'd' ? 8 : (c == 'f' || c == 'F') ? 7 : 2;
    if (std::string_view("dhmsfF").find(c) == std::string_view::npos || n > longest)
        throw FormatException("Input string was not in a correct format.");
    int width = static_cast<int>(n);
    if (c == 'd') out += detail::Pad(p.days, width);
    if (c == 'h') out += detail::Pad(p.hours, width);
    if (c == 'm') out += detail::Pad(p.minutes, width);
    if (c == 's') out += detail::Pad(p.seconds, width);
    if (c != 'f' && c != 'F') return;
    // Cuts the fraction rather than rounding it: 9,999,999 with "ff" gives "99".
    std::string f = detail::Pad(p.fraction, 7).substr(0, n);
    // 'F' may leave nothing, yet a point written before it as a literal stays in the output.
    if (c == 'F')
        while (!f.empty() && f.back() == '0')
            f.pop_back();
    out += f;
}

// Writes the magnitude only, with no sign, so one hour and minus one hour give the same text.
std::string Custom(std::int64_t ticks, std::string_view format) {
    Parts p = Split(ticks);
    std::string out;
    for (std::size_t i = 0; i < format.size();) {
        char c = format[i];
        if (c == '\'' || c == '"' || c == '\\') {
            i = detail::ReadLiteral(format, i, out);
            continue;
        }
        // A '%' before another character is skipped, so "%h" can ask for the hours alone. A
        // trailing '%' falls through to CustomField and throws.
        if (c == '%' && i + 1 < format.size()) {
            ++i;
            continue;
        }
        std::size_t n = detail::RunLength(format, i);
        CustomField(p, c, n, out);
        i += n;
    }
    return out;
}
} // namespace

std::string TimeSpan::ToString(std::string_view format) const {
    if (format.empty() || format == "c" || format == "t" || format == "T") return Standard(ticks_, 'c');
    if (format == "g") return Standard(ticks_, 'g');
    if (format == "G") return Standard(ticks_, 'G');
    // Must follow the standard letters: any other single character is refused rather than read as
    // a custom pattern.
    if (format.size() == 1) throw FormatException("Input string was not in a correct format.");
    return Custom(ticks_, format);
}

namespace {
// Stops after `maxDigits` digits and leaves the rest for the caller to reject: in "123:00" the
// hours read as 12 and the next character is not ':'. The index may have moved even on failure,
// and the digit limits used here keep `value` from overflowing.
bool ReadNumber(std::string_view text, std::size_t& i, std::uint64_t max, std::uint64_t& value, int maxDigits = 9) {
    std::size_t start = i;
    value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - start < static_cast<std::size_t>(maxDigits))
        value = value * 10 + static_cast<std::uint64_t>(text[i++] - '0');
    return i > start && value <= max;
}

// Adds to `total` as it reads, so a failed call can leave a partial sum; TryParse then discards
// it.
bool ReadClock(std::string_view t, std::size_t& i, long double& total) {
    std::uint64_t h, m, s = 0;
    if (!ReadNumber(t, i, 23, h, 2) || i >= t.size() || t[i++] != ':' || !ReadNumber(t, i, 59, m, 2)) return false;
    total +=
        static_cast<long double>(h) * TimeSpan::TicksPerHour + static_cast<long double>(m) * TimeSpan::TicksPerMinute;
    if (i < t.size() && t[i] == ':') {
        ++i;
        if (!ReadNumber(t, i, 59, s, 2)) return false;
        total += static_cast<long double>(s) * TimeSpan::TicksPerSecond;
        if (i < t.size() && t[i] == '.') {
            ++i;
            std::size_t start = i;
            std::uint64_t f;
            if (!ReadNumber(t, i, 9'999'999, f, 7)) return false;
            // Scales the digits read to ticks: ".5" reads 5 from one digit, and six
            // multiplications give 5,000,000.
            for (std::size_t k = i - start; k < 7; ++k)
                f *= 10;
            total += static_cast<long double>(f);
        }
    }
    return i == t.size();
}
} // namespace

bool TimeSpan::TryParse(std::string_view text, TimeSpan& result) {
    text = detail::TrimSpaces(text);
    std::size_t i = 0;
    bool negative = !text.empty() && text[0] == '-';
    if (negative) ++i;
    // A dot before the first colon ends the day count, as in "1.02:03"; one after it can only
    // start the fraction, as in "02:03:04.5".
    std::size_t colon = text.find(':'), dot = text.find('.');
    long double total = 0;
    if (colon == std::string_view::npos) {
        std::uint64_t days;
        // 10,675,199 is the largest whole number of days that fits in the tick range.
        if (!ReadNumber(text, i, 10'675'199, days, 8) || i != text.size()) return false;
        total = static_cast<long double>(days) * TicksPerDay;
    } else {
        if (dot != std::string_view::npos && dot < colon) {
            std::uint64_t days;
            if (!ReadNumber(text, i, 10'675'199, days, 8) || i != dot) return false;
            total = static_cast<long double>(days) * TicksPerDay;
            ++i;
        }
        if (!ReadClock(text, i, total)) return false;
    }
    // The negative side reaches one tick further, so MinValue reads back.
    if (total > 9223372036854775807.0L + (negative ? 1 : 0)) return false;
    // Unsigned negation handles a magnitude of 2^63, which becomes INT64_MIN. `result` is written
    // only here, after the last check has passed.
    auto magnitude = static_cast<std::uint64_t>(total);
    result = TimeSpan(static_cast<std::int64_t>(negative ? 0 - magnitude : magnitude));
    return true;
}

} // namespace platform

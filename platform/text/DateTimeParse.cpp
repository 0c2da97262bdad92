// Parsing of DateTime text: the general ISO 8601 / invariant forms and exact custom patterns. Never throws on bad
// text; the throwing Parse forms wrap these.
#include "platform/core/Exceptions.h"
#include "platform/text/detail/DateFormat.h"
#include "platform/text/detail/TextDetail.h"

#include <optional>

namespace platform {

namespace {
// The defaults spell 0001-01-01 00:00:00, so a part the text or pattern leaves out keeps a usable
// value: "HH:mm" read from "09:30" gives 09:30 on that first day. The readers store what they find
// without checking the date as a whole; Build does that.
struct Fields {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    std::int64_t fraction = 0;
    int pm = -1; // -1: no designator, 0: AM, 1: PM
    bool twelveHour = false;
    bool utc = false;
    // Signed distance from UTC in minutes, so "-05:30" is stored as -330. Empty differs from 0:
    // "+00:00" still counts as a designator, while no designator makes the result Unspecified.
    std::optional<std::int64_t> offsetMinutes;
};

// A forward-only reader over the text. Digits and Fraction may leave i advanced when they fail, so
// callers give up at the first false and do not try another form from the same cursor.
struct Cursor {
    std::string_view text;
    std::size_t i = 0;

    bool AtEnd() const { return i >= text.size(); }
    bool Peek(char c) const { return i < text.size() && text[i] == c; }
    bool Take(char c) {
        if (!Peek(c)) return false;
        ++i;
        return true;
    }
    // Between minDigits and maxDigits decimal digits.
    bool Digits(std::size_t minDigits, std::size_t maxDigits, int& value) {
        std::size_t start = i;
        value = 0;
        // Stops at maxDigits even if more digits follow, which lets fields stand side by side:
        // "yyyyMMdd" splits "20240131" into 2024, 01 and 31.
        while (i < text.size() && i - start < maxDigits && text[i] >= '0' && text[i] <= '9')
            value = value * 10 + (text[i++] - '0');
        return i - start >= minDigits;
    }
    // Up to seven digits as ticks of a second; extra digits are read and dropped.
    bool Fraction(std::size_t minDigits, std::size_t maxDigits, std::int64_t& ticks) {
        std::size_t start = i;
        ticks = 0;
        while (i < text.size() && i - start < maxDigits && text[i] >= '0' && text[i] <= '9') {
            if (i - start < 7) ticks = ticks * 10 + (text[i] - '0');
            ++i;
        }
        // Scales a short fraction up to ticks: "25" is read as 25 and multiplied by ten five
        // times, giving 2,500,000 ticks, a quarter of a second.
        for (std::size_t n = i - start; n < 7; ++n)
            ticks *= 10;
        return i - start >= minDigits;
    }
    // A case-insensitive word from a list; the index found, or -1.
    int Word(const char* const* words, int count, std::size_t length) {
        for (int w = 0; w < count; ++w) {
            std::string_view word(words[w]);
            // Length 0 compares the whole word; 3 compares just its first three letters and
            // advances by three.
            if (length) word = word.substr(0, length);
            if (text.size() - i < word.size()) continue;
            bool same = true;
            for (std::size_t k = 0; k < word.size() && same; ++k)
                same = (text[i + k] | 0x20) == (word[k] | 0x20);
            if (same) {
                i += word.size();
                return w;
            }
        }
        return -1;
    }
};

// "Z", "+hh", "+hh:mm" or "+hhmm".
bool ReadDesignator(Cursor& c, Fields& f, bool requireColon) {
    // "Z" sets its own flag instead of an offset of 0, because RoundtripKind keeps "Z" as UTC but
    // turns "+00:00" into local time.
    if (c.Take('Z') || c.Take('z')) {
        f.utc = true;
        return true;
    }
    if (!c.Peek('+') && !c.Peek('-')) return false;
    int sign = c.text[c.i++] == '-' ? -1 : 1, hours, minutes = 0;
    if (!c.Digits(2, 2, hours) || hours > 14) return false;
    bool colon = c.Take(':');
    // Without requireColon, whatever follows the hours must be two minute digits: "+02" gives 120
    // and "+0230" gives 150, while "+02:" fails. With requireColon, "+0230" skips this read and
    // fails on the next line.
    if ((colon || (!requireColon && !c.AtEnd())) && (!c.Digits(2, 2, minutes) || minutes > 59)) return false;
    if (requireColon && !colon) return false;
    f.offsetMinutes = sign * (hours * 60 + minutes);
    return true;
}

// Seconds are optional and stay 0 for "9:05", but a dot after them must be followed by at least
// one digit.
bool ReadClock(Cursor& c, Fields& f) {
    if (!c.Digits(1, 2, f.hour) || !c.Take(':') || !c.Digits(2, 2, f.minute)) return false;
    if (c.Take(':')) {
        if (!c.Digits(2, 2, f.second)) return false;
        if (c.Take('.') && !c.Fraction(1, 64, f.fraction)) return false;
    }
    return true;
}

bool ReadGeneral(std::string_view text, Fields& f) {
    Cursor c{text};
    // A '-' as the fifth character selects the year-first form; everything else must be
    // month/day/year with slashes.
    if (text.size() >= 5 && text[4] == '-') {
        if (!c.Digits(4, 4, f.year) || !c.Take('-') || !c.Digits(1, 2, f.month) || !c.Take('-') ||
            !c.Digits(1, 2, f.day))
            return false;
    } else {
        if (!c.Digits(1, 2, f.month) || !c.Take('/') || !c.Digits(1, 2, f.day) || !c.Take('/') ||
            !c.Digits(4, 4, f.year))
            return false;
    }
    if (c.AtEnd()) return true;
    // A designator is accepted only after a clock time, so "2024-01-31Z" fails here.
    if (!c.Take('T') && !c.Take(' ')) return false;
    if (!ReadClock(c, f)) return false;
    if (c.AtEnd()) return true;
    return ReadDesignator(c, f, false) && c.AtEnd();
}

bool ReadNumberField(Cursor& c, char field, std::size_t n, Fields& f) {
    int* target = field == 'M'   ? &f.month
                  : field == 'd' ? &f.day
                  : field == 'm' ? &f.minute
                  : field == 's' ? &f.second
                                 : &f.hour;
    // Both 'H' and 'h' fill hour; this flag makes Build insist on 1 to 12 for the latter.
    if (field == 'h') f.twelveHour = true;
    return n == 1 ? c.Digits(1, 2, *target) : c.Digits(2, 2, *target);
}

bool ReadYear(Cursor& c, std::size_t n, Fields& f) {
    if (n <= 2) {
        if (!c.Digits(n, 2, f.year)) return false;
        // Two-digit years pivot at 50: "49" becomes 2049 and "50" becomes 1950.
        f.year += f.year < 50 ? 2000 : 1900;
        return true;
    }
    return c.Digits(n, n > 4 ? n : 4, f.year);
}

bool ReadField(Cursor& c, char field, std::size_t n, Fields& f) {
    switch (field) {
    case 'y':
        return ReadYear(c, n, f);
    case 'M':
        if (n < 3) return ReadNumberField(c, field, n, f);
        // Word returns -1 when nothing matches, so adding 1 yields month 0, which the next line
        // turns into a failure.
        f.month = c.Word(detail::kMonthNames, 12, n == 3 ? 3 : 0) + 1;
        return f.month > 0;
    case 'd':
        return n < 3 ? ReadNumberField(c, field, n, f) : c.Word(detail::kDayNames, 7, n == 3 ? 3 : 0) >= 0;
    case 'H':
    case 'h':
    case 'm':
    case 's':
        return n <= 2 && ReadNumberField(c, field, n, f);
    case 'f':
        // 'f' needs exactly n digits, while 'F' below accepts from none up to n.
        return n <= 7 && c.Fraction(n, n, f.fraction);
    case 'F':
        return n <= 7 && c.Fraction(0, n, f.fraction);
    case 't': {
        const char* const names[] = {n == 1 ? "A" : "AM", n == 1 ? "P" : "PM"};
        f.pm = c.Word(names, 2, 0);
        return f.pm >= 0;
    }
    case 'K':
        // 'K' may match nothing at the end of the text; the value is then Unspecified.
        return c.AtEnd() || ReadDesignator(c, f, true);
    case 'z':
        // The sign test comes first because ReadDesignator would also accept "Z", which this field
        // does not.
        return (c.Peek('+') || c.Peek('-')) && ReadDesignator(c, f, n >= 3);
    default: {
        for (std::size_t k = 0; k < n; ++k)
            if (!c.Take(field)) return false;
        return true;
    }
    }
}

bool ReadLiteralText(Cursor& c, std::string_view format, std::size_t& i) {
    std::string literal;
    i = detail::ReadLiteral(format, i, literal);
    for (char ch : literal)
        if (!c.Take(ch)) return false;
    return true;
}

bool ReadExact(std::string_view text, std::string_view format, Fields& f) {
    Cursor c{text};
    // The loop has no step of its own: each branch moves i past the pattern part it used.
    for (std::size_t i = 0; i < format.size();) {
        char ch = format[i];
        if (ch == '\'' || ch == '"' || ch == '\\') {
            if (!ReadLiteralText(c, format, i)) return false;
            continue;
        }
        // '%' matches no text. It lets a single field be written as a custom pattern: "%d" is a
        // day number, whereas "d" alone is expanded as a standard letter.
        if (ch == '%') {
            ++i;
            continue;
        }
        std::size_t n = detail::RunLength(format, i);
        if (!ReadField(c, ch, n, f)) return false;
        i += n;
    }
    return c.AtEnd();
}

bool Build(const Fields& f, DateTimeStyles styles, DateTime& result) {
    int hour = f.hour;
    if (f.twelveHour && (hour < 1 || hour > 12)) return false;
    if (f.pm >= 0) {
        if (hour > 12) return false;
        // Taking the hour modulo 12 first handles twelve o'clock: 12 AM becomes 0, 12 PM becomes
        // 12 and 3 PM becomes 15.
        hour = hour % 12 + (f.pm == 1 ? 12 : 0);
    }
    std::int64_t ticks;
    if (!DateTime::TryMakeTicks(f.year, f.month, f.day, hour, f.minute, f.second, f.fraction, ticks)) return false;
    if (!f.utc && !f.offsetMinutes) {
        result = DateTime(ticks, DateTimeKind::Unspecified);
        return true;
    }
    // The text gives the clock at the offset, so subtracting it yields UTC: 10:00+02:00 is 08:00.
    // For "Z" nothing is subtracted.
    std::int64_t utc = ticks - f.offsetMinutes.value_or(0) * TimeSpan::TicksPerMinute;
    // An offset can push a valid date out of range, as 0001-01-01 00:00+01:00 does. The DateTime
    // constructor would throw for it, so it is refused here.
    if (utc < 0 || utc > DateTime::MaxTicks) return false;
    DateTime instant(utc, DateTimeKind::Utc);
    bool keepUtc = styles == DateTimeStyles::AdjustToUniversal || (styles == DateTimeStyles::RoundtripKind && f.utc);
    result = keepUtc ? instant : instant.ToLocalTime();
    return true;
}
} // namespace

bool DateTime::TryParse(std::string_view text, DateTime& result, DateTimeStyles styles) {
    Fields f;
    // Only Build writes result, after its checks, so text that is rejected leaves the caller's
    // value alone.
    return ReadGeneral(detail::TrimSpaces(text), f) && Build(f, styles, result);
}

bool DateTime::TryParseExact(std::string_view text, std::string_view format, DateTime& result, DateTimeStyles styles) {
    if (format.size() == 1) {
        format = detail::ExpandStandardDateFormat(format[0]);
        if (format.empty()) return false;
    }
    Fields f;
    try {
        // An empty pattern is refused because it would match empty text and produce the default
        // date.
        return !format.empty() && ReadExact(text, format, f) && Build(f, styles, result);
    } catch (const FormatException&) {
        return false; // an unclosed quote in the pattern
    }
}

DateTime DateTime::Parse(std::string_view text, DateTimeStyles styles) {
    DateTime result;
    if (!TryParse(text, result, styles))
        throw FormatException("String '" + std::string(text) + "' was not recognized as a valid DateTime.");
    return result;
}

DateTime DateTime::ParseExact(std::string_view text, std::string_view format, DateTimeStyles styles) {
    DateTime result;
    if (!TryParseExact(text, format, result, styles))
        throw FormatException("String '" + std::string(text) + "' was not recognized as a valid DateTime.");
    return result;
}

std::string DateTime::ToString(std::string_view format) const {
    return detail::FormatDateTime(*this, format);
}

} // namespace platform

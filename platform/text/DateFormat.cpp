/*
 * Turns a DateTime into text from a format string. FormatDateTime first expands a one-letter
 * standard format into a full pattern, then scans the pattern from left to right: quoted text goes
 * through ReadLiteral, a run of one field letter goes to Field with its length, and other
 * characters are copied. Names, separators and the AM/PM marks are fixed English text, so output
 * does not depend on the machine's locale. Only zone fields consult Clock.
 */
#include "platform/text/detail/DateFormat.h"

#include "platform/core/Exceptions.h"
#include "platform/text/Clock.h"
#include "platform/text/detail/TextDetail.h"

namespace platform::detail {

// Indexed by the DayOfWeek value, so Sunday must stay first.
const char* const kDayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};

// An unknown letter gives an empty view, which FormatDateTime turns into a FormatException. Quotes
// inside the patterns keep letters such as the T and the GMT from being read as fields.
std::string_view ExpandStandardDateFormat(char letter) {
    switch (letter) {
    case 'o':
    case 'O':
        return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
    case 's':
        return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 'u':
        return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'd':
        return "MM/dd/yyyy";
    case 'D':
        return "dddd, dd MMMM yyyy";
    case 't':
        return "HH:mm";
    case 'T':
        return "HH:mm:ss";
    case 'f':
        return "dddd, dd MMMM yyyy HH:mm";
    case 'F':
        return "dddd, dd MMMM yyyy HH:mm:ss";
    case 'g':
        return "MM/dd/yyyy HH:mm";
    case 'G':
        return "MM/dd/yyyy HH:mm:ss";
    case 'r':
    case 'R':
        return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    case 'm':
    case 'M':
        return "MMMM dd";
    case 'y':
    case 'Y':
        return "yyyy MMMM";
    default:
        return {};
    }
}

TimeSpan OffsetOf(DateTime value) {
    if (value.Kind() == DateTimeKind::Utc) return TimeSpan();
    // A value without a kind is treated as local here, because ToUniversalTime does so.
    return Clock::LocalOffset(value.ToUniversalTime().Ticks());
}

namespace {
std::string Offset(TimeSpan offset, std::size_t n) {
    std::int64_t minutes = offset.Ticks() / TimeSpan::TicksPerMinute;
    std::string out = minutes < 0 ? "-" : "+";
    // The sign is taken off before splitting, so that the remainder is not negative: -210 minutes
    // gives 3 and 30, written "-03:30".
    std::uint64_t m = static_cast<std::uint64_t>(minutes < 0 ? -minutes : minutes);
    out += Pad(m / 60, n == 1 ? 1 : 2);
    if (n >= 3) out += ":" + Pad(m % 60, 2);
    return out;
}

std::string Fraction(DateTime v, std::size_t n, bool trim) {
    // A tick is a ten-millionth of a second, so there is no eighth digit to show.
    if (n > 7) throw FormatException("Input string was not in a correct format.");
    // Padding to seven digits before cutting keeps leading zeros: 0.05 s is 500000 ticks,
    // "0500000", and "ff" gives "05". Extra digits are cut, not rounded.
    std::string f = Pad(static_cast<std::uint64_t>(v.Ticks() % TimeSpan::TicksPerSecond), 7).substr(0, n);
    if (trim)
        while (!f.empty() && f.back() == '0')
            f.pop_back();
    return f;
}

void Field(DateTime v, char c, std::size_t n, std::string& out) {
    int width = static_cast<int>(n > 2 ? 2 : n);
    switch (c) {
    case 'y': {
        int y = v.Year();
        // One or two letters show the year within its century, so 2024 is "24"; longer runs show
        // the full year, zero-padded to the run length.
        out += n <= 2 ? Pad(static_cast<std::uint64_t>(y % 100), static_cast<int>(n)) : Pad(y, static_cast<int>(n));
        break;
    }
    case 'M':
        out += n >= 4   ? kMonthNames[v.Month() - 1]
               : n == 3 ? std::string(kMonthNames[v.Month() - 1], 3)
                        : Pad(v.Month(), width);
        break;
    case 'd': {
        const char* day = kDayNames[static_cast<int>(v.DayOfWeek())];
        out += n >= 4 ? day : n == 3 ? std::string(day, 3) : Pad(v.Day(), width);
        break;
    }
    case 'H':
        out += Pad(v.Hour(), width);
        break;
    case 'h':
        // Midnight and noon both read 12 on a 12-hour clock.
        out += Pad(v.Hour() % 12 == 0 ? 12 : v.Hour() % 12, width);
        break;
    case 'm':
        out += Pad(v.Minute(), width);
        break;
    case 's':
        out += Pad(v.Second(), width);
        break;
    case 't':
        out += std::string(v.Hour() < 12 ? "AM" : "PM").substr(0, n == 1 ? 1 : 2);
        break;
    case 'f':
        out += Fraction(v, n, false);
        break;
    case 'F': {
        std::string f = Fraction(v, n, true);
        // A fraction that vanishes takes its decimal point with it.
        if (f.empty() && !out.empty() && out.back() == '.') out.pop_back();
        out += f;
        break;
    }
    case 'K':
        // A value of unspecified kind writes nothing for 'K', unlike 'z', which prints an offset
        // for every kind.
        if (v.Kind() == DateTimeKind::Utc) out += "Z";
        if (v.Kind() == DateTimeKind::Local) out += Offset(OffsetOf(v), 3);
        break;
    case 'z':
        out += Offset(OffsetOf(v), n);
        break;
    case 'g':
        out += "A.D.";
        break;
    default:
        out.append(n, c);
    }
}

bool IsField(char c) {
    return std::string_view("yMdHhmstfFKzg").find(c) != std::string_view::npos;
}
} // namespace

std::string FormatDateTime(DateTime value, std::string_view format) {
    if (format.empty()) format = "G";
    // A lone letter always means a standard format. To use one field by itself, write '%' first:
    // "d" is the whole date, "%d" just the day number.
    if (format.size() == 1) {
        std::string_view expanded = ExpandStandardDateFormat(format[0]);
        if (expanded.empty()) throw FormatException("Input string was not in a correct format.");
        // This pattern ends in a literal GMT, so a local time must be converted before it is
        // written.
        if ((format[0] == 'r' || format[0] == 'R') && value.Kind() == DateTimeKind::Local)
            value = value.ToUniversalTime();
        format = expanded;
    }
    std::string out;
    for (std::size_t i = 0; i < format.size();) {
        char c = format[i];
        if (c == '\'' || c == '"' || c == '\\') {
            i = ReadLiteral(format, i, out);
        } else if (c == '%') {
            ++i;
        } else if (IsField(c)) {
            // The run length selects the form: "MM" is a padded number, "MMM" a short name, "MMMM"
            // the full name.
            std::size_t n = RunLength(format, i);
            Field(value, c, n, out);
            i += n;
        } else {
            out.push_back(c);
            ++i;
        }
    }
    return out;
}

} // namespace platform::detail

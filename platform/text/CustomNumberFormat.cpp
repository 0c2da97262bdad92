/*
 * Formats a number by a custom pattern of up to three sections for positive, negative and zero
 * values. FormatCustomNumber picks the section; Analyse then reads it once to collect a Layout,
 * Prepare scales and rounds the digits to fit, and Writer walks the section again to emit text.
 * The two walks must agree on what counts as a quote, placeholder or exponent, since Writer relies
 * on the counts from the first. Signs are kept out of the digits and added last.
 */
#include "platform/text/detail/CustomNumberFormat.h"

#include "platform/text/detail/TextDetail.h"

#include <vector>

namespace platform::detail {

namespace {
// What one section asks for, from a first pass over its characters.
struct Layout {
    // Indexes count placeholders from the left within their own part, and -1 means the part has no
    // '0'. In "#,##0.0#" firstIntZero is 3 of 4 and lastDecZero is 0 of 2.
    int intPlaceholders = 0, firstIntZero = -1, decPlaceholders = 0, lastDecZero = -1;
    int scaleThousands = 0, percent = 0;
    bool grouping = false, hasPoint = false;
    bool hasExponent = false, exponentPlus = false;
    int exponentDigits = 0;
};

bool IsQuote(char c) {
    return c == '\'' || c == '"' || c == '\\';
}

// Index after the exponent marker at i ("E+00", "e-0", "E0"), or i when the 'E' is a literal.
std::size_t ExponentEnd(std::string_view s, std::size_t i, bool* plus, int* digits) {
    std::size_t j = i + 1;
    bool sign = j < s.size() && (s[j] == '+' || s[j] == '-');
    if (plus) *plus = sign && s[j] == '+';
    if (sign) ++j;
    std::size_t start = j;
    while (j < s.size() && s[j] == '0')
        ++j;
    // The digit count is stored even if it is zero; the return value alone tells whether this is
    // an exponent, as at least one '0' is required.
    if (digits) *digits = static_cast<int>(j - start);
    return j > start ? j : i;
}

Layout Analyse(std::string_view s) {
    Layout l;
    int pendingCommas = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (IsQuote(c)) {
            std::string ignored;
            // ReadLiteral returns the index after the literal, so step back one for the loop's own
            // increment.
            i = ReadLiteral(s, i, ignored) - 1;
        } else if ((c == '0' || c == '#') && !l.hasPoint) {
            // A comma's meaning depends on what follows: another digit placeholder makes it
            // grouping, while the point or the end of the section makes it a division by 1000.
            // "#,##0,," does both, so 1234567890 becomes "1,235".
            if (pendingCommas > 0 && l.intPlaceholders > 0) l.grouping = true;
            pendingCommas = 0;
            if (c == '0' && l.firstIntZero < 0) l.firstIntZero = l.intPlaceholders;
            ++l.intPlaceholders;
        } else if (c == '0' || c == '#') {
            if (c == '0') l.lastDecZero = l.decPlaceholders;
            ++l.decPlaceholders;
        } else if (c == ',' && !l.hasPoint && l.intPlaceholders > 0) {
            ++pendingCommas;
        } else if (c == '.' && !l.hasPoint) {
            l.hasPoint = true;
            l.scaleThousands += pendingCommas;
            pendingCommas = 0;
        } else if (c == '%') {
            ++l.percent;
        } else if ((c == 'E' || c == 'e') && !l.hasExponent) {
            std::size_t end = ExponentEnd(s, i, &l.exponentPlus, &l.exponentDigits);
            if (end != i) {
                l.hasExponent = true;
                i = end - 1;
            }
        }
    }
    // With a point, its branch has already counted the commas before it.
    if (!l.hasPoint) l.scaleThousands += pendingCommas;
    return l;
}

// Splits on ';' outside quotes.
std::vector<std::string_view> Sections(std::string_view format) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (IsQuote(format[i])) {
            std::string ignored;
            i = ReadLiteral(format, i, ignored) - 1;
        } else if (format[i] == ';' && out.size() < 2) {
            out.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    out.push_back(format.substr(start));
    return out;
}

// Scales and rounds the value for a layout; returns the exponent for scientific layouts.
int Prepare(DecimalDigits& v, const Layout& l) {
    // Powers of ten: each '%' moves the point two places right, each scaling comma three places
    // left. 0.125 under "0.0%" is written as "12.5%".
    v.Scale(2 * l.percent - 3 * l.scaleThousands);
    if (!l.hasExponent) {
        v.RoundToDecimals(l.decPlaceholders);
        return 0;
    }
    // Zero has no leading digit to normalise, so its exponent stays 0.
    if (v.IsZero()) return 0;
    int wanted = l.intPlaceholders > 0 ? l.intPlaceholders : 1;
    // The mantissa gets as many integer digits as there are integer placeholders. 12345 under
    // "0.0E+0" has its point at 5, so the exponent is 4 and the mantissa 1.2345 rounds to 1.2.
    int exponent = v.Point() - wanted;
    v.SetPoint(wanted);
    v.RoundToDecimals(l.decPlaceholders);
    // Rounding can carry into a new digit: 9.96 becomes 10.0 under "0.0E+0", so the point moves
    // back and the result is 1.0 with exponent 1.
    if (v.Point() > wanted) {
        v.SetPoint(wanted);
        ++exponent;
    }
    return exponent;
}

class Writer {
public:
    Writer(const DecimalDigits& v, const Layout& l, int exponent) : l_(l), exponent_(exponent) {
        integer_ = v.IntegerPart();
        // Every placeholder from the first '0' rightwards must show a digit, including a '#' after
        // it: "#00#" needs at least three.
        int minInt = l.firstIntZero >= 0 ? l.intPlaceholders - l.firstIntZero : 0;
        if (static_cast<int>(integer_.size()) < minInt)
            integer_.insert(0, static_cast<std::size_t>(minInt) - integer_.size(), '0');
        fraction_ = v.FractionPart(l.decPlaceholders);
        // Trailing zeros are dropped only beyond the last '0' placeholder, so 1.5 under "0.0##"
        // keeps "5" and 1 keeps "0".
        std::size_t minDec = static_cast<std::size_t>(l.lastDecZero + 1);
        while (fraction_.size() > minDec && fraction_.back() == '0')
            fraction_.pop_back();
    }

    std::string Write(std::string_view s) {
        for (std::size_t i = 0; i < s.size();)
            i = Step(s, i);
        return out_;
    }

private:
    std::size_t Step(std::string_view s, std::size_t i) {
        char c = s[i];
        if (IsQuote(c)) return ReadLiteral(s, i, out_);
        if ((c == '0' || c == '#') && !inFraction_) {
            EmitIntegerPlaceholder();
        } else if (c == '0' || c == '#') {
            if (fractionIndex_ < fraction_.size()) out_.push_back(fraction_[fractionIndex_]);
            ++fractionIndex_;
        } else if (c == '.' && !inFraction_) {
            // A section such as ".00" has no integer placeholder to trigger the integer digits, so
            // they are written here: 12.5 gives "12.50".
            if (l_.intPlaceholders == 0) EmitInteger(0);
            inFraction_ = true;
            // The point is omitted when trimming left no fraction, so 3 under "0.##" is "3".
            if (!fraction_.empty()) out_.push_back('.');
        } else if ((c == 'E' || c == 'e') && l_.hasExponent && !exponentDone_) {
            std::size_t end = ExponentEnd(s, i, nullptr, nullptr);
            if (end != i) {
                exponentDone_ = true;
                out_.push_back(c);
                std::string digits =
                    Pad(static_cast<std::uint64_t>(exponent_ < 0 ? -exponent_ : exponent_), l_.exponentDigits);
                out_ += (exponent_ < 0 ? "-" : (l_.exponentPlus ? "+" : "")) + digits;
                return end;
            }
            out_.push_back(c);
        } else if (c != ',') {
            out_.push_back(c);
        }
        return i + 1;
    }

    // Digit at `pos` counted from the right of the integer part, then a group separator if one follows it.
    void EmitDigit(std::size_t pos) {
        out_.push_back(integer_[integer_.size() - 1 - pos]);
        if (l_.grouping && pos > 0 && pos % 3 == 0) out_.push_back(',');
    }
    void EmitInteger(std::size_t lowestPos) {
        for (std::size_t pos = integer_.size(); pos-- > lowestPos;)
            EmitDigit(pos);
    }
    void EmitIntegerPlaceholder() {
        std::size_t placeholders = static_cast<std::size_t>(l_.intPlaceholders);
        std::size_t pos = placeholders - 1 - intIndex_;
        // For 1234 under "0-0" the first placeholder writes "12" and then its own "3"; the second
        // writes "4" after the dash, giving "123-4".
        if (intIndex_ == 0) EmitInteger(placeholders); // digits beyond the placeholders all go first
        // A value shorter than the pattern leaves leading '#' placeholders blank; the padding in
        // the constructor guarantees a digit for each '0'.
        if (pos < integer_.size()) EmitDigit(pos);
        ++intIndex_;
    }

    // Held by reference, so the Layout must outlive the Writer.
    const Layout& l_;
    int exponent_;
    std::string integer_, fraction_, out_;
    std::size_t intIndex_ = 0, fractionIndex_ = 0;
    bool inFraction_ = false, exponentDone_ = false;
};

std::string WriteSection(DecimalDigits v, std::string_view section, bool withSign) {
    Layout l = Analyse(section);
    int exponent = Prepare(v, l);
    std::string out = Writer(v, l, exponent).Write(section);
    return withSign && v.IsNegative() ? "-" + out : out;
}
} // namespace

std::string FormatCustomNumber(DecimalDigits value, std::string_view format) {
    std::vector<std::string_view> sections = Sections(format);
    // A negative value with a missing or empty second section falls back to the first one.
    std::size_t index = value.IsNegative() && sections.size() >= 2 && !sections[1].empty() ? 1 : 0;
    if (value.IsZero() && sections.size() >= 3) index = 2;
    // A trial run on a copy; WriteSection repeats the scaling from the untouched value, so it is
    // not applied twice.
    DecimalDigits rounded = value;
    Prepare(rounded, Analyse(sections[index]));
    // A value that rounds to zero under its own section is written by the zero section.
    if (rounded.IsZero() && sections.size() >= 3) index = 2;
    // Only the first section gets an automatic minus sign; a negative section supplies its own
    // marks, so -1.5 under "0.0;(0.0)" is "(1.5)".
    return WriteSection(index == 2 ? DecimalDigits() : value, sections[index], index == 0);
}

} // namespace platform::detail

/*
 * Formats integers and floating-point values by a standard letter with optional precision or by a
 * custom pattern. FormatNumber tells the two apart; Standard chooses the layout for a letter, and
 * other patterns go to FormatCustomNumber. Apart from hex, which works on the raw bits, values
 * pass through ToDigits, so rounding is done on decimal digits. NaN and infinity must be answered
 * before that step because they have no digits to extract.
 */
#include "platform/text/detail/NumberFormat.h"

#include "platform/core/Exceptions.h"
#include "platform/text/detail/CustomNumberFormat.h"
#include "platform/text/detail/TextDetail.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace platform {

namespace {
using detail::DecimalDigits;

[[noreturn]] void BadFormat() {
    throw FormatException("Format specifier was invalid.");
}

bool IsInteger(const FormatArg& v) {
    return v.type() == FormatArg::Type::Int || v.type() == FormatArg::Type::UInt;
}

DecimalDigits ToDigits(const FormatArg& v) {
    if (v.type() == FormatArg::Type::Int) {
        std::int64_t i = v.Int();
        // Negating in unsigned arithmetic also works for the smallest 64-bit value, whose
        // magnitude 2^63 does not fit in a signed integer.
        std::uint64_t m = i < 0 ? 0 - static_cast<std::uint64_t>(i) : static_cast<std::uint64_t>(i);
        return DecimalDigits::FromInteger(m, i < 0);
    }
    if (v.type() == FormatArg::Type::UInt) return DecimalDigits::FromInteger(v.UInt(), false);
    return DecimalDigits::FromDouble(v.Double(), v.type() == FormatArg::Type::Single);
}

std::string Grouped(const std::string& integer) {
    std::string out;
    for (std::size_t i = 0; i < integer.size(); ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three: 1234567 gets
        // one before the 2 and one before the 5.
        if (i > 0 && (integer.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(integer[i]);
    }
    return out;
}

// The digits are taken by value, so rounding here does not change the caller's copy.
std::string Fixed(DecimalDigits d, int decimals, bool group) {
    d.RoundToDecimals(decimals);
    std::string integer = d.IntegerPart();
    // IntegerPart is empty for values below 1; this supplies the zero in "0.50".
    if (integer.empty()) integer = "0";
    std::string out = d.IsNegative() ? "-" : "";
    out += group ? Grouped(integer) : integer;
    if (decimals > 0) out += "." + d.FractionPart(decimals);
    return out;
}

std::string Exponent(int exponent, int minDigits, bool alwaysSign) {
    std::string out = exponent < 0 ? "-" : (alwaysSign ? "+" : "");
    return out + detail::Pad(static_cast<std::uint64_t>(exponent < 0 ? -exponent : exponent), minDigits);
}

std::string Scientific(DecimalDigits d, int significant, char e, int expDigits, bool trim) {
    d.RoundToSignificant(significant);
    const std::string& digits = d.Digits();
    std::string mantissa = digits.empty() ? "0" : digits.substr(0, 1);
    std::string rest = digits.size() > 1 ? digits.substr(1) : "";
    // Rounding drops trailing zeros, so they are put back unless trim is set: 1500 with four
    // significant digits has the rest "5", which grows to "500" for "1.500E+003".
    if (!trim) rest.resize(static_cast<std::size_t>(significant > 1 ? significant - 1 : 0), '0');
    std::string out = d.IsNegative() ? "-" : "";
    out += mantissa + (rest.empty() ? "" : "." + rest);
    return out + e + Exponent(digits.empty() ? 0 : d.Point() - 1, expDigits, true);
}

std::string General(const FormatArg& v, int precision, char e) {
    DecimalDigits d = ToDigits(v);
    // An integer without a precision is written out in full here and never reaches the scientific
    // form.
    if (IsInteger(v) && (precision == 0 || precision >= static_cast<int>(d.Digits().size()))) return Fixed(d, 0, false);
    if (precision > 0) d.RoundToSignificant(precision);
    int exponent = d.Digits().empty() ? 0 : d.Point() - 1;
    // Without a precision, floating-point values switch to scientific form from exponent 15 on:
    // 1e15 prints as "1E+15".
    int limit = precision > 0 ? precision : 15;
    if (exponent >= -5 && exponent < limit) {
        // Digits beyond the point are the decimals needed: 12.5 is "125" with point 2, so one. A
        // negative count means a whole number with trailing zeros.
        int decimals = static_cast<int>(d.Digits().size()) - d.Point();
        return Fixed(d, decimals > 0 ? decimals : 0, false);
    }
    return Scientific(d, static_cast<int>(d.Digits().size()), e, 2, true);
}

std::string Hex(const FormatArg& v, int digits, bool upper) {
    if (!IsInteger(v)) BadFormat();
    std::uint64_t raw = v.type() == FormatArg::Type::Int ? static_cast<std::uint64_t>(v.Int()) : v.UInt();
    // Int() is sign-extended to 64 bits, so a narrower type is cut to its own width: a 32-bit -1
    // gives FFFFFFFF. A width of 64 is skipped because shifting by 64 is undefined.
    if (v.Bits() < 64) raw &= (std::uint64_t{1} << v.Bits()) - 1;
    char buffer[17];
    auto end = std::to_chars(buffer, buffer + 17, raw, 16).ptr;
    std::string out(buffer, end);
    if (upper)
        for (char& c : out)
            c = static_cast<char>(c >= 'a' ? c - 32 : c);
    if (static_cast<int>(out.size()) < digits) out.insert(0, static_cast<std::size_t>(digits) - out.size(), '0');
    return out;
}

std::string Standard(const FormatArg& v, char letter, int precision, bool hasPrecision) {
    // The upper-case letter selects the case below; the original letter still decides between 'e'
    // and 'E' and between hex letter cases.
    char upper = static_cast<char>(letter >= 'a' ? letter - 32 : letter);
    if (!IsInteger(v) && std::isnan(v.Double())) return "NaN";
    if (!IsInteger(v) && std::isinf(v.Double())) return v.Double() < 0 ? "-Infinity" : "Infinity";
    switch (upper) {
    case 'D': {
        if (!IsInteger(v)) BadFormat();
        DecimalDigits d = ToDigits(v);
        std::string digits = d.IntegerPart();
        // Precision counts digits without the sign, so -5 with "D3" is "-005". Zero arrives as
        // empty text and is filled to the precision, or set to "0" below if that is 0.
        if (static_cast<int>(digits.size()) < precision)
            digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
        if (digits.empty()) digits = "0";
        return (d.IsNegative() ? "-" : "") + digits;
    }
    case 'F':
        return Fixed(ToDigits(v), hasPrecision ? precision : 2, false);
    case 'N':
        return Fixed(ToDigits(v), hasPrecision ? precision : 2, true);
    case 'P': {
        DecimalDigits d = ToDigits(v);
        d.Scale(2);
        return Fixed(d, hasPrecision ? precision : 2, true) + " %";
    }
    case 'E':
        // Precision here means decimals, so one more significant digit is needed for the one
        // before the point.
        return Scientific(ToDigits(v), (hasPrecision ? precision : 6) + 1, letter, 3, false);
    case 'X':
        return Hex(v, precision, letter == 'X');
    case 'G':
        return General(v, precision, letter == 'g' ? 'e' : 'E');
    case 'R':
        return General(v, 0, 'E');
    default:
        BadFormat();
    }
}
} // namespace

std::string FormatNumber(const FormatArg& value, std::string_view format) {
    if (format.empty()) format = "G";
    char letter = format[0];
    bool standard = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
    // One character other than a digit after the letter makes the whole format a custom pattern.
    for (std::size_t i = 1; i < format.size() && standard; ++i)
        standard = format[i] >= '0' && format[i] <= '9';
    if (standard) {
        // Allows at most two precision digits, which keeps precision at 99 or less.
        if (format.size() > 3) BadFormat();
        int precision = 0;
        for (std::size_t i = 1; i < format.size(); ++i)
            precision = precision * 10 + (format[i] - '0');
        // The last argument separates "F0", which asks for no decimals, from "F", which takes the
        // default of two.
        return Standard(value, letter, precision, format.size() > 1);
    }
    if (!IsInteger(value) && std::isnan(value.Double())) return "NaN";
    if (!IsInteger(value) && std::isinf(value.Double())) return value.Double() < 0 ? "-Infinity" : "Infinity";
    return FormatCustomNumber(ToDigits(value), format);
}

} // namespace platform

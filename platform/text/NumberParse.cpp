/*
 * Reads integers and floating-point numbers from text, ignoring surrounding white space as
 * Strings::Trim defines it. The public functions choose the type and pass on to ParseInteger or
 * ParseFloating, which rely on std::from_chars and require it to consume the whole text. A result
 * is written only on success, so a failed call leaves the caller's variable unchanged.
 */
#include "platform/text/detail/NumberParse.h"

#include "platform/text/Strings.h"

#include <charconv>
#include <cmath>

namespace platform {

namespace {
// Drops one leading '+'; false when nothing or another sign follows it.
bool StripPlus(std::string_view& text) {
    // from_chars does not accept a leading '+', so it is removed first. "+5" becomes "5" and "-5"
    // passes untouched, but "+-5" is refused.
    bool plus = !text.empty() && text[0] == '+';
    if (plus) text.remove_prefix(1);
    return !text.empty() && text[0] != '+' && !(plus && text[0] == '-');
}

template <typename T> bool ParseInteger(std::string_view text, T& result) {
    text = Strings::Trim(text);
    if (!StripPlus(text)) return false;
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Fails on overflow as well as on leftovers: "12a" stops before the 'a', and "3000000000" is
    // out of range for int but fits the 64-bit form.
    if (error != std::errc() || end != text.data() + text.size()) return false;
    result = value;
    return true;
}

bool Named(std::string_view text, double& value) {
    // The sign matters only for infinity; a signed NaN is accepted and gives plain NaN.
    bool negative = !text.empty() && text[0] == '-';
    std::string_view body = negative || (!text.empty() && text[0] == '+') ? text.substr(1) : text;
    if (Strings::Equals(body, "NaN", StringComparison::OrdinalIgnoreCase)) {
        value = std::nan("");
        return true;
    }
    if (Strings::Equals(body, "Infinity", StringComparison::OrdinalIgnoreCase) || body == "\xE2\x88\x9E") {
        value = negative ? -HUGE_VAL : HUGE_VAL;
        return true;
    }
    return false;
}

template <typename T> bool ParseFloating(std::string_view text, T& result) {
    text = Strings::Trim(text);
    double named;
    // Names are tried before StripPlus and the character check, since that check would reject
    // their letters.
    if (Named(text, named)) {
        result = static_cast<T>(named);
        return true;
    }
    if (!StripPlus(text)) return false;
    // from_chars would also take "inf" and "nan" spellings and hex; only plain decimal text gets this far.
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return false;
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // A number too large for T is reported as an error and fails instead of becoming infinity.
    if (error != std::errc() || end != text.data() + text.size()) return false;
    result = value;
    return true;
}
} // namespace

bool TryParseInt(std::string_view text, int& result) {
    return ParseInteger(text, result);
}
bool TryParseInt64(std::string_view text, std::int64_t& result) {
    return ParseInteger(text, result);
}
bool TryParseUInt32(std::string_view text, std::uint32_t& result) {
    std::string_view t = Strings::Trim(text);
    // from_chars takes no minus for unsigned types, so the sign is handled here and the remaining
    // text is parsed alone.
    if (!t.empty() && t[0] == '-') {
        // "-0" is zero; any other negative is out of range.
        std::uint32_t zero;
        if (!ParseInteger(t.substr(1), zero) || zero != 0) return false;
        result = 0;
        return true;
    }
    return ParseInteger(text, result);
}
bool TryParseFloat(std::string_view text, float& result) {
    return ParseFloating(text, result);
}
bool TryParseDouble(std::string_view text, double& result) {
    return ParseFloating(text, result);
}

} // namespace platform

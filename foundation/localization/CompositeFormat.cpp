/*
 * Fills numbered placeholders in a text pattern with integers. FormatComposite scans from left to
 * right, reduces doubled braces to one, and replaces a placeholder when ParsePlaceholder accepts
 * it and FormatInteger has rendered the argument. Whatever is not recognised is copied through as
 * ordinary text, so a malformed pattern raises no error.
 */
#include "foundation/localization/CompositeFormat.h"

#include <charconv>
#include <vector>

namespace Kettlevane::Essentials {

namespace {

constexpr int kMaxPad = 64;

// "D<n>": at least n digits, zero-padded after the sign. Any other or absent format: plain digits.
std::string FormatInteger(std::int64_t value, std::string_view format) {
    std::string digits = std::to_string(value);
    int width = 0;
    if (format.size() > 1 && (format[0] == 'D' || format[0] == 'd')) {
        auto [end, ec] = std::from_chars(format.data() + 1, format.data() + format.size(), width);
        // The whole rest of the format must be a number from 0 to 64. Otherwise, as with "D3x" or
        // "D65", the width falls back to 0 and plain digits result.
        if (ec != std::errc() || end != format.data() + format.size() || width < 0 || width > kMaxPad) width = 0;
    }
    const bool negative = value < 0;
    // The sign is not counted as a digit: -7 with "D3" has one digit, gets two zeros after the
    // sign and becomes "-007".
    const int shown = static_cast<int>(digits.size()) - (negative ? 1 : 0);
    if (shown < width) digits.insert(negative ? 1 : 0, static_cast<size_t>(width - shown), '0');
    return digits;
}

// Parses "index[:format]"; false when it is not a placeholder we know.
bool ParsePlaceholder(std::string_view body, size_t argumentCount, size_t& index, std::string_view& format) {
    auto colon = body.find(':');
    std::string_view number = body.substr(0, colon);
    format = colon == std::string_view::npos ? std::string_view() : body.substr(colon + 1);
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), index);
    // The number must be used up completely and lie below the argument count, so "{}", "{1x}" and,
    // with one argument, "{1}" are refused.
    return !number.empty() && ec == std::errc() && end == number.data() + number.size() && index < argumentCount;
}

} // namespace

std::string FormatComposite(std::string_view pattern, std::initializer_list<std::int64_t> arguments) {
    const std::vector<std::int64_t> args(arguments);
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        // Must be tested before placeholders, so that "{{0}}" gives the text "{0}" and not an
        // argument.
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        size_t close = c == '{' ? pattern.find('}', i + 1) : std::string_view::npos;
        size_t index = 0;
        std::string_view format;
        if (close != std::string_view::npos &&
            ParsePlaceholder(pattern.substr(i + 1, close - i - 1), args.size(), index, format)) {
            out += FormatInteger(args[index], format);
            // Stops on the closing brace; the loop's own increment then steps past it.
            i = close;
            continue;
        }
        // A refused placeholder loses nothing: only its opening brace is copied here, and the
        // following characters are scanned in turn.
        out += c;
    }
    return out;
}

} // namespace Kettlevane::Essentials

/*
 * Small scanning and padding helpers for format and parse code, where the pattern readers take an
 * index and return a length or the next index so that the caller drives the loop.
 */
#include "platform/text/detail/TextDetail.h"

#include "platform/core/Exceptions.h"

namespace platform::detail {

// Only widens: 5 at width 2 gives "05", while 123 stays "123".
std::string Pad(std::uint64_t value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return digits;
}

std::size_t RunLength(std::string_view format, std::size_t i) {
    std::size_t n = 1;
    while (i + n < format.size() && format[i + n] == format[i])
        ++n;
    return n;
}

// Needs `i` on a quote or backslash. Between quotes a backslash is ordinary text, and the closing
// quote must be the same character as the opening one. The result is the index just past the
// literal.
std::size_t ReadLiteral(std::string_view format, std::size_t i, std::string& out) {
    char c = format[i];
    if (c == '\\') {
        if (i + 1 >= format.size()) throw FormatException("Input string was not in a correct format.");
        out.push_back(format[i + 1]);
        return i + 2;
    }
    std::size_t close = format.find(c, i + 1);
    if (close == std::string_view::npos) throw FormatException("Cannot find a matching quote character.");
    out.append(format.substr(i + 1, close - i - 1));
    return close + 1;
}

std::string_view TrimSpaces(std::string_view text) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace platform::detail

// Small helpers shared by the text formatters and parsers; not part of the public text API.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::detail {

// Decimal digits of `value`, left-padded with zeros to at least `width`.
std::string Pad(std::uint64_t value, int width);
// Number of repeats of format[i] starting at i.
std::size_t RunLength(std::string_view format, std::size_t i);
// Copies a quoted ('...' or "...") or backslash-escaped literal starting at i into out; returns the index after it.
// An unclosed quote or a trailing backslash throws FormatException.
std::size_t ReadLiteral(std::string_view format, std::size_t i, std::string& out);
std::string_view TrimSpaces(std::string_view text);

} // namespace platform::detail

// UTF-8 helpers. Decoding never fails: each byte of a malformed sequence (overlong forms, surrogates, values past
// U+10FFFF, truncated sequences) reads as U+FFFD, so lengths and truncation stay well defined on any input.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::Utf8 {

inline constexpr char32_t ReplacementCharacter = 0xFFFD;

bool IsValid(std::string_view text);
std::u32string Decode(std::string_view text);
// Surrogates and values past U+10FFFF are written as U+FFFD.
std::string Encode(char32_t codePoint);
std::string Encode(std::u32string_view codePoints);
// Number of code points (a malformed byte counts as one).
std::size_t Length(std::string_view text);
// The first `maxCodePoints` code points, never cutting a sequence in two.
std::string_view Truncate(std::string_view text, std::size_t maxCodePoints);
// The text with every malformed byte replaced by U+FFFD.
std::string Sanitize(std::string_view text);

// Reads one code point at `i` and advances `i` (by one byte for a malformed sequence).
char32_t Next(std::string_view text, std::size_t& i);

} // namespace platform::Utf8

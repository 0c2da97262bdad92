// UTF-8 helpers of the interface toolkit: decoding to code points (invalid bytes become U+FFFD), encoding back,
// and counting code points.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui::utf8 {

std::vector<char32_t> Decode(std::string_view text);
std::string Encode(const std::vector<char32_t>& codePoints, std::size_t first = 0,
                   std::size_t count = std::string::npos);
void Append(std::string& out, char32_t cp);
std::size_t Length(std::string_view text);
// True when the text is well-formed UTF-8 with no overlong forms, surrogates or values above U+10FFFF.
bool IsValid(std::string_view text);

} // namespace platform::ui::utf8

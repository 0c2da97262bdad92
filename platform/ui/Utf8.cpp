/*
 * Adapts the text library's UTF-8 functions to the toolkit's vectors of code points.
 */
#include "platform/ui/detail/Utf8.h"

#include "platform/text/detail/Utf8.h"

namespace platform::ui::utf8 {

// The toolkit keeps code points in vectors; the decoding rules are the text library's.
std::vector<char32_t> Decode(std::string_view text) {
    const std::u32string decoded = platform::Utf8::Decode(text);
    return std::vector<char32_t>(decoded.begin(), decoded.end());
}

void Append(std::string& out, char32_t cp) {
    out += platform::Utf8::Encode(cp);
}

std::string Encode(const std::vector<char32_t>& cps, std::size_t first, std::size_t count) {
    // Also keeps the subtraction below from wrapping around.
    if (first >= cps.size()) return {};
    // Compares count with what is left instead of adding first, which could overflow. With 5 code
    // points, first 3 and count 10, only 2 are left, so end is 5.
    const std::size_t end = count == std::string::npos || count > cps.size() - first ? cps.size() : first + count;
    return platform::Utf8::Encode(std::u32string_view(cps.data() + first, end - first));
}

std::size_t Length(std::string_view text) {
    return platform::Utf8::Length(text);
}

bool IsValid(std::string_view text) {
    return platform::Utf8::IsValid(text);
}

} // namespace platform::ui::utf8

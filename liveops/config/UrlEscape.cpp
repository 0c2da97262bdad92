/*
 * Copies unreserved bytes and escapes the others one by one, so a multi-byte character becomes
 * several escapes.
 */
#include "liveops/config/UrlEscape.h"

namespace liveops {

std::string EscapeDataString(std::string_view value) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (unsigned char c : value) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            // A space, 0x20, gives '2' from its high half and '0' from its low half, hence "%20".
            out.push_back(Hex[c >> 4]);
            out.push_back(Hex[c & 0x0F]);
        }
    }
    return out;
}

} // namespace liveops

// 128-bit identifiers: random version-4 UUIDs and their 36-character text "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx".
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

struct Guid {
    std::array<std::uint8_t, 16> bytes{};

    // A fresh random version-4 identifier from the system's cryptographic generator.
    static Guid NewGuid();
    static constexpr Guid Empty() { return {}; }
    // Accepts the 36-character form, optionally in braces, in either case; false and no change on bad text.
    static bool TryParse(std::string_view text, Guid& result);

    // Lower-case 36-character form.
    std::string ToString() const;
    constexpr bool operator==(const Guid&) const = default;
};

// Text of a fresh version-4 identifier, lower case, 36 characters.
std::string NewGuid();
// True for any well-formed identifier text (see Guid::TryParse).
bool IsValidGuid(std::string_view text);

} // namespace platform

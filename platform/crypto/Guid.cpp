/*
 * Makes, parses and prints 16-byte identifiers. New ones are random bytes with the version and
 * variant bits stamped over them. Parsing and printing mirror each other and must agree on the
 * dash offsets, which are held in both kDashes and IsDash.
 */
#include "platform/crypto/Guid.h"

#include <openssl/rand.h>
#include <random>

namespace platform {

namespace {
constexpr int kDashes[] = {8, 13, 18, 23};

bool IsDash(std::size_t i) {
    return i == 8 || i == 13 || i == 18 || i == 23;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void FillRandom(std::array<std::uint8_t, 16>& bytes) {
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) == 1) return;
    // The system generator is unavailable (very early boot, exhausted sandbox): fall back rather than fail.
    std::random_device device;
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(device());
}
} // namespace

Guid Guid::NewGuid() {
    Guid g;
    FillRandom(g.bytes);
    // Forces the version digit to 4 and keeps the low half: 0xAB becomes 0x4B. The next line sets
    // the top two bits to 10, so 0xFF becomes 0xBF.
    g.bytes[6] = static_cast<std::uint8_t>((g.bytes[6] & 0x0F) | 0x40);
    g.bytes[8] = static_cast<std::uint8_t>((g.bytes[8] & 0x3F) | 0x80);
    return g;
}

bool Guid::TryParse(std::string_view text, Guid& result) {
    if (text.size() == 38 && text.front() == '{' && text.back() == '}') text = text.substr(1, 36);
    if (text.size() != 36) return false;
    Guid parsed;
    std::size_t nibble = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsDash(i)) {
            if (text[i] != '-') return false;
            continue;
        }
        int v = HexValue(text[i]);
        if (v < 0) return false;
        // The high half comes first: '4' then 'b' give 0x40, then 0x4B. 36 characters less 4
        // dashes leave 32 digits, so the index ends at 15.
        parsed.bytes[nibble / 2] = static_cast<std::uint8_t>(parsed.bytes[nibble / 2] | (nibble % 2 ? v : v << 4));
        ++nibble;
    }
    result = parsed;
    return true;
}

std::string Guid::ToString() const {
    static constexpr char hex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Offsets count the characters written so far, dashes included: after 4 bytes the text is
        // 8 long and gets its first dash.
        for (int dash : kDashes)
            if (text.size() == static_cast<std::size_t>(dash)) text.push_back('-');
        text.push_back(hex[bytes[i] >> 4]);
        text.push_back(hex[bytes[i] & 15]);
    }
    return text;
}

std::string NewGuid() {
    return Guid::NewGuid().ToString();
}

bool IsValidGuid(std::string_view text) {
    Guid ignored;
    return Guid::TryParse(text, ignored);
}

} // namespace platform

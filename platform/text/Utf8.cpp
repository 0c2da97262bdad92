/*
 * Decodes, checks, measures, cuts and encodes UTF-8. The reading functions step through text with
 * Next, which turns a malformed sequence into a replacement character, so they agree on where each
 * character starts. Sanitize joins the two directions by decoding and encoding again.
 */
#include "platform/text/detail/Utf8.h"

namespace platform::Utf8 {

namespace {
bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// Length and first-byte bits of a sequence starting with `b`; 0 for a byte that cannot start one.
int SequenceLength(unsigned char b) {
    if (b < 0x80) return 1;
    // 0xC0 and 0xC1 could only start overlong forms, and bytes above 0xF4 only values past
    // U+10FFFF.
    if (b >= 0xC2 && b <= 0xDF) return 2;
    if (b >= 0xE0 && b <= 0xEF) return 3;
    if (b >= 0xF0 && b <= 0xF4) return 4;
    return 0;
}
} // namespace

// Needs `i` inside the text and moves it by at least one byte, which is what ends the callers'
// loops.
char32_t Next(std::string_view text, std::size_t& i) {
    auto b0 = static_cast<unsigned char>(text[i]);
    int n = SequenceLength(b0);
    if (n == 1) return text[i++] & 0x7F;
    if (n == 0 || i + static_cast<std::size_t>(n) > text.size()) {
        ++i;
        return ReplacementCharacter;
    }
    // Keeps the payload bits of the first byte: for E2 82 AC the mask is 0x0F, and `cp` goes 0x2,
    // 0x82, 0x20AC.
    char32_t cp = b0 & (0xFF >> (n + 1));
    for (int k = 1; k < n; ++k) {
        auto b = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        if (!IsContinuation(b)) {
            // Only the first byte is consumed, so the byte that broke the sequence is read afresh:
            // E2 followed by 'A' gives a replacement and then 'A'.
            ++i;
            return ReplacementCharacter;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Two-byte forms need no test, as a first byte of at least 0xC2 gives at least 0x80.
    bool overlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
    if (overlong || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        ++i;
        return ReplacementCharacter;
    }
    i += static_cast<std::size_t>(n);
    return cp;
}

bool IsValid(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        std::size_t start = i;
        char32_t cp = Next(text, i);
        // A genuine U+FFFD takes three bytes; a replacement for a bad byte takes one.
        if (cp == ReplacementCharacter && i - start == 1) return false;
    }
    return true;
}

std::u32string Decode(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();)
        out.push_back(Next(text, i));
    return out;
}

std::string Encode(char32_t cp) {
    // Surrogates and values out of range are replaced, so the bytes produced are valid UTF-8.
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = ReplacementCharacter;
    std::string out;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    return out;
}

std::string Encode(std::u32string_view codePoints) {
    std::string out;
    for (char32_t cp : codePoints)
        out += Encode(cp);
    return out;
}

// Counts code points, with each malformed byte that Next skips counting as one.
std::size_t Length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count)
        Next(text, i);
    return count;
}

// Cuts between sequences, not inside one. The result is a view into the caller's buffer.
std::string_view Truncate(std::string_view text, std::size_t maxCodePoints) {
    std::size_t i = 0;
    for (std::size_t count = 0; i < text.size() && count < maxCodePoints; ++count)
        Next(text, i);
    return text.substr(0, i);
}

std::string Sanitize(std::string_view text) {
    return Encode(Decode(text));
}

} // namespace platform::Utf8

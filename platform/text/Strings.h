// String helpers with explicit comparison rules: ordinal (bytes) by default, or ordinal ignoring ASCII case.
// Case changes fold ASCII letters only, so results never depend on the process locale.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class StringComparison { Ordinal = 4, OrdinalIgnoreCase = 5 };
enum class StringSplitOptions { None = 0, RemoveEmptyEntries = 1, TrimEntries = 2, RemoveEmptyAndTrim = 3 };

namespace Strings {

inline constexpr std::size_t npos = std::string_view::npos;

char ToLower(char c);
char ToUpper(char c);
std::string ToLower(std::string_view s);
std::string ToUpper(std::string_view s);

bool Equals(std::string_view a, std::string_view b, StringComparison c = StringComparison::Ordinal);
// Negative, zero or positive, comparing unsigned bytes (after folding for OrdinalIgnoreCase).
int Compare(std::string_view a, std::string_view b, StringComparison c = StringComparison::Ordinal);
bool StartsWith(std::string_view s, std::string_view prefix, StringComparison c = StringComparison::Ordinal);
bool EndsWith(std::string_view s, std::string_view suffix, StringComparison c = StringComparison::Ordinal);
bool Contains(std::string_view s, std::string_view part, StringComparison c = StringComparison::Ordinal);
// Position of the first occurrence at or after `from`, or npos.
std::size_t IndexOf(std::string_view s, std::string_view part, StringComparison c = StringComparison::Ordinal,
                    std::size_t from = 0);

bool IsNullOrEmpty(std::string_view s);
// Text from outside as valid UTF-8: every invalid sequence becomes U+FFFD; `changed` (when given) tells whether any
// did.
std::string ToValidUtf8(std::string_view s, bool* changed = nullptr);
bool IsNullOrWhiteSpace(std::string_view s);
// Without leading and/or trailing ASCII white space, or without the given characters.
std::string_view Trim(std::string_view s);
std::string_view TrimStart(std::string_view s);
std::string_view TrimEnd(std::string_view s);
std::string_view Trim(std::string_view s, std::string_view chars);

std::vector<std::string> Split(std::string_view s, char separator,
                               StringSplitOptions options = StringSplitOptions::None);
// An empty separator gives the whole text as one entry.
std::vector<std::string> Split(std::string_view s, std::string_view separator,
                               StringSplitOptions options = StringSplitOptions::None);
std::string Join(std::string_view separator, const std::vector<std::string>& parts);
// Every occurrence of `from` replaced; throws ArgumentException when `from` is empty.
std::string Replace(std::string_view s, std::string_view from, std::string_view to,
                    StringComparison c = StringComparison::Ordinal);

// Hash and equality for unordered containers keyed ignoring case.
struct OrdinalIgnoreCaseHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const;
};
struct OrdinalIgnoreCaseEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const {
        return Equals(a, b, StringComparison::OrdinalIgnoreCase);
    }
};

} // namespace Strings
} // namespace platform

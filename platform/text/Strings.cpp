/*
 * Compares, searches, trims, splits and replaces text held in string views, one byte at a time.
 * Case-insensitive work goes through the single-character ToLower, so comparison, search and
 * hashing agree on which texts are equal. Contains and Replace search through IndexOf, while Split
 * searches for itself and hands each piece to Add, which applies the options. Trimming returns
 * views into the caller's buffer, and functions that build text return owned strings. No state is
 * kept between calls.
 */
#include "platform/text/Strings.h"

#include "platform/core/Exceptions.h"
#include "platform/text/detail/Utf8.h"

namespace platform::Strings {

namespace {
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Folding touches A-Z only, so bytes of non-ASCII letters must match exactly even when case is
// ignored.
bool Same(char a, char b, StringComparison c) {
    return c == StringComparison::OrdinalIgnoreCase ? ToLower(a) == ToLower(b) : a == b;
}

bool EqualRange(std::string_view a, std::string_view b, StringComparison c) {
    // Folding maps one byte to one byte, so texts of different length cannot match. The loop below
    // also relies on this test to index b.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!Same(a[i], b[i], c)) return false;
    return true;
}

std::string Finish(std::string_view part, StringSplitOptions options) {
    bool trim = static_cast<int>(options) & static_cast<int>(StringSplitOptions::TrimEntries);
    return std::string(trim ? Trim(part) : part);
}

void Add(std::vector<std::string>& out, std::string_view part, StringSplitOptions options) {
    // Trimming comes before the empty test: with both flags a piece of two spaces is dropped, with
    // RemoveEmptyEntries alone it is kept.
    std::string entry = Finish(part, options);
    bool dropEmpty = static_cast<int>(options) & static_cast<int>(StringSplitOptions::RemoveEmptyEntries);
    if (!(dropEmpty && entry.empty())) out.push_back(std::move(entry));
}
} // namespace

char ToLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}
char ToUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

std::string ToLower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = ToLower(c);
    return out;
}

std::string ToUpper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = ToUpper(c);
    return out;
}

bool Equals(std::string_view a, std::string_view b, StringComparison c) {
    return EqualRange(a, b, c);
}

int Compare(std::string_view a, std::string_view b, StringComparison c) {
    std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        char x = a[i], y = b[i];
        // Folding to lower case affects order too: '_' (95) sorts after 'Z' (90) in Ordinal but
        // before 'z' (122) here.
        if (c == StringComparison::OrdinalIgnoreCase) x = ToLower(x), y = ToLower(y);
        // Where char is signed, bytes from 0x80 up would sort before ASCII without these casts.
        if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y) ? -1 : 1;
    }
    // The common prefix is equal here, so the shorter text sorts first: "ab" before "abc".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool StartsWith(std::string_view s, std::string_view p, StringComparison c) {
    return s.size() >= p.size() && EqualRange(s.substr(0, p.size()), p, c);
}

bool EndsWith(std::string_view s, std::string_view p, StringComparison c) {
    // The size test must come first, because the subtraction is unsigned and would wrap for a
    // suffix longer than the text.
    return s.size() >= p.size() && EqualRange(s.substr(s.size() - p.size()), p, c);
}

bool Contains(std::string_view s, std::string_view part, StringComparison c) {
    return IndexOf(s, part, c) != npos;
}

std::size_t IndexOf(std::string_view s, std::string_view part, StringComparison c, std::size_t from) {
    if (c == StringComparison::Ordinal) return s.find(part, from);
    // Rejecting a start beyond the end keeps the sum in the loop from wrapping and substr from
    // throwing. An empty part is found at `from` itself, even when that equals the size.
    if (from > s.size() || part.size() > s.size()) return npos;
    for (std::size_t i = from; i + part.size() <= s.size(); ++i)
        if (EqualRange(s.substr(i, part.size()), part, c)) return i;
    return npos;
}

std::string ToValidUtf8(std::string_view s, bool* changed) {
    const bool valid = Utf8::IsValid(s);
    if (changed) *changed = !valid;
    return valid ? std::string(s) : Utf8::Sanitize(s);
}

bool IsNullOrEmpty(std::string_view s) {
    return s.empty();
}
bool IsNullOrWhiteSpace(std::string_view s) {
    return TrimStart(s).empty();
}

// The result points into the buffer behind `s`, so that buffer must outlive it.
std::string_view TrimStart(std::string_view s) {
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    return s;
}

std::string_view TrimEnd(std::string_view s) {
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string_view Trim(std::string_view s) {
    return TrimEnd(TrimStart(s));
}

std::string_view Trim(std::string_view s, std::string_view chars) {
    while (!s.empty() && chars.find(s.front()) != npos)
        s.remove_prefix(1);
    while (!s.empty() && chars.find(s.back()) != npos)
        s.remove_suffix(1);
    return s;
}

std::vector<std::string> Split(std::string_view s, char separator, StringSplitOptions options) {
    // The view refers to the by-value parameter, which lives until the call returns; the entries
    // are copies, so none refers to it afterwards.
    return Split(s, std::string_view(&separator, 1), options);
}

std::vector<std::string> Split(std::string_view s, std::string_view separator, StringSplitOptions options) {
    std::vector<std::string> out;
    if (separator.empty()) {
        // The options still apply here: empty text with RemoveEmptyEntries gives no entries at
        // all.
        Add(out, s, options);
        return out;
    }
    std::size_t start = 0;
    // Splitting "a,,b" at "," finds positions 1 and 2 and adds "a" and "", then the last Add takes
    // "b". A text ending in the separator therefore yields a final empty entry unless the options
    // drop it.
    for (std::size_t at = s.find(separator); at != npos; at = s.find(separator, start)) {
        Add(out, s.substr(start, at - start), options);
        start = at + separator.size();
    }
    Add(out, s.substr(start), options);
    return out;
}

std::string Join(std::string_view separator, const std::vector<std::string>& parts) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += separator;
        out += parts[i];
    }
    return out;
}

std::string Replace(std::string_view s, std::string_view from, std::string_view to, StringComparison c) {
    // An empty `from` would match at `start` each time without moving it, and the loop would not
    // end.
    if (from.empty()) throw ArgumentException("String cannot be of zero length.");
    std::string out;
    std::size_t start = 0;
    // The search resumes in the source just after the match, so inserted text is not scanned
    // again: replacing "aa" with "b" in "aaa" gives "ba".
    for (std::size_t at = IndexOf(s, from, c); at != npos; at = IndexOf(s, from, c, start)) {
        out.append(s.substr(start, at - start));
        out.append(to);
        start = at + from.size();
    }
    out.append(s.substr(start));
    return out;
}

std::size_t OrdinalIgnoreCaseHash::operator()(std::string_view s) const {
    // Bytes are folded with the same ToLower that Equals uses, so keys that compare equal hash
    // equally; change both together. The multiplication wraps modulo 2^64.
    std::uint64_t h = 1469598103934665603ull; // FNV-1a over folded bytes
    for (char c : s)
        h = (h ^ static_cast<unsigned char>(ToLower(c))) * 1099511628211ull;
    return static_cast<std::size_t>(h);
}

} // namespace platform::Strings

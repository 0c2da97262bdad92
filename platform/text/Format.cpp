/*
 * Expands composite format strings by copying plain text and replacing each item with its
 * formatted argument. FormatArgs scans the string once; at an opening brace it hands its position
 * to ReadItem, which parses the item and moves the position past it. FormatValue then picks the
 * formatter by argument type, and Append pads the outcome. Malformed items end in a
 * FormatException through Bad.
 */
#include "platform/text/Format.h"

#include "platform/core/Exceptions.h"
#include "platform/text/detail/NumberFormat.h"

namespace platform {

namespace {
// Longer alignments are refused: a format string from data must not allocate without bound.
constexpr int kMaxAlignment = 100000;

[[noreturn]] void Bad() {
    throw FormatException("Input string was not in a correct format.");
}

struct Item {
    std::size_t index = 0;
    // Minimum width: positive pads on the left, negative on the right, and 0 adds nothing.
    int alignment = 0;
    std::string_view format;
};

void SkipSpaces(std::string_view s, std::size_t& i) {
    while (i < s.size() && s[i] == ' ')
        ++i;
}

std::size_t ReadInt(std::string_view s, std::size_t& i, std::size_t limit) {
    std::size_t start = i, value = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        value = value * 10 + static_cast<std::size_t>(s[i++] - '0');
        // Checking after every digit keeps value near the limit, so a long run of digits throws
        // before it can overflow.
        if (value > limit) Bad();
    }
    if (i == start) Bad();
    return value;
}

// Reads the item after its opening brace; i ends after the closing brace.
Item ReadItem(std::string_view s, std::size_t& i) {
    Item item;
    SkipSpaces(s, i);
    item.index = ReadInt(s, i, 1000000);
    SkipSpaces(s, i);
    if (i < s.size() && s[i] == ',') {
        ++i;
        SkipSpaces(s, i);
        // ReadInt accepts digits only, so the minus is taken here and applied to the width
        // afterwards: "{0,-8}" gives -8.
        bool left = i < s.size() && s[i] == '-';
        if (left) ++i;
        int width = static_cast<int>(ReadInt(s, i, kMaxAlignment));
        item.alignment = left ? -width : width;
        SkipSpaces(s, i);
    }
    if (i < s.size() && s[i] == ':') {
        std::size_t start = ++i;
        // The first '}' ends the item, so a format inside an item cannot contain braces, not even
        // doubled ones.
        while (i < s.size() && s[i] != '}') {
            if (s[i] == '{') Bad();
            ++i;
        }
        item.format = s.substr(start, i - start);
    }
    if (i >= s.size() || s[i] != '}') Bad();
    ++i;
    return item;
}

void Append(std::string& out, const std::string& text, int alignment) {
    std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
    // Width is counted in bytes of the string. Text longer than the width is kept whole, never
    // cut.
    std::size_t padding = text.size() < width ? width - text.size() : 0;
    if (alignment > 0) out.append(padding, ' ');
    out += text;
    if (alignment < 0) out.append(padding, ' ');
}
} // namespace

std::string FormatValue(const FormatArg& value, std::string_view format) {
    switch (value.type()) {
    case FormatArg::Type::Bool:
        return value.Bool() ? "True" : "False";
    case FormatArg::Type::String:
        return value.Text();
    case FormatArg::Type::DateTime:
        return value.Date().ToString(format);
    case FormatArg::Type::TimeSpan:
        // An empty format is replaced by "c" here, while DateTime::ToString above treats an empty
        // one as "G" itself.
        return value.Span().ToString(format.empty() ? "c" : format);
    default:
        return FormatNumber(value, format);
    }
}

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16);
    for (std::size_t i = 0; i < format.size();) {
        char c = format[i];
        if (c == '}') {
            // A closing brace outside an item must be doubled; a single one throws.
            if (i + 1 >= format.size() || format[i + 1] != '}') Bad();
            out.push_back('}');
            i += 2;
        } else if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
            out.push_back('{');
            i += 2;
        } else if (c == '{') {
            ++i;
            Item item = ReadItem(format, i);
            // The index is checked only when its item is reached, and arguments that no item uses
            // are ignored.
            if (item.index >= args.size())
                throw FormatException("Index (zero based) must be greater than or equal to zero and less than the "
                                      "size of the argument list.");
            Append(out, FormatValue(args[item.index], item.format), item.alignment);
        } else {
            out.push_back(c);
            ++i;
        }
    }
    return out;
}

} // namespace platform

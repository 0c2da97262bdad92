/*
 * Turns the compiler's text for a template function into a bare type name in two passes: the first
 * cuts out the type argument, the second drops its qualifiers.
 */
#include "platform/di/TypeName.h"

namespace platform::di::detail {

std::string_view TypeFromSignature(std::string_view signature) {
    const std::string_view marker = "T = ";
    size_t start = signature.find(marker);
    if (start == std::string_view::npos) return signature;
    start += marker.size();
    // Brackets are counted so that the type's own ones do not end it: "[with T = a::B<int[3]>; U =
    // c]" gives "a::B<int[3]>".
    int depth = 0;
    size_t end = start;
    for (; end < signature.size(); ++end) {
        char c = signature[end];
        if (c == '<' || c == '(' || c == '[')
            ++depth;
        else if ((c == '>' || c == ')') && depth > 0)
            --depth;
        else if (c == ']' && depth == 0)
            break;
        else if (c == ']')
            --depth;
        else if (c == ';' && depth == 0)
            break;
    }
    return signature.substr(start, end - start);
}

std::string StripNamespace(std::string_view qualified) {
    for (std::string_view prefix : {"class ", "struct ", "enum "})
        if (qualified.substr(0, prefix.size()) == prefix) qualified.remove_prefix(prefix.size());
    int depth = 0;
    // For "a::b::C<d::E>" cut moves to 3 and then to 6; the "::" inside the angle brackets is
    // passed over at depth 1.
    size_t cut = 0;
    for (size_t i = 0; i + 1 < qualified.size(); ++i) {
        char c = qualified[i];
        if (c == '<')
            ++depth;
        else if (c == '>')
            --depth;
        else if (depth == 0 && c == ':' && qualified[i + 1] == ':')
            cut = i + 2;
    }
    return std::string(qualified.substr(cut));
}

} // namespace platform::di::detail

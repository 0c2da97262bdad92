/*
 * Gives a parse error alone if there is one, and mentions a wrong top level only when no listed
 * problem explains it.
 */
#include "platform/json/Record.h"

namespace platform::json {

std::string ReadReport::Summary() const {
    if (!ParseError.empty()) return ParseError;
    std::string text = WrongTopLevel && Problems.empty() ? "document of the wrong kind" : "";
    for (const auto& problem : Problems) {
        if (!text.empty()) text += "; ";
        text += problem;
    }
    return text;
}

} // namespace platform::json

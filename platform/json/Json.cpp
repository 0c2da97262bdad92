/*
 * Parses and prints JSON without letting malformed input throw. Text first passes a cheap bracket
 * scan, and only then reaches the parser, whose exceptions become the error text. Both writers
 * replace invalid UTF-8, where the library's default handler would throw.
 */
#include "platform/json/Json.h"

namespace platform::json {
namespace {

// Nesting depth of the text, counting brackets outside strings.
bool DepthWithin(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string and brackets after it
            // stay uncounted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With limit 1, "[[1]]" fails at the second bracket. Matching of brackets is left to
            // the parser.
            if (++depth > limit) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

} // namespace

std::optional<Json> TryParse(std::string_view text, std::string* error) {
    if (!DepthWithin(text, MaxDepth)) {
        if (error) *error = "JSON nesting is deeper than " + std::to_string(MaxDepth) + " levels";
        return std::nullopt;
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        if (error) *error = e.what();
    } catch (const std::exception& e) {
        if (error) *error = e.what();
    }
    return std::nullopt;
}

std::string WriteCompact(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string WriteIndented(const Json& value, int indent) {
    // A negative indent would make dump write compact text; 0 still breaks lines.
    return value.dump(indent < 0 ? 0 : indent, ' ', false, Json::error_handler_t::replace);
}

const char* KindName(const Json& value) {
    switch (value.type()) {
    case Json::value_t::object:
        return "object";
    case Json::value_t::array:
        return "array";
    case Json::value_t::string:
        return "string";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "integer";
    case Json::value_t::number_float:
        return "number";
    case Json::value_t::boolean:
        return "boolean";
    case Json::value_t::null:
        return "null";
    default:
        return "other";
    }
}

} // namespace platform::json

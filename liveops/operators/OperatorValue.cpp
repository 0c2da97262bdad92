/*
 * Turns text into a typed operator value. Convert picks a parser by the wanted type, while
 * FromJsonText first tries the text as JSON and then either takes the value directly or hands its
 * text on to Convert. The parsers only answer with an empty optional; Convert does the logging for
 * them, at its end.
 */
#include "liveops/operators/OperatorValue.h"

#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/text/Strings.h"

#include <charconv>

namespace liveops {
namespace {

std::optional<OperatorValue> Fail(std::string_view text, FieldType type, const char* why) {
    platform::Log::Error("Failed to convert value '" + std::string(text) + "' to type " + TypeName(type) + ": " + why);
    return std::nullopt;
}

std::optional<OperatorValue> ParseInt(std::string_view text) {
    std::int32_t value = 0;
    const char* begin = text.data();
    // std::from_chars takes a minus sign but no plus, so a leading plus is stepped over: "+5"
    // gives 5.
    if (!text.empty() && text.front() == '+') ++begin;
    const auto [end, ec] = std::from_chars(begin, text.data() + text.size(), value);
    // The number must use up the whole text: "12a" stops at the letter and is refused, and a value
    // beyond 32 bits comes back as an error in ec.
    if (ec != std::errc() || end != text.data() + text.size() || begin == text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<OperatorValue> ParseDouble(std::string_view text) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

const char* TypeName(FieldType type) {
    switch (type) {
    case FieldType::Int:
        return "Int32";
    case FieldType::Text:
        return "String";
    case FieldType::Bool:
        return "Boolean";
    case FieldType::Double:
        return "Double";
    case FieldType::DateTime:
        return "DateTime";
    }
    return "Object";
}

bool Holds(const OperatorValue& value, FieldType type) {
    // Relies on FieldType and the variant listing their kinds in the same order: Double is 3 and
    // double is alternative 3. Reordering one without the other breaks this check.
    return value.index() == static_cast<std::size_t>(type);
}

std::optional<OperatorValue> ConvertUtils::Convert(std::string_view text, FieldType type) {
    // Leaves before any logging, and applies to Text as well.
    if (text.empty()) return std::nullopt;
    std::optional<OperatorValue> value;
    switch (type) {
    case FieldType::Text:
        return OperatorValue(std::string(text));
    case FieldType::Int:
        value = ParseInt(text);
        break;
    case FieldType::Double:
        value = ParseDouble(text);
        break;
    case FieldType::Bool:
        // Any other word, such as "yes" or "1", leaves the value empty and ends in Fail.
        if (platform::Strings::Equals(text, "true", platform::StringComparison::OrdinalIgnoreCase)) value = true;
        if (platform::Strings::Equals(text, "false", platform::StringComparison::OrdinalIgnoreCase)) value = false;
        break;
    case FieldType::DateTime: {
        platform::DateTime date;
        if (platform::DateTime::TryParse(text, date)) value = date;
        break;
    }
    }
    return value ? value : Fail(text, type, "the text is not in a correct format");
}

std::optional<OperatorValue> ConvertUtils::FromJsonText(std::string_view jsonText, FieldType type) {
    auto parsed = platform::json::TryParse(jsonText);
    // Text that is no JSON, such as a bare word, is converted as it stands.
    if (!parsed) return Convert(jsonText, type);
    if (parsed->is_string()) return Convert(parsed->get<std::string>(), type);
    if (type == FieldType::Text) return OperatorValue(platform::json::WriteCompact(*parsed));
    if (parsed->is_boolean() && type == FieldType::Bool) return OperatorValue(parsed->get<bool>());
    if (parsed->is_number() && type == FieldType::Double) return OperatorValue(parsed->get<double>());
    // A number wanted as Int takes this way too, so 5 becomes "5" and then 5, while 5.5 is refused
    // by ParseInt instead of being cut to 5.
    return Convert(platform::json::WriteCompact(*parsed), type);
}

} // namespace liveops

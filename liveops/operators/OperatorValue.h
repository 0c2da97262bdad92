// Parameter types of operators and the conversion of tag texts and blackboard values into them.
#pragma once

#include "platform/text/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace liveops {

enum class FieldType { Int, Text, Bool, Double, DateTime };

using OperatorValue = std::variant<std::int32_t, std::string, bool, double, platform::DateTime>;

const char* TypeName(FieldType type);
bool Holds(const OperatorValue& value, FieldType type);

class ConvertUtils {
public:
    // Nothing for empty text; a failure is logged ("Failed to convert value '..' to type ..: ..") and gives nothing.
    static std::optional<OperatorValue> Convert(std::string_view text, FieldType type);
    // A blackboard's JSON text as the type: numbers, flags and texts as they are, other texts converted.
    static std::optional<OperatorValue> FromJsonText(std::string_view jsonText, FieldType type);
};

} // namespace liveops

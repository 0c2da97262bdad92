/*
 * Turns the text parameters of a tag into typed values and hands them to the derived operator.
 * Mount checks the parameter count against FieldTypes, resolves each parameter and checks its type
 * before it calls CastFields, where the derived class sets its fields and validity. A failed check
 * marks the operator invalid and leaves its fields untouched.
 */
#include "liveops/operators/BaseOperator.h"

#include "liveops/storage/IBlackboard.h"
#include "platform/log/Log.h"
#include "platform/text/Format.h"
#include "platform/text/Strings.h"

namespace liveops {

std::string BaseOperator::ToString() const {
    return Key() + "(" + platform::Strings::Join(",", parameters_) + ")";
}

void BaseOperator::Mount(const std::vector<std::string>& parameters, IBlackboard* blackboard) {
    // Kept before the checks, so ToString shows the parameters of a refused operator too.
    parameters_ = parameters;
    if (!blackboard) {
        platform::Log::Error("Operator " + Key() + " received a null blackboard.");
        _isValid = false;
        return;
    }
    const std::vector<FieldType> types = FieldTypes();
    if (types.size() != parameters.size()) {
        platform::Log::Error(platform::Format("Operator {0} requires {1} parameters, but got {2}.", Key(), types.size(),
                                              parameters.size()));
        _isValid = false;
        return;
    }
    if (types.empty()) return;
    const Values values = ResolveParameters(parameters, blackboard);
    for (std::size_t i = 0; i < types.size(); ++i) {
        // A missing text is an empty one; any other missing or mistyped value cannot be taken.
        const bool missingText = !values[i] && types[i] == FieldType::Text;
        if (!missingText && (!values[i] || !Holds(*values[i], types[i]))) {
            platform::Log::Error("Operator " + Key() + " failed to cast parameters to required types.");
            _isValid = false;
            return;
        }
    }
    CastFields(values);
}

BaseOperator::Values BaseOperator::ResolveParameters(const std::vector<std::string>& parameters,
                                                     IBlackboard* blackboard) const {
    const std::vector<FieldType> types = FieldTypes();
    Values values;
    // Stops at the shorter list, so a direct caller may get fewer values than parameters; Mount
    // has already required equal lengths.
    for (std::size_t i = 0; i < parameters.size() && i < types.size(); ++i) {
        const std::string& parameter = parameters[i];
        if (parameter.starts_with("$")) {
            // "$coins" reads the blackboard entry "coins". A missing entry becomes an empty value
            // that keeps its place, so later values stay matched to their types.
            auto text = blackboard ? blackboard->GetText(parameter.substr(1)) : std::nullopt;
            values.push_back(text ? ConvertUtils::FromJsonText(*text, types[i]) : std::nullopt);
        } else {
            values.push_back(ConvertUtils::Convert(parameter, types[i]));
        }
    }
    return values;
}

std::int32_t BaseOperator::IntAt(const Values& values, std::size_t i) {
    // A missing index, an empty value and another type all give 0, so a caller cannot tell them
    // from a real 0.
    return i < values.size() && values[i] && Holds(*values[i], FieldType::Int) ? std::get<std::int32_t>(*values[i]) : 0;
}

std::string BaseOperator::TextAt(const Values& values, std::size_t i) {
    return i < values.size() && values[i] && Holds(*values[i], FieldType::Text) ? std::get<std::string>(*values[i])
                                                                                : std::string();
}

} // namespace liveops

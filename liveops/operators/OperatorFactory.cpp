/*
 * Turns tags such as "Name(a,b)" into mounted operators and appends them to their owner.
 * CreateOperator parses the tag, asks the registered functions in order of registration until one
 * returns an operator, and mounts the parameters on it. A tag that fails at any of these steps
 * adds no operator.
 */
#include "liveops/operators/OperatorFactory.h"

#include "platform/log/Log.h"
#include "platform/text/Strings.h"

#include <cctype>

namespace liveops {

std::optional<FunctionCall> FunctionCall::ParseFunctionCall(std::string_view tag) {
    const auto open = tag.find('(');
    if (tag.empty() || open == std::string_view::npos || open < 1 || !tag.ends_with(")")) return std::nullopt;
    std::string text;
    for (char c : tag)
        if (!std::isspace(static_cast<unsigned char>(c))) text.push_back(c);
    const std::vector<std::string> pieces = platform::Strings::Split(text, '(');
    // "Frequency(3, 10)" gives the pieces "Frequency" and "3,10)". A nested bracket gives more
    // than two pieces and is refused.
    if (pieces.size() != 2 || platform::Strings::IsNullOrWhiteSpace(pieces[0]) ||
        platform::Strings::IsNullOrWhiteSpace(pieces[1]))
        return std::nullopt;
    FunctionCall call;
    call.name = pieces[0];
    std::string_view rest = pieces[1];
    while (rest.ends_with(")"))
        rest.remove_suffix(1);
    // For "Name()" nothing is left after the bracket is removed, so the parameter list stays
    // empty.
    if (!rest.empty()) call.parameters = platform::Strings::Split(rest, ',');
    return call;
}

void OperatorFactory::Register(Function factory) {
    if (!factory) {
        platform::Log::Error("Parameter 'factory' cannot be null");
        return;
    }
    _registries.push_back(std::move(factory));
}

void OperatorFactory::Process(const std::vector<std::shared_ptr<IConditionnal>>& conditionnals) {
    for (const auto& conditionnal : conditionnals)
        Process(conditionnal);
}

void OperatorFactory::Process(const std::shared_ptr<IConditionnal>& conditionnal) {
    if (!conditionnal || conditionnal->Tags().empty()) return;
    const std::vector<std::string> tags = conditionnal->Tags();
    for (const auto& tag : tags) {
        auto blackboard = conditionnal->Blackboard();
        if (auto op = CreateOperator(tag, blackboard.get())) conditionnal->Operators().push_back(std::move(op));
    }
}

std::shared_ptr<IOperator> OperatorFactory::CreateOperator(const std::string& tag, IBlackboard* blackboard) {
    const auto call = FunctionCall::ParseFunctionCall(tag);
    if (!call) return nullptr;
    std::shared_ptr<IOperator> made;
    // Loops over a copy, so a function that calls Register while it runs cannot invalidate the
    // iteration. The first operator returned wins, which gives earlier registrations precedence.
    for (const auto& function : std::vector(_registries)) {
        if ((made = function(call->name))) break;
    }
    // Mount belongs to BaseOperator, so an operator of another kind is dropped.
    auto mounted = std::dynamic_pointer_cast<BaseOperator>(made);
    if (!mounted) return nullptr;
    mounted->Mount(call->parameters, blackboard);
    return mounted->IsValid() ? mounted : nullptr;
}

} // namespace liveops

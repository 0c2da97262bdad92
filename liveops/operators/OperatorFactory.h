// Turns the text tags of an offer ("minLevel(5)") into operators through the factory functions the game registers.
#pragma once

#include "liveops/conditions/Conditionnal.h"
#include "liveops/operators/BaseOperator.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace liveops {

// A tag read into a name and its parameters; nothing when it is not shaped like a single call.
struct FunctionCall {
    std::string name;
    std::vector<std::string> parameters;
    static std::optional<FunctionCall> ParseFunctionCall(std::string_view tag);
};

class IOperatorFactory {
public:
    using Function = std::function<std::shared_ptr<IOperator>(const std::string& name)>;
    virtual ~IOperatorFactory() = default;
    virtual void Register(Function factory) = 0;
    virtual void Process(const std::vector<std::shared_ptr<IConditionnal>>& conditionnals) = 0;
    virtual void Process(const std::shared_ptr<IConditionnal>& conditionnal) = 0;
    virtual std::shared_ptr<IOperator> CreateOperator(const std::string& tag, IBlackboard* blackboard) = 0;
};

class OperatorFactory : public IOperatorFactory {
public:
    void Register(Function factory) override;
    void Process(const std::vector<std::shared_ptr<IConditionnal>>& conditionnals) override;
    void Process(const std::shared_ptr<IConditionnal>& conditionnal) override;
    // The first registered function that knows the name makes the operator; nothing unless it mounts valid.
    std::shared_ptr<IOperator> CreateOperator(const std::string& tag, IBlackboard* blackboard) override;

protected:
    std::vector<Function> _registries;
};

} // namespace liveops

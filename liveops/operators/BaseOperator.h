// Base of operators: the parameter types it declares, and mounting a tag's parameters (converted, or read from the
// blackboard when they start with "$") into its fields.
#pragma once

#include "liveops/operators/IOperator.h"
#include "liveops/operators/OperatorValue.h"

#include <optional>
#include <string>
#include <vector>

namespace liveops {

class BaseOperator : public IOperator {
public:
    using Values = std::vector<std::optional<OperatorValue>>;

    bool IsValid() const override { return _isValid; }
    const std::string& ErrorMessage() const override { return _errorMessage; }
    std::string ToString() const override;

    void Mount(const std::vector<std::string>& parameters, IBlackboard* blackboard);
    Values ResolveParameters(const std::vector<std::string>& parameters, IBlackboard* blackboard) const;

protected:
    virtual std::vector<FieldType> FieldTypes() const = 0;
    // Takes the resolved values in order (a missing text value is none) and sets the fields and validity.
    virtual void CastFields(const Values& values) = 0;

    static std::int32_t IntAt(const Values& values, std::size_t i);
    static std::string TextAt(const Values& values, std::size_t i);

    bool _isValid = false;
    std::string _errorMessage;

private:
    std::vector<std::string> parameters_;
};

} // namespace liveops

// A rule written as a text tag ("Name(a,b)") on an offer, evaluated against the owner's blackboard.
#pragma once

#include <string>

namespace liveops {

class IBlackboard;

class IOperator {
public:
    virtual ~IOperator() = default;
    virtual std::string Key() const = 0;
    virtual bool IsValid() const = 0;
    virtual const std::string& ErrorMessage() const = 0;
    virtual bool Evaluate(IBlackboard* blackboard) = 0;
    // The tag's text form, used in refusal messages.
    virtual std::string ToString() const { return Key(); }
};

} // namespace liveops

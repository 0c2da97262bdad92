// Base of everything that decides whether it may be used now (offers, campaigns, shop products): its conditions
// first, then its valid operators; the first refusal wins and leaves its reason in errorMessage.
#pragma once

#include "liveops/conditions/ICondition.h"
#include "liveops/operators/IOperator.h"
#include "liveops/storage/IBlackboard.h"

#include <memory>
#include <string>
#include <vector>

namespace liveops {

class IConditionnal {
public:
    virtual ~IConditionnal() = default;
    virtual std::vector<std::shared_ptr<ICondition>>& Conditions() = 0;
    virtual std::vector<std::shared_ptr<IOperator>>& Operators() = 0;
    virtual std::shared_ptr<IBlackboard> Blackboard() = 0;
    virtual const std::string& errorMessage() const = 0;
    virtual bool CanUse(ConditionFlags ignoreFlags) = 0;
    virtual bool AddCondition(std::shared_ptr<ICondition> condition) = 0;
    virtual void RemoveCondition(const std::shared_ptr<ICondition>& condition) = 0;
    virtual bool AddOperator(std::shared_ptr<IOperator> op) = 0;
    virtual void RemoveOperator(const std::shared_ptr<IOperator>& op) = 0;
    virtual std::vector<std::string>& Tags() = 0;

    // The first condition that is a T (subclasses included).
    template <typename T> std::shared_ptr<T> GetCondition() {
        for (const auto& condition : Conditions())
            if (auto typed = std::dynamic_pointer_cast<T>(condition)) return typed;
        return nullptr;
    }
};

class Conditionnal : public virtual IConditionnal {
public:
    std::vector<std::shared_ptr<ICondition>>& Conditions() override { return conditions_; }
    std::vector<std::shared_ptr<IOperator>>& Operators() override { return operators_; }
    std::vector<std::string>& Tags() override { return tags_; }
    const std::string& errorMessage() const override { return _errorMessage; }
    bool CanUse(ConditionFlags ignoreFlags) override;
    // Refuses a second condition of exactly the same class.
    bool AddCondition(std::shared_ptr<ICondition> condition) override;
    void RemoveCondition(const std::shared_ptr<ICondition>& condition) override;
    // Refuses an operator whose key is already present.
    bool AddOperator(std::shared_ptr<IOperator> op) override;
    void RemoveOperator(const std::shared_ptr<IOperator>& op) override;
    // Resets every condition whose flag lies within `flags`; conditions of no kind are always reset.
    void ResetConditions(ConditionFlags flags);

protected:
    std::shared_ptr<IBlackboard> _blackboard;
    std::string _errorMessage;

private:
    // One operator's verdict; a throwing operator is reported and refuses.
    bool Passes(IOperator& op);

    std::vector<std::string> tags_;
    std::vector<std::shared_ptr<ICondition>> conditions_;
    std::vector<std::shared_ptr<IOperator>> operators_;
};

} // namespace liveops

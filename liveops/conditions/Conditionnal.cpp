/*
 * Decides whether an entity may be used by asking its conditions and then its operators, stopping
 * at the first refusal and keeping the reason. The add methods keep duplicates out of both lists,
 * and conditions can be ignored or reset by flag.
 */
#include "liveops/conditions/Conditionnal.h"

#include "platform/log/Log.h"

#include <algorithm>
#include <typeinfo>

namespace liveops {

bool Conditionnal::CanUse(ConditionFlags ignoreFlags) {
    _errorMessage.clear();
    // Works on a copy, so a condition that adds or removes entries while being asked cannot
    // invalidate the loop.
    for (const auto& condition : std::vector(conditions_)) {
        // With ignoreFlags 40 (Time 8 and Spin 32), time and spin conditions are skipped. A
        // condition of kind None is never skipped.
        if (AllBitsIn(ConditionExtensions::GetFlag(*condition), ignoreFlags)) continue;
        if (!condition->CanUse()) {
            _errorMessage = condition->ErrorMessage();
            return false;
        }
    }
    for (const auto& op : std::vector(operators_)) {
        // An operator that is not valid is passed over and does not refuse.
        if (!op->IsValid()) continue;
        if (!Passes(*op)) return false;
    }
    return true;
}

bool Conditionnal::Passes(IOperator& op) {
    try {
        if (op.Evaluate(Blackboard().get())) return true;
        _errorMessage = op.ToString() + " did not pass with message:\n" + op.ErrorMessage();
    } catch (const std::exception& e) {
        // An operator comes from a game's function and reads outside values: its failure refuses this entity only,
        // never the trigger or screen that asked.
        platform::Log::Error("DadoriRora: the operator " + op.Key() + " failed: " + e.what());
        _errorMessage = op.ToString() + " failed: " + e.what();
    }
    return false;
}

bool Conditionnal::AddCondition(std::shared_ptr<ICondition> condition) {
    if (!condition) return false;
    const ICondition& added = *condition;
    for (const auto& present : conditions_) {
        const ICondition& existing = *present;
        // typeid compares the exact class, so a subclass may stand beside its base class.
        if (typeid(existing) == typeid(added)) return false;
    }
    conditions_.push_back(std::move(condition));
    return true;
}

void Conditionnal::RemoveCondition(const std::shared_ptr<ICondition>& condition) {
    std::erase(conditions_, condition);
}

bool Conditionnal::AddOperator(std::shared_ptr<IOperator> op) {
    if (!op) return false;
    for (const auto& present : operators_)
        if (present->Key() == op->Key()) return false;
    operators_.push_back(std::move(op));
    return true;
}

void Conditionnal::RemoveOperator(const std::shared_ptr<IOperator>& op) {
    std::erase(operators_, op);
}

void Conditionnal::ResetConditions(ConditionFlags flags) {
    for (const auto& condition : conditions_) {
        const ConditionFlags flag = ConditionExtensions::GetFlag(*condition);
        // With flags 6, Frequency (2) and Purchase (4) are reset while Time (8) keeps its state.
        if (flag == ConditionFlags::None || AllBitsIn(flag, flags)) condition->Reset();
    }
}

} // namespace liveops

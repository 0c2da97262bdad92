// A stateful rule deciding whether its owner (a feature, a campaign, a shop product) may be used now. Conditions
// keep their counters in the settings store under the owner's kind and id, and follow the owner's statuses.
#pragma once

#include "liveops/conditions/ConditionFlags.h"

#include <string>

namespace liveops {

class IFeature;

class ICondition {
public:
    virtual ~ICondition() = default;
    virtual const std::string& Prefix() const = 0;
    virtual liveops::EntityType EntityType() const = 0;
    virtual const std::string& ErrorMessage() const = 0;
    virtual bool CanUse() = 0;
    virtual void LinkToId(const std::string& id) = 0;
    virtual void Reset() = 0;
    virtual void OnStatusChanged(const std::string& status, IFeature& feature) = 0;
};

class BaseCondition : public ICondition {
public:
    explicit BaseCondition(liveops::EntityType entity);
    const std::string& Prefix() const override { return prefix_; }
    void SetPrefix(std::string prefix) { prefix_ = std::move(prefix); }
    liveops::EntityType EntityType() const override { return entity_; }
    void SetEntityType(liveops::EntityType entity);
    const std::string& ErrorMessage() const override { return _errorMessage; }
    // "Feature.", "Campaign." or nothing.
    static std::string PrefixOf(liveops::EntityType entity);

protected:
    std::string _errorMessage;

private:
    std::string prefix_;
    liveops::EntityType entity_;
};

class ConditionExtensions {
public:
    // The flag of the condition's class (0 for classes of no kind).
    static ConditionFlags GetFlag(const ICondition& condition);
};

} // namespace liveops

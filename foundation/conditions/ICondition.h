// A live obstacle on a board element, and the elements that hold them.
#pragma once

#include "foundation/Essentials.h"
#include "foundation/conditions/ConditionType.h"

#include <vector>

namespace Kettlevane::Essentials {

class ICondition {
public:
    virtual ~ICondition() = default;
    virtual ::Kettlevane::Essentials::ConditionType ConditionType() const = 0;
    virtual ::Kettlevane::Essentials::ConditionState ConditionState() const = 0;
    // Begin completing: the obstacle was defeated normally.
    virtual void Complete() = 0;
    // Complete now, whatever is left of the obstacle.
    virtual void CompleteEarly() = 0;
    // Release subscriptions and visuals when the holder goes away.
    virtual void Cleanup() = 0;
    virtual bool IsCompleted(bool treatCompletingAsCompleted = false) const {
        auto state = ConditionState();
        return state == ::Kettlevane::Essentials::ConditionState::Completed ||
               (treatCompletingAsCompleted && state == ::Kettlevane::Essentials::ConditionState::Completing);
    }
};

// A board element holding live conditions, in the order they were added. The entries are not owned: a condition
// removes itself when it completes, and the holder cleans them up when it is destroyed.
class IConditionCollection {
public:
    virtual ~IConditionCollection() = default;
    virtual std::vector<ICondition*>& Conditions() = 0;
};

// Told of conditions added to or removed from the holder it belongs to (implemented by conditions or the holder).
class IConditionCollectionListener {
public:
    virtual ~IConditionCollectionListener() = default;
    virtual void OnConditionAdded(ICondition* condition) = 0;
    virtual void OnConditionRemoved(ICondition* condition) = 0;
};

} // namespace Kettlevane::Essentials

// The operations every mechanic uses on a holder's live conditions: queries by kind, adding and removing with
// listener notification, interaction overrides and events-bridge registration, and clean-up.
#pragma once

#include "foundation/Essentials.h"
#include "foundation/conditions/ICondition.h"

#include <vector>

namespace Kettlevane::Essentials {

class IConditionCollectionExtensions {
public:
    using Types = std::vector<ConditionType>;

    // The first live condition of the kind, skipping completed ones unless includeCompleted.
    static bool HasCondition(IConditionCollection* collection, ConditionType conditionType, ICondition*& foundCondition,
                             bool includeCompleted = false, bool treatCompletingAsCompleted = false);
    static bool HasCondition(IConditionCollection* collection, ConditionType conditionType,
                             bool includeCompleted = false, bool treatCompletingAsCompleted = false);
    static bool HasConditionFromList(IConditionCollection* collection, const Types& conditionTypes,
                                     bool includeCompleted = false, bool treatCompletingAsCompleted = false,
                                     const Types* excludeConditionTypes = nullptr);
    static bool HasConditionFromListExcludeSelf(IConditionCollection* collection, const ICondition* self,
                                                const Types& conditionTypes, bool includeCompleted = false,
                                                bool treatCompletingAsCompleted = false);
    static bool HasAnyCondition(IConditionCollection* collection, bool includeCompleted = false);

    static void TryAddCondition(IConditionCollection* collection, ICondition* condition, bool registerListener = true);
    static void TryRemoveCondition(IConditionCollection* collection, ICondition* condition,
                                   bool unregisterListener = true);
    static void NotifyConditionAdded(IConditionCollection* collection, ICondition* condition);
    static void NotifyConditionRemoved(IConditionCollection* collection, ICondition* condition);
    static void TryAddInteractableOverride(IConditionCollection* collection, ICondition* condition);
    static void TryRemoveInteractableOverride(IConditionCollection* collection, ICondition* condition);
    static void TryRegisterListener(IConditionCollection* collection, ICondition* condition);
    static void TryUnregisterListener(IConditionCollection* collection, ICondition* condition);
    static void RegisterListeners(IConditionCollection* collection);
    static void UnregisterListeners(IConditionCollection* collection);
    // Cleanup on every condition, last first; a condition may remove itself while doing so.
    static void CleanupConditions(IConditionCollection* collection);
};

class IConditionExtensions {
public:
    static void TryAddCondition(ICondition* condition, IConditionCollection* collection) {
        IConditionCollectionExtensions::TryAddCondition(collection, condition, true);
    }
    static void TryRemoveCondition(ICondition* condition, IConditionCollection* collection) {
        IConditionCollectionExtensions::TryRemoveCondition(collection, condition, true);
    }
    // Registers the condition with the events bridge when it is a listener.
    static void TryRegisterListener(ICondition* condition);
};

} // namespace Kettlevane::Essentials

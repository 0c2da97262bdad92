/*
 * Answers queries about the conditions a holder carries and runs the steps for adding and removing
 * them. The queries scan the holder's list from the front, and the list-of-kinds forms rest on the
 * single-kind scan. Adding and removing both change the list first, then the events-bridge
 * registration, then tell the listeners, and last adjust the interaction overrides. All state
 * stays in the holder, the bridge and the conditions themselves, and no condition is deleted here.
 */
#include "foundation/conditions/IConditionCollectionExtensions.h"

#include "foundation/contracts/IInteractable.h"
#include "foundation/events/EventsBridge.h"

#include <algorithm>

namespace Kettlevane::Essentials {

namespace {

using Self = IConditionCollectionExtensions;

bool Contains(const std::vector<ICondition*>& list, const ICondition* condition) {
    return std::find(list.begin(), list.end(), condition) != list.end();
}

// A null list contains nothing, so an optional exclusion list can be passed straight through.
bool Contains(const std::vector<ConditionType>* list, ConditionType type) {
    return list && std::find(list->begin(), list->end(), type) != list->end();
}

// Tells the other conditions (last added first) and then the holder. The index is re-checked at each step, since
// a listener may remove conditions while it is told.
template <typename Notify> void NotifyAll(IConditionCollection* collection, ICondition* condition, Notify notify) {
    // A reference to the live list, not a copy, so the walk sees removals made by the listeners.
    auto& list = collection->Conditions();
    for (size_t i = list.size(); i-- > 0;) {
        // With four entries, if the listener at index 3 removes three of them, the size drops to
        // 1, indexes 2 and 1 are skipped here, and index 0 is read next.
        if (i >= list.size()) continue;
        ICondition* entry = list[i];
        // The condition being added is already in the list at this point, and it is not told about
        // itself.
        if (!entry || entry == condition) continue;
        if (auto* listener = dynamic_cast<IConditionCollectionListener*>(entry)) notify(listener);
    }
    if (auto* holder = dynamic_cast<IConditionCollectionListener*>(collection)) notify(holder);
}

} // namespace

// The scan the other kind queries build on. With several conditions of one kind, the earliest
// added that passes the completion filter wins.
bool Self::HasCondition(IConditionCollection* collection, ConditionType conditionType, ICondition*& foundCondition,
                        bool includeCompleted, bool treatCompletingAsCompleted) {
    // Cleared before the null check, so the caller gets null on every false return.
    foundCondition = nullptr;
    if (!collection) return false;
    for (ICondition* entry : collection->Conditions()) {
        if (!entry) continue;
        // A condition in the Completing state is still found by default and is skipped only when
        // treatCompletingAsCompleted is set. With includeCompleted that flag has no effect.
        if (!includeCompleted && entry->IsCompleted(treatCompletingAsCompleted)) continue;
        if (entry->ConditionType() != conditionType) continue;
        foundCondition = entry;
        return true;
    }
    return false;
}

bool Self::HasCondition(IConditionCollection* collection, ConditionType conditionType, bool includeCompleted,
                        bool treatCompletingAsCompleted) {
    ICondition* found = nullptr;
    return HasCondition(collection, conditionType, found, includeCompleted, treatCompletingAsCompleted);
}

// True as soon as one listed kind that is not excluded is present; an empty list of kinds gives
// false.
bool Self::HasConditionFromList(IConditionCollection* collection, const Types& conditionTypes, bool includeCompleted,
                                bool treatCompletingAsCompleted, const Types* excludeConditionTypes) {
    if (!collection) return false;
    for (ConditionType type : conditionTypes) {
        if (Contains(excludeConditionTypes, type)) continue;
        if (HasCondition(collection, type, includeCompleted, treatCompletingAsCompleted)) return true;
    }
    return false;
}

bool Self::HasConditionFromListExcludeSelf(IConditionCollection* collection, const ICondition* self,
                                           const Types& conditionTypes, bool includeCompleted,
                                           bool treatCompletingAsCompleted) {
    if (!collection) return false;
    for (ConditionType type : conditionTypes) {
        // Self is left out by kind, not by identity: a second condition of the same kind on this
        // holder is ignored too. With a null self, every listed kind is checked.
        if (self && type == self->ConditionType()) continue;
        if (HasCondition(collection, type, includeCompleted, treatCompletingAsCompleted)) return true;
    }
    return false;
}

// Uses the default IsCompleted, so a condition that is still Completing counts as present.
bool Self::HasAnyCondition(IConditionCollection* collection, bool includeCompleted) {
    if (!collection) return false;
    for (ICondition* entry : collection->Conditions())
        if (entry && (includeCompleted || !entry->IsCompleted())) return true;
    return false;
}

void Self::TryAddCondition(IConditionCollection* collection, ICondition* condition, bool registerListener) {
    // A condition already in the list is left alone, so adding it twice neither registers nor
    // notifies again.
    if (!collection || !condition || Contains(collection->Conditions(), condition)) return;
    collection->Conditions().push_back(condition);
    if (registerListener) TryRegisterListener(collection, condition);
    // The list already holds the condition here, so a listener that queries the holder while being
    // told will find it.
    NotifyConditionAdded(collection, condition);
    TryAddInteractableOverride(collection, condition);
}

// The condition is still used after it leaves the list, for unregistering, notifying and the
// override, so it must stay alive until this returns.
void Self::TryRemoveCondition(IConditionCollection* collection, ICondition* condition, bool unregisterListener) {
    if (!collection || !condition) return;
    auto& list = collection->Conditions();
    auto it = std::find(list.begin(), list.end(), condition);
    // A condition that is not in the list ends the call here, so a repeated removal raises no
    // second notification.
    if (it == list.end()) return;
    list.erase(it);
    if (unregisterListener) TryUnregisterListener(collection, condition);
    NotifyConditionRemoved(collection, condition);
    TryRemoveInteractableOverride(collection, condition);
}

void Self::NotifyConditionAdded(IConditionCollection* collection, ICondition* condition) {
    if (!collection || !condition) return;
    NotifyAll(collection, condition, [condition](IConditionCollectionListener* l) { l->OnConditionAdded(condition); });
}

void Self::NotifyConditionRemoved(IConditionCollection* collection, ICondition* condition) {
    if (!collection || !condition) return;
    NotifyAll(collection, condition,
              [condition](IConditionCollectionListener* l) { l->OnConditionRemoved(condition); });
}

// Applies only when the condition is an override and the holder is interactable; for other pairs
// it does nothing.
void Self::TryAddInteractableOverride(IConditionCollection* collection, ICondition* condition) {
    auto* over = dynamic_cast<IInteractableOverride*>(condition);
    auto* interactable = dynamic_cast<IInteractable*>(collection);
    if (!over || !interactable) return;
    auto& overrides = interactable->InteractableOverrides();
    // Each override is kept once, since a duplicate entry would handle the same tap twice.
    if (std::find(overrides.begin(), overrides.end(), over) == overrides.end()) overrides.push_back(over);
}

void Self::TryRemoveInteractableOverride(IConditionCollection* collection, ICondition* condition) {
    auto* over = dynamic_cast<IInteractableOverride*>(condition);
    auto* interactable = dynamic_cast<IInteractable*>(collection);
    if (!over || !interactable) return;
    auto& overrides = interactable->InteractableOverrides();
    // Compares by pointer and does nothing when the override is absent.
    overrides.erase(std::remove(overrides.begin(), overrides.end(), over), overrides.end());
}

void Self::TryRegisterListener(IConditionCollection*, ICondition* condition) {
    IConditionExtensions::TryRegisterListener(condition);
}

void Self::TryUnregisterListener(IConditionCollection*, ICondition* condition) {
    // The cast gives null for a null condition as well as for one that is not a listener, so both
    // are passed over.
    if (auto* listener = dynamic_cast<IListener*>(condition)) EventsBridge::UnregisterListener(listener);
}

void Self::RegisterListeners(IConditionCollection* collection) {
    if (!collection) return;
    // Walks a copy, so changes to the holder's list during the loop cannot invalidate the
    // iteration.
    const auto snapshot = collection->Conditions();
    for (ICondition* entry : snapshot)
        TryRegisterListener(collection, entry);
}

void Self::UnregisterListeners(IConditionCollection* collection) {
    if (!collection) return;
    const auto snapshot = collection->Conditions();
    for (ICondition* entry : snapshot)
        TryUnregisterListener(collection, entry);
}

// Does not empty the list itself; entries leave only if their own Cleanup removes them. Unlike the
// listener walks above, it reads the live list and so needs the index check.
void Self::CleanupConditions(IConditionCollection* collection) {
    if (!collection) return;
    auto& list = collection->Conditions();
    for (size_t i = list.size(); i-- > 0;) {
        if (i >= list.size()) continue;
        if (ICondition* entry = list[i]) entry->Cleanup();
    }
}

void IConditionExtensions::TryRegisterListener(ICondition* condition) {
    if (auto* listener = dynamic_cast<IListener*>(condition)) EventsBridge::RegisterListener(listener);
}

} // namespace Kettlevane::Essentials

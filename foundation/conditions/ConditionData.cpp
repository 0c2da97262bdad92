/*
 * Searches, edits and copies the obstacle descriptions carried by a grid cell or box. The queries
 * here answer false for a null collection or list and skip null entries. Both edits ask CanMutate
 * first and silently do nothing when it refuses. Cloning builds a separate list, so editing the
 * copy leaves the source as it was.
 */
#include "foundation/conditions/ConditionData.h"

#include <algorithm>

namespace Kettlevane::Essentials {

using Self = IConditionDataCollectionExtensions;

bool Self::HasConditionData(IConditionDataCollection* collection, ConditionType conditionType,
                            std::shared_ptr<ConditionData>& foundData) {
    // Cleared first, so a miss never leaves the caller's earlier value in place. When several
    // entries share the kind, the first in list order wins.
    foundData = nullptr;
    auto* list = collection ? collection->ConditionsData() : nullptr;
    if (!list) return false;
    for (const auto& entry : *list)
        if (entry && entry->ConditionType() == conditionType) {
            foundData = entry;
            return true;
        }
    return false;
}

bool Self::HasConditionData(IConditionDataCollection* collection, ConditionType conditionType) {
    std::shared_ptr<ConditionData> found;
    return HasConditionData(collection, conditionType, found);
}

bool Self::HasConditionDataFromList(IConditionDataCollection* collection,
                                    const std::vector<ConditionType>& conditionTypes) {
    // One matching kind is enough; an empty list of kinds gives false.
    return std::any_of(conditionTypes.begin(), conditionTypes.end(),
                       [&](ConditionType type) { return HasConditionData(collection, type); });
}

bool Self::HasAnyConditionData(IConditionDataCollection* collection) {
    auto* list = collection ? collection->ConditionsData() : nullptr;
    // A list holding only null entries counts as having no condition.
    return list && std::any_of(list->begin(), list->end(), [](const auto& entry) { return entry != nullptr; });
}

bool Self::CanMutate(IConditionDataCollection* collection) {
    return collection && collection->ConditionsData() && !collection->ConditionsDataFixedSize();
}

void Self::TryAddConditionData(IConditionDataCollection* collection, const std::shared_ptr<ConditionData>& data) {
    if (!data || !CanMutate(collection)) return;
    auto& list = *collection->ConditionsData();
    // Compares pointers, not kinds: the same object is never added twice, but a second object of
    // the same kind is.
    if (std::find(list.begin(), list.end(), data) == list.end()) list.push_back(data);
}

void Self::TryRemoveConditionData(IConditionDataCollection* collection, const std::shared_ptr<ConditionData>& data) {
    if (!data || !CanMutate(collection)) return;
    auto& list = *collection->ConditionsData();
    auto it = std::find(list.begin(), list.end(), data);
    // Erases only the first occurrence of this object; later entries move down one place.
    if (it != list.end()) list.erase(it);
}

std::unique_ptr<ConditionDataList> Self::CloneConditionData(IConditionDataCollection* collection) {
    return CloneConditionData(collection ? collection->ConditionsData() : nullptr);
}

std::unique_ptr<ConditionDataList> Self::CloneConditionData(const ConditionDataList* list) {
    if (!list) return nullptr;
    auto copies = std::make_unique<ConditionDataList>();
    // Dropping nulls can shift positions: {A, null, B} becomes copies of A and B at 0 and 1.
    for (const auto& entry : *list)
        if (entry) copies->push_back(entry->Clone());
    return copies;
}

} // namespace Kettlevane::Essentials

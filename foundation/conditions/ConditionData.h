// The level-design description of an obstacle on a grid cell or a box, and the descriptions that build their live
// condition. Each obstacle kind's record adds its own fields.
#pragma once

#include "foundation/Essentials.h"
#include "foundation/conditions/ICondition.h"

#include <memory>
#include <vector>

namespace Kettlevane::Essentials {

class ConditionData {
public:
    virtual ~ConditionData() = default;
    virtual ::Kettlevane::Essentials::ConditionType ConditionType() const = 0;
    // A deep copy of the same kind.
    virtual std::shared_ptr<ConditionData> Clone() const = 0;
};

using ConditionDataList = std::vector<std::shared_ptr<ConditionData>>;

class IConditionBuilder {
public:
    virtual ~IConditionBuilder() = default;
    // The live condition for this description on the given holder, or null.
    virtual ICondition* Build(IConditionCollection* collectionComponent) = 0;
};

// A grid cell or a box carrying obstacle descriptions. The list may be absent (null) or fixed in size.
class IConditionDataCollection {
public:
    virtual ~IConditionDataCollection() = default;
    virtual ConditionDataList* ConditionsData() = 0;
    virtual bool ConditionsDataFixedSize() const { return false; }
};

class IConditionDataCollectionExtensions {
public:
    static bool HasConditionData(IConditionDataCollection* collection, ConditionType conditionType,
                                 std::shared_ptr<ConditionData>& foundData);
    static bool HasConditionData(IConditionDataCollection* collection, ConditionType conditionType);
    static bool HasConditionDataFromList(IConditionDataCollection* collection,
                                         const std::vector<ConditionType>& conditionTypes);
    template <typename T>
    static bool TryGetConditionData(IConditionDataCollection* collection, std::shared_ptr<T>& data) {
        data = nullptr;
        auto* list = collection ? collection->ConditionsData() : nullptr;
        if (!list) return false;
        for (const auto& entry : *list)
            if (auto typed = std::dynamic_pointer_cast<T>(entry)) {
                data = std::move(typed);
                return true;
            }
        return false;
    }
    static bool HasAnyConditionData(IConditionDataCollection* collection);
    static void TryAddConditionData(IConditionDataCollection* collection, const std::shared_ptr<ConditionData>& data);
    static void TryRemoveConditionData(IConditionDataCollection* collection,
                                       const std::shared_ptr<ConditionData>& data);
    // Whether the collection's list is present and can grow and shrink.
    static bool CanMutate(IConditionDataCollection* collection);
    // Copies of every present entry, in order; null for an absent collection or list.
    static std::unique_ptr<ConditionDataList> CloneConditionData(IConditionDataCollection* collection);
    static std::unique_ptr<ConditionDataList> CloneConditionData(const ConditionDataList* list);
};

} // namespace Kettlevane::Essentials

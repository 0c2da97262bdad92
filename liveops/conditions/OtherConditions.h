// The non-consumable ownership check of a feature, and the always-passing custom condition.
#pragma once

#include "liveops/conditions/ICondition.h"
#include "liveops/features/Reward.h"

#include <functional>
#include <memory>
#include <vector>

namespace liveops {

class NonConsumableCondition final : public BaseCondition {
public:
    // Finds an active feature by id (the feature client's, installed by the facade).
    static inline std::function<std::shared_ptr<IFeature>(const std::string&)> FindActiveFeature;

    explicit NonConsumableCondition(liveops::EntityType entity) : BaseCondition(entity) {}
    bool CanUse() override;
    void LinkToId(const std::string& id) override { _id = id; }
    void Reset() override {}
    void OnStatusChanged(const std::string&, IFeature&) override {}

    std::vector<ItemToQuantity> rewardItems;

private:
    bool _isInitialized = false;
    std::string _id;
};

class CustomConditions final : public BaseCondition {
public:
    CustomConditions(liveops::EntityType entity, std::vector<std::string> tagList)
        : BaseCondition(entity), tags(std::move(tagList)) {}
    bool CanUse() override { return true; }
    void LinkToId(const std::string&) override {}
    void Reset() override {}
    void OnStatusChanged(const std::string&, IFeature&) override {}

    std::vector<std::string> tags;
};

} // namespace liveops

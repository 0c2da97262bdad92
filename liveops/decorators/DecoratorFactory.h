// Actions run once on each feature when the game links its factories: one common action for every feature and at
// most one per feature type (typically copying presentation data into the feature's blackboard).
#pragma once

#include "liveops/features/IFeature.h"
#include "liveops/storage/IBlackboard.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace liveops {

using FeatureAction = std::function<void(IFeature&)>;

class IDecoratorFactory {
public:
    virtual ~IDecoratorFactory() = default;
    virtual void Register(const std::string& featureType, FeatureAction action) = 0;
    virtual void AttachDecorators(const std::shared_ptr<IFeature>& feature) = 0;
    virtual void AttachDecorators(const std::vector<std::shared_ptr<IFeature>>& features) = 0;
};

class DecoratorFactory : public IDecoratorFactory {
public:
    // The first action registered for a type stays.
    void Register(const std::string& featureType, FeatureAction action) override;
    void AttachDecorators(const std::shared_ptr<IFeature>& feature) override;
    void AttachDecorators(const std::vector<std::shared_ptr<IFeature>>& features) override;

protected:
    // Appends to the common action (run in the order combined).
    void AddCommon(FeatureAction action);

    FeatureAction _commons;
    std::map<std::string, FeatureAction> _personas;
};

// A decorator that follows a feature's statuses.
class IFeatureDecorator {
public:
    virtual ~IFeatureDecorator() = default;
    virtual void OnStatusChanged(const std::string& status, IFeature& feature) = 0;
    virtual void Reset() = 0;
};

class BaseDecorator : public IFeatureDecorator {
public:
    explicit BaseDecorator(std::shared_ptr<IBlackboard> blackboard) : _blackboard(std::move(blackboard)) {}

protected:
    std::shared_ptr<IBlackboard> _blackboard;
};

} // namespace liveops

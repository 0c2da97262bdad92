// What flies in a distribution: the picture to fly and what it stands for. Reward items hold their amount back on
// the counters of their type while they fly; unique-asset items stand for an asset identified by its id.
#pragma once

#include "foundation/pooling/UniqueSO.h"
#include "persistence/rewards/RewardTypes.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"

#include <optional>
#include <string>

namespace persistence {

class IDistributionItemArgs {
public:
    virtual ~IDistributionItemArgs() = default;
    virtual platform::Handle<platform::Transform> ObjectToBeDistributed() const = 0;
    virtual void Prepare() = 0;
    virtual void OnDistributed() = 0;
};

class RewardDistributionItemArgs : public IDistributionItemArgs {
public:
    RewardDistributionItemArgs(platform::Handle<platform::Transform> object, std::optional<RewardMinimal> reward)
        : object_(object), Reward(reward) {}
    platform::Handle<platform::Transform> ObjectToBeDistributed() const override { return object_; }
    // The counters of the reward's type hold its amount back.
    void Prepare() override;
    // The counters show the real amount again.
    void OnDistributed() override;

private:
    platform::Handle<platform::Transform> object_;

public:
    std::optional<RewardMinimal> Reward;
};

// An item standing for a unique asset.
class UniqueDistributionItemArgs : public IDistributionItemArgs {
public:
    UniqueDistributionItemArgs(platform::Handle<platform::Transform> object,
                               std::shared_ptr<const Kettlevane::Essentials::UniqueSO> uniqueSO)
        : object_(object), UniqueSO(std::move(uniqueSO)) {}
    platform::Handle<platform::Transform> ObjectToBeDistributed() const override { return object_; }
    void Prepare() override {}
    void OnDistributed() override {}

private:
    platform::Handle<platform::Transform> object_;

public:
    std::shared_ptr<const Kettlevane::Essentials::UniqueSO> UniqueSO;
};

} // namespace persistence

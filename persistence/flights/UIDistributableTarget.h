// A counter or button that receives flying items and plays its reaction. Targets are findable while enabled;
// among several that accept an item, the one of lowest `priority` (the first registered among equals) is chosen.
#pragma once

#include "foundation/delayed/EventWithDelayList.h"
#include "foundation/pooling/FindableService.h"
#include "persistence/flights/DistributionItems.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace persistence {

class UIDistributableTarget : public platform::Component,
                              public Kettlevane::Essentials::IFindable<UIDistributableTarget> {
public:
    // The point the flights aim at (the target's own transform when unset).
    platform::Handle<platform::Transform> courierParent;
    // The reaction to an arrival.
    Kettlevane::Essentials::EventWithDelayList<> onTargetReached;
    std::int32_t priority = 0;

    virtual bool IsTarget(const IDistributionItemArgs& args) const = 0;
    void OnReached();
    platform::Transform* CourierParent() { return courierParent ? courierParent.Get() : transform(); }

    // Moves the target under `content` (remembering its place the first time), and back.
    void MoveToDistributor(platform::Transform* content);
    void MoveBackToOriginals();

    // The enabled targets that accept `args`, in registration order.
    static std::vector<UIDistributableTarget*> FindAll(const IDistributionItemArgs& args);
    // The accepting target of lowest priority; null when none accepts.
    static UIDistributableTarget* Choose(const IDistributionItemArgs& args);
    static void ResetRegistry();

protected:
    void OnEnable() override { Register(); }
    // A disabled target is no longer found and its pending reactions stop.
    void OnDisable() override {
        Unregister();
        onTargetReached.Stop();
    }
    virtual void Register();
    virtual void Unregister();

private:
    struct Original {
        platform::Handle<platform::Transform> parent;
        bool hadParent = false;
        int siblingIndex = 0;
    };
    std::optional<Original> _originals;
};

class UIDistributableTargetReward : public UIDistributableTarget {
public:
    std::optional<std::vector<RewardType>> rewardsTypes;
    bool IsTarget(const IDistributionItemArgs& args) const override;
};

class UIDistributableTargetUniqueSO : public UIDistributableTarget {
public:
    std::optional<std::vector<std::shared_ptr<const Kettlevane::Essentials::UniqueSO>>> uniqueSOs;
    bool IsTarget(const IDistributionItemArgs& args) const override;
};

} // namespace persistence

// The obstacles that hold a customer in its lane: ice and a wooden crate. A held customer refuses every ball; each
// customer served at the front of an adjacent lane while the held one stands at the front of its own lane takes one
// point of health. At zero the obstacle breaks and a held customer at the front opens. An obstacle that can no
// longer be worn down (no neighbours left, a connected neighbour behind it, every front customer held) breaks at
// once.
#pragma once

#include "foundation/contracts/HealthConditionController.h"
#include "gameplay/customers/CustomerComponent.h"
#include "gameplay/customers/CustomerManager.h"
#include "mechanics/customers/CustomerObstacleSettings.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

#include <memory>

namespace mechanics::customers {

class CustomerHealthNeighbourCondition : public Kettlevane::Essentials::HealthConditionController,
                                         public gameplay::ICustomerListener {
public:
    gameplay::CustomerComponent* Customer() const { return customer_.Get(); }
    gameplay::CustomerManager* CustomerManager() const;

    void OnHealthUpdated() override;
    void Cleanup() override;
    void OnCustomerForceOpen(gameplay::CustomerComponent* customer) override;
    void OnCustomerReachedFirstPosition(gameplay::CustomerComponent* customer) override;
    void OnCustomerCompleted(gameplay::CustomerComponent* completedCustomer, int lanePosition) override;

    bool IsImpossibleToFinish() const;
    void TryBreakEarlyIfNoNeighboursRemain();
    static bool IsAdjacentLane(int ourLaneIndex, int otherLaneIndex) {
        return ourLaneIndex - otherLaneIndex == 1 || otherLaneIndex - ourLaneIndex == 1;
    }
    static bool IsNeighbourBlockingProgress(gameplay::CustomerComponent* neighbour);
    bool AreFirstCustomersLockedByNeighbourCondition() const;
    bool IsCustomerOnFirstPosition(const gameplay::CustomerComponent* customer) const;
    // The condition is about to be registered with the customer event source; Cleanup unregisters it.
    void MarkListening() { listening_ = true; }

protected:
    CustomerHealthNeighbourCondition(gameplay::CustomerComponent* customer, platform::CancellationToken token);
    void CompletionTaskEnd() override;
    // Spawns the visual from the settings' template as a child of the customer (none without a template).
    Kettlevane::Essentials::IHealthConditionVisual* SpawnVisual();
    // The opening of a held customer standing at the front once its obstacle is gone.
    void OpenAtFront();
    bool Active() const { return ConditionState() == Kettlevane::Essentials::ConditionState::Active; }

    platform::Handle<gameplay::CustomerComponent> customer_;
    bool listening_ = false;
};

class IceCustomerController final : public CustomerHealthNeighbourCondition {
public:
    IceCustomerController(gameplay::CustomerComponent* customer, std::shared_ptr<IceCustomerLocalSettings> settings,
                          platform::CancellationToken token);
    const std::shared_ptr<IceCustomerLocalSettings>& IceSettings() const { return settings_; }

protected:
    void CompletionTaskStart() override { HealthConditionController::CompletionTaskStart(); }
    void CompletionTaskEnd() override;

private:
    std::shared_ptr<IceCustomerLocalSettings> settings_;
};

class CrateCustomerController final : public CustomerHealthNeighbourCondition {
public:
    CrateCustomerController(gameplay::CustomerComponent* customer, std::shared_ptr<CrateCustomerLocalSettings> settings,
                            platform::CancellationToken token);
    const std::shared_ptr<CrateCustomerLocalSettings>& CrateSettings() const { return settings_; }

protected:
    void CompletionTaskEnd() override;

private:
    std::shared_ptr<CrateCustomerLocalSettings> settings_;
};

// The level handler's hook: makes `customer` held by an obstacle of `kind` from the customer's own settings, owned
// by the customer. False (and logged) when the customer has no settings of that kind.
bool BuildCustomerObstacle(gameplay::CustomerComponent* customer, Kettlevane::Essentials::ConditionType kind);

} // namespace mechanics::customers

// The visuals of the held-customer obstacles. The ice fires one animator trigger per health value (index 0 is the
// broken state) and shows no counter; the crate loses its last plank on every hit and breaks on the hit after the
// last plank.
#pragma once

#include "foundation/contracts/HealthConditionController.h"
#include "foundation/contracts/IHealthConditionVisual.h"
#include "mechanics/customers/CustomerObstacleSettings.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::render {
class Animator;
}

namespace mechanics::customers {

class IceCustomerVisual : public platform::Component, public Kettlevane::Essentials::IHealthConditionVisual {
public:
    platform::Handle<platform::render::Animator> animator;
    // Animator triggers by health: index 0 broken, then one per remaining point.
    std::vector<std::string> stateTriggerNames;

    Kettlevane::Essentials::IHealthText* HealthText() override { return nullptr; }
    void Initialize(Kettlevane::Essentials::HealthConditionController* controller) override;
    void OnHealthDepleted() override;
    void OnHealthUpdated() override;
    void DestroyVisual() override;
    // The trigger for `overrideHealth` (0 or more), else for the controller's health; empty without names.
    std::string GetStateTriggerForHealth(int overrideHealth = -1) const;
    // The last trigger fired, for tests and tools.
    const std::string& LastTrigger() const { return lastTrigger_; }

private:
    void FireTrigger(int health);
    void SpawnEffect(const std::string& effect, platform::Vector3 offset, platform::Vector3 rotation) const;
    void TryPlayIceCustomerCrackSound();

    Kettlevane::Essentials::HealthConditionController* controller_ = nullptr;
    std::shared_ptr<IceCustomerLocalSettings> settings_;
    std::string lastTrigger_;
};

class CrateCustomerVisual : public platform::Component, public Kettlevane::Essentials::IHealthConditionVisual {
public:
    static constexpr float PlankRemovalSeconds = 0.7f;

    // The planks, last removed first; each may carry an animator with the bool "Destroy".
    std::vector<platform::Handle<platform::SceneObject>> Planks;
    // The crate's animator (trigger "Destroy").
    platform::Handle<platform::render::Animator> Anim;

    int HealthByPlanks() const { return static_cast<int>(Planks.size()) + 1; }
    Kettlevane::Essentials::IHealthText* HealthText() override { return nullptr; }
    void Initialize(Kettlevane::Essentials::HealthConditionController* controller) override;
    void OnHealthDepleted() override {}
    void OnHealthUpdated() override;
    void DestroyVisual() override;

private:
    Kettlevane::Essentials::HealthConditionController* controller_ = nullptr;
    std::shared_ptr<CrateCustomerLocalSettings> settings_;
};

} // namespace mechanics::customers

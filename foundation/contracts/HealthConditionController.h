// Shared base of the obstacles that take several hits: a live condition with health, the kind's settings and a
// visual. At zero health it completes: Completing for CompletionDuration seconds, then Completed and the visual
// removed. The owner's token ends a completion that is still waiting; the state then stays Completing.
#pragma once

#include "foundation/conditions/ICondition.h"
#include "foundation/contracts/HealthConditionSettings.h"
#include "foundation/contracts/IHealth.h"
#include "foundation/contracts/IHealthConditionVisual.h"
#include "platform/core/Handle.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tasks/Task.h"

#include <memory>

namespace Kettlevane::Essentials {

class HealthConditionController : public ICondition, public IHealth {
public:
    ::Kettlevane::Essentials::ConditionType ConditionType() const override { return _conditionType; }
    void SetConditionType(::Kettlevane::Essentials::ConditionType value) { _conditionType = value; }
    ::Kettlevane::Essentials::ConditionState ConditionState() const override { return _conditionState; }
    void SetConditionState(::Kettlevane::Essentials::ConditionState value) { _conditionState = value; }

    std::int32_t Health() const override { return _health; }
    void SetHealth(std::int32_t value) override { _health = value; }
    std::int32_t MaxHealth() const override { return _maxHealth; }
    void SetMaxHealth(std::int32_t value) override { _maxHealth = value; }

    const std::shared_ptr<HealthConditionSettings>& Settings() const { return _settings; }
    void SetSettings(std::shared_ptr<HealthConditionSettings> value) { _settings = std::move(value); }
    // The spawned visual (a scene component), null once it is gone.
    IHealthConditionVisual* Visual() const { return _visual.Get(); }
    void SetVisual(IHealthConditionVisual* value) { _visual = platform::Handle<IHealthConditionVisual>(value); }

    void OnHealthDepleted() override;
    void OnHealthUpdated() override;
    // Settings' CompletionDuration (1.5 s without settings).
    virtual float CompletionDuration() const;
    void Complete() override;
    void CompleteEarly() override;
    // The controller must live until the wait ends or the token is cancelled.
    virtual platform::Task<void> CompletionTask();

    // Tied to the owning board object's life; set by the subclass.
    platform::CancellationToken cancellationToken;

protected:
    virtual void CompletionTaskStart();
    virtual void CompletionTaskEnd();

private:
    ::Kettlevane::Essentials::ConditionType _conditionType{};
    ::Kettlevane::Essentials::ConditionState _conditionState = ::Kettlevane::Essentials::ConditionState::Active;
    std::int32_t _health = 0;
    std::int32_t _maxHealth = 0;
    std::shared_ptr<HealthConditionSettings> _settings;
    platform::Handle<IHealthConditionVisual> _visual;
};

} // namespace Kettlevane::Essentials

// A condition with health: each lost point is shown by its visual; at zero the condition completes (a breaking
// time, then it is gone). The ice box and the removable pillar build on it.
#pragma once

#include "foundation/conditions/ICondition.h"

#include <algorithm>

namespace mechanics {

// The look of a health condition: told of every lost point and of the last one.
class IHealthConditionVisual {
public:
    virtual ~IHealthConditionVisual() = default;
    virtual void OnHealthUpdated(int health, int maxHealth) = 0;
    virtual void OnHealthDepleted(int health, int maxHealth) = 0;
};

class HealthCondition : public Kettlevane::Essentials::ICondition {
public:
    int Health() const { return health_; }
    int MaxHealth() const { return maxHealth_; }
    ::Kettlevane::Essentials::ConditionState ConditionState() const override { return state_; }
    // Health is clamped to 0..MaxHealth; above 0 the condition is told of the update, at 0 it is depleted.
    void UpdateHealth(int delta) {
        health_ = std::clamp(health_ + delta, 0, maxHealth_);
        if (health_ > 0)
            OnHealthUpdated();
        else
            OnHealthDepleted();
    }

protected:
    void SetHealth(int health) { health_ = maxHealth_ = std::max(0, health); }
    void SetState(::Kettlevane::Essentials::ConditionState state) { state_ = state; }
    virtual void OnHealthUpdated() = 0;
    virtual void OnHealthDepleted() = 0;

private:
    int health_ = 0, maxHealth_ = 0;
    ::Kettlevane::Essentials::ConditionState state_ = ::Kettlevane::Essentials::ConditionState::Active;
};

} // namespace mechanics

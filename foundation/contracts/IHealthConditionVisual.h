// The visual of an obstacle with health: its counter text and its reactions to updates, depletion and removal.
#pragma once

#include "foundation/Essentials.h"

#include <cstdint>
#include <string>

namespace Kettlevane::Essentials {

class HealthConditionController;

// A text that shows a value (the interface module's labels implement it).
class IHealthText {
public:
    virtual ~IHealthText() = default;
    virtual void SetText(std::string text) = 0;
};

class IHealthConditionVisual {
public:
    virtual ~IHealthConditionVisual() = default;
    // May be null.
    virtual IHealthText* HealthText() = 0;
    virtual void Initialize(HealthConditionController* controller) = 0;
    virtual void OnHealthDepleted() = 0;
    virtual void OnHealthUpdated() = 0;
    virtual void DestroyVisual() = 0;
};

class IHealthConditionVisualExtensions {
public:
    // Shows newHealth in plain decimal digits; nothing without a visual or a text.
    static void UpdateHealthCounter(IHealthConditionVisual* visual, std::int32_t newHealth) {
        if (!visual) return;
        if (IHealthText* text = visual->HealthText()) text->SetText(std::to_string(newHealth));
    }
};

} // namespace Kettlevane::Essentials

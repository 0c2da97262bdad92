// The settings assets of the two obstacles that hold a customer in its lane, one pair per customer template.
#pragma once

#include "foundation/conditions/ConditionsSettingsContainer.h"
#include "foundation/contracts/HealthConditionSettings.h"
#include "platform/math/Vector3.h"

#include <string>

namespace mechanics::customers {

struct IceCustomerLocalSettings : Kettlevane::Essentials::HealthConditionSettings,
                                  Kettlevane::Essentials::IConditionSettings {
    Kettlevane::Essentials::ConditionType ConditionType() const override {
        return Kettlevane::Essentials::ConditionType::IceCustomer;
    }
    // Starting and maximum health.
    int IceHealth = 2;
    // Templates of the effects shown on every health loss and when the ice breaks (none: no effect).
    std::string BreakVFX;
    platform::Vector3 BreakVFXOffset{};
    platform::Vector3 BreakVFXRotation{};
    std::string DestroyVFX;
    platform::Vector3 DestroyVFXOffset{};
    platform::Vector3 DestroyVFXRotation{};
};

struct CrateCustomerLocalSettings : Kettlevane::Essentials::HealthConditionSettings,
                                    Kettlevane::Essentials::IConditionSettings {
    Kettlevane::Essentials::ConditionType ConditionType() const override {
        return Kettlevane::Essentials::ConditionType::CratedCustomer;
    }
    // Template of the effect shown where the crate breaks (none: no effect).
    std::string DestroyFX;
};

} // namespace mechanics::customers

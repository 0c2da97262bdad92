// A board box carrying a customer lock key: the level data marks the cell, the builder gives the box the key's
// condition record, and building the box's conditions puts the key of the level set's settings on the box. The box
// plays normally; the key comes loose when the box is removed after launching its balls.
#pragma once

#include "foundation/conditions/ConditionData.h"
#include "foundation/conditions/ConditionsSettingsContainer.h"
#include "platform/math/Vector3.h"

#include <string>

namespace mechanics::customers {

struct CustomerLockKeySettings : Kettlevane::Essentials::IConditionSettings {
    Kettlevane::Essentials::ConditionType ConditionType() const override {
        return Kettlevane::Essentials::ConditionType::LockedCustomer;
    }
    // Template whose root (or a child) carries the key's component.
    std::string KeyPrefab;
    platform::Vector3 KeySpawnOffset{};
    // Euler angles in degrees.
    platform::Vector3 KeySpawnRotation{};
};

// Puts the key on `collection` when it is a box without a key and the level set has key settings.
void AttachCustomerKey(Kettlevane::Essentials::IConditionCollection* collection);

} // namespace mechanics::customers

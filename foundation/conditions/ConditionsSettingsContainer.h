// The designer-edited set of per-kind obstacle settings.
#pragma once

#include "foundation/Essentials.h"
#include "foundation/conditions/ConditionType.h"

#include <memory>
#include <vector>

namespace Kettlevane::Essentials {

class IConditionSettings {
public:
    virtual ~IConditionSettings() = default;
    virtual ::Kettlevane::Essentials::ConditionType ConditionType() const = 0;
};

class ConditionsSettingsContainer {
public:
    std::vector<std::shared_ptr<IConditionSettings>> ConditionSettings;

    // The first settings of the kind, or null.
    std::shared_ptr<IConditionSettings> GetConditionSettingsByType(ConditionType conditionType) const;
    // The first settings of type T, or null.
    template <typename T> std::shared_ptr<T> GetConditionSettings() const {
        for (const auto& entry : ConditionSettings)
            if (auto typed = std::dynamic_pointer_cast<T>(entry)) return typed;
        return nullptr;
    }
};

} // namespace Kettlevane::Essentials

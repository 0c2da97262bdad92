/*
 * Finds the settings entry for an obstacle kind by a linear search, logging an error on a miss.
 */
#include "foundation/conditions/ConditionsSettingsContainer.h"

#include "foundation/logging/LoggerUtils.h"

#include <string>

namespace Kettlevane::Essentials {

std::shared_ptr<IConditionSettings>
ConditionsSettingsContainer::GetConditionSettingsByType(ConditionType conditionType) const {
    for (const auto& entry : ConditionSettings)
        if (entry && entry->ConditionType() == conditionType) return entry;
    // Reached only on a miss. An array holding nothing but null entries is not empty, so it gets
    // the second message.
    const std::string kind = ToString(conditionType);
    LoggerUtils::LogError(ConditionSettings.empty() ? "Condition settings of type " + kind + " not found (array empty)."
                                                    : "Condition settings of type " + kind + " not found!");
    return nullptr;
}

} // namespace Kettlevane::Essentials

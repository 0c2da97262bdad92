/*
 * Looks up or sums the floats in a keyed list by linear scan, logging and returning 0 when the
 * list is null or empty.
 */
#include "foundation/extensions/FloatPerValue.h"

#include "foundation/logging/LoggerUtils.h"

namespace Kettlevane::Essentials {

namespace {
bool Usable(const std::vector<FloatPerValue>* list) {
    if (list && !list->empty()) return true;
    LoggerUtils::Log("[FloatPerValueExtensions] floatPerValues is null or empty.");
    return false;
}
} // namespace

float FloatPerValueExtensions::GetFloatValue(const std::vector<FloatPerValue>* floatPerValues, std::int32_t value) {
    if (!Usable(floatPerValues)) return 0.0f;
    // With entries (2, 0.5) and (2, 0.9), key 2 gives 0.5. A key that is not found gives 0 without
    // a log line.
    for (const auto& entry : *floatPerValues)
        if (entry.Value == value) return entry.FloatValue;
    return 0.0f;
}

float FloatPerValueExtensions::GetSumFloatValue(const std::vector<FloatPerValue>* floatPerValues) {
    if (!Usable(floatPerValues)) return 0.0f;
    float sum = 0.0f;
    for (const auto& entry : *floatPerValues)
        sum += entry.FloatValue;
    return sum;
}

} // namespace Kettlevane::Essentials

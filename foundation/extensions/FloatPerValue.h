// A float tuned per integer key, as in the designer tables of the board mechanics.
#pragma once

#include "foundation/Essentials.h"

#include <cstdint>
#include <vector>

namespace Kettlevane::Essentials {

struct FloatPerValue {
    std::int32_t Value = 0;
    float FloatValue = 0.0f;
};

class FloatPerValueExtensions {
public:
    static float GetFloatValue(const FloatPerValue& floatPerValue) { return floatPerValue.FloatValue; }
    // The FloatValue of the first entry with that Value; 0 when none has it (or the list is absent or empty).
    static float GetFloatValue(const std::vector<FloatPerValue>* floatPerValues, std::int32_t value);
    static float GetSumFloatValue(const std::vector<FloatPerValue>* floatPerValues);
};

} // namespace Kettlevane::Essentials

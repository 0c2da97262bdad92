// Kinds of conditions (as bits, so callers can ignore some), owner kinds, and the two kinds of time window.
#pragma once

#include <cstdint>

namespace liveops {

enum class ConditionFlags : std::int32_t {
    None = 0,
    Frequency = 2,
    Purchase = 4,
    Time = 8,
    Custom = 16,
    Spin = 32,
    NonConsumable = 64
};

constexpr ConditionFlags operator|(ConditionFlags a, ConditionFlags b) {
    return static_cast<ConditionFlags>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr ConditionFlags operator&(ConditionFlags a, ConditionFlags b) {
    return static_cast<ConditionFlags>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
// Every bit of `flag` is in `set` (false for flag 0).
constexpr bool AllBitsIn(ConditionFlags flag, ConditionFlags set) {
    return flag != ConditionFlags::None && (flag & set) == flag;
}

enum class EntityType { Unknown = -1, Feature = 0, Campaign = 1, ShopEntry = 2 };

enum class ActiveTimeType { Absolute = 0, Relative = 1 };

} // namespace liveops

// The moments of its life at which an EventWithDelayHelper raises its events (flags).
#pragma once

#include "foundation/Essentials.h"

#include <cstdint>

namespace Kettlevane::Essentials {

enum class RaiseType : std::int32_t { Enabled = 1, Created = 2, Started = 4, Disabled = 8, Manual = 16, All = 31 };

constexpr RaiseType operator|(RaiseType a, RaiseType b) {
    return static_cast<RaiseType>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr RaiseType operator&(RaiseType a, RaiseType b) {
    return static_cast<RaiseType>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
constexpr bool HasFlag(RaiseType value, RaiseType flag) {
    return (value & flag) == flag;
}

} // namespace Kettlevane::Essentials

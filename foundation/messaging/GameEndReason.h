// Why a level ended without a win, as analytics reports it.
#pragma once

#include "foundation/Essentials.h"

#include <cstdint>

namespace Kettlevane::Essentials {

enum class GameEndReason : std::int32_t {
    unknown = 0,
    lost = 1,
    quit = 2,
};

} // namespace Kettlevane::Essentials

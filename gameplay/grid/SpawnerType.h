// The kinds of box spawners whose running spawns the grid-slot registry counts.
#pragma once

#include <cstdint>

namespace gameplay {

enum class SpawnerType : std::int32_t { GiftBox = 0, CenterTunnel = 1, SideTunnel = 2, Elevator = 3 };

} // namespace gameplay

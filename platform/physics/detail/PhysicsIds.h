// Small generation-checked ids of bodies and colliders. An id outlives its object safely: once the slot is freed
// or reused, the world reports the old id as not valid. Ids order by slot, then generation.
#pragma once

#include <compare>
#include <cstdint>

namespace platform::physics {

template <typename Tag> struct SlotId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0; // 0 is never handed out, so a default id is always invalid

    constexpr bool IsNone() const { return generation == 0; }
    constexpr auto operator<=>(const SlotId&) const = default;
};

struct BodyTag2D;
struct ColliderTag2D;
struct ColliderTag3D;

using BodyId2D = SlotId<BodyTag2D>;
using ColliderId2D = SlotId<ColliderTag2D>;
using ColliderId3D = SlotId<ColliderTag3D>;

} // namespace platform::physics

// Packs a component's handle into the 64-bit owner id the physics worlds carry, and resolves it back. A packed id
// of a destroyed component resolves to null, so reports and query results never hand out dangling pointers.
#pragma once

#include "platform/core/Handle.h"

#include <cstdint>

namespace platform::physics {

inline std::uint64_t PackOwner(const Object* object) {
    if (!object) return 0;
    return (std::uint64_t(object->HandleGeneration()) << 32) | object->HandleSlot();
}

template <typename T> T* ResolveOwner(std::uint64_t owner) {
    if (owner == 0) return nullptr;
    Object* o = platform::detail::ResolveHandle(static_cast<std::uint32_t>(owner & 0xffffffffu),
                                                static_cast<std::uint32_t>(owner >> 32));
    return dynamic_cast<T*>(o);
}

} // namespace platform::physics

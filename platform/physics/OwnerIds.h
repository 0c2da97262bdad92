// Packs a component's handle into the 64-bit owner id the physics worlds carry, and resolves it back. A packed id
// of a destroyed component resolves to null, so reports and query results never hand out dangling pointers.
#pragma once

#include "platform/core/Handle.h"

#include <cstdint>
#include <typeinfo>
#include <vector>

namespace platform::physics {

inline std::uint64_t PackOwner(const Object* object) {
    if (!object) return 0;
    return (std::uint64_t(object->HandleGeneration()) << 32) | object->HandleSlot();
}

// Whether an object of its dynamic type is a T is learnt once per type (the few collider and body types there
// are): the reports of a busy step would otherwise walk the class hierarchy for every pair.
template <typename T> T* ResolveOwner(std::uint64_t owner) {
    if (owner == 0) return nullptr;
    Object* o = platform::detail::ResolveHandle(static_cast<std::uint32_t>(owner & 0xffffffffu),
                                                static_cast<std::uint32_t>(owner >> 32));
    if (!o) return nullptr;
    struct Seen {
        const std::type_info* type;
        bool isT;
    };
    thread_local std::vector<Seen> seen;
    const std::type_info* type = &typeid(*o);
    for (const Seen& s : seen)
        if (s.type == type) return s.isT ? static_cast<T*>(o) : nullptr;
    T* t = dynamic_cast<T*>(o);
    seen.push_back({type, t != nullptr});
    return t;
}

} // namespace platform::physics

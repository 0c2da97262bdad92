// Scene-wide searches by component type or interface, in instance-id order. Objects destroyed earlier in the frame
// are still found until the end of the frame; objects held by the template store are never found.
#pragma once

#include "platform/core/SceneObject.h"

#include <vector>

namespace platform {

namespace detail {
// Every component of every loaded scene, ordered by instance id.
std::vector<Component*> AllComponents(bool includeInactive);
} // namespace detail

template <typename T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Component* c : detail::AllComponents(includeInactive))
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
}

template <typename T> T* FindObjectOfType(bool includeInactive = false) {
    for (Component* c : detail::AllComponents(includeInactive))
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}

} // namespace platform

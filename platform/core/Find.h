// Scene-wide searches by component type or interface, in instance-id order. Objects destroyed earlier in the frame
// are still found until the end of the frame; objects held by the template store are never found.
#pragma once

#include "platform/core/SceneObject.h"

#include <type_traits>
#include <vector>

namespace platform {

namespace detail {
// Every component of every loaded scene, ordered by instance id.
std::vector<Component*> AllComponents(bool includeInactive);
// Calls `visit(component, context)` for every component of every loaded scene, in object id order.
void VisitComponents(bool includeInactive, void (*visit)(Component*, void*), void* context);
template <typename Visit> void VisitComponents(bool includeInactive, Visit&& visit) {
    VisitComponents(
        includeInactive, [](Component* c, void* v) { (*static_cast<std::remove_reference_t<Visit>*>(v))(c); }, &visit);
}
void SortByInstanceId(std::vector<Component*>& components);
} // namespace detail

template <typename T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    // Only the components found are put in order.
    std::vector<Component*> found;
    detail::VisitComponents(includeInactive, [&](Component* c) {
        if (dynamic_cast<T*>(c)) found.push_back(c);
    });
    detail::SortByInstanceId(found);
    std::vector<T*> out;
    out.reserve(found.size());
    for (Component* c : found)
        out.push_back(dynamic_cast<T*>(c));
    return out;
}

template <typename T> T* FindObjectOfType(bool includeInactive = false) {
    // The one with the smallest instance id.
    Component* first = nullptr;
    detail::VisitComponents(includeInactive, [&](Component* c) {
        if ((!first || c->InstanceId() < first->InstanceId()) && dynamic_cast<T*>(c)) first = c;
    });
    return first ? dynamic_cast<T*>(first) : nullptr;
}

} // namespace platform

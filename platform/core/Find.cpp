#include "platform/core/Find.h"

#include "platform/core/detail/World.h"

#include <algorithm>

namespace platform::detail {

void VisitComponents(bool includeInactive, void (*visit)(Component*, void*), void* context) {
    auto& w = World::Get();
    for (auto& [id, o] : w.objects) {
        if (includeInactive) {
            SceneData* s = w.FindScene(o->scene().handle());
            if (!s || s->hidden || !s->loaded) continue;
        } else if (!o->activeInHierarchy()) {
            continue;
        }
        for (auto& c : o->components())
            visit(c.get(), context);
    }
}

void SortByInstanceId(std::vector<Component*>& components) {
    // Objects come in id order; a component added later to an older object has a larger id than its neighbours.
    std::stable_sort(components.begin(), components.end(),
                     [](const Component* a, const Component* b) { return a->InstanceId() < b->InstanceId(); });
}

std::vector<Component*> AllComponents(bool includeInactive) {
    std::vector<Component*> out;
    VisitComponents(includeInactive, [&](Component* c) { out.push_back(c); });
    SortByInstanceId(out);
    return out;
}

} // namespace platform::detail

#include "platform/core/Find.h"

#include "platform/core/detail/World.h"

#include <algorithm>

namespace platform::detail {

std::vector<Component*> AllComponents(bool includeInactive) {
    std::vector<Component*> out;
    auto& w = World::Get();
    for (auto& [id, o] : w.objects) {
        if (includeInactive) {
            SceneData* s = w.FindScene(o->scene().handle());
            if (!s || s->hidden || !s->loaded) continue;
        } else if (!o->activeInHierarchy()) {
            continue;
        }
        for (auto& c : o->components())
            out.push_back(c.get());
    }
    // Objects come in id order; a component added later to an older object has a larger id than its neighbours.
    std::stable_sort(out.begin(), out.end(),
                     [](const Component* a, const Component* b) { return a->InstanceId() < b->InstanceId(); });
    return out;
}

} // namespace platform::detail

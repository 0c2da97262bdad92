/*
 * Works out the fade and input state that applies to an object by collecting the enabled groups
 * from it upwards, then folding them from the outermost down.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/SceneObject.h"

#include <vector>

namespace platform::ui {

CanvasGroup::State CanvasGroup::Apply(State inherited) const {
    State s = ignoreParentGroups ? State{} : inherited;
    s.alpha *= alpha;
    s.interactable = s.interactable && interactable;
    s.blocksRaycasts = s.blocksRaycasts && blocksRaycasts;
    return s;
}

CanvasGroup::State CanvasGroup::Combined(const SceneObject* object) {
    std::vector<const CanvasGroup*> chain;
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        for (auto* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            chain.push_back(g);
        }
        // Apply discards the inherited state at such a group, so nothing higher up could change
        // the result.
        if (!chain.empty() && chain.back()->ignoreParentGroups) break;
    }
    State s;
    // Outermost first, so a group that ignores its parents resets only what lies above it.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        s = (*it)->Apply(s);
    return s;
}

} // namespace platform::ui

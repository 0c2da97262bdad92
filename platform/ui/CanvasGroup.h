// Fades and gates a whole subtree: alpha multiplies into every graphic below, interactable and blocksRaycasts are
// anded with the groups above unless ignoreParentGroups starts afresh here.
#pragma once

#include "platform/core/Component.h"

namespace platform::ui {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined state of the groups on `object` and above it (enabled groups only).
    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static State Combined(const SceneObject* object);
    // Folds this group into the state inherited from above.
    State Apply(State inherited) const;
};

} // namespace platform::ui

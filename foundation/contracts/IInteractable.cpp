#include "foundation/contracts/IInteractable.h"

namespace Kettlevane::Essentials {

void IInteractableExtensions::TryInteract(IInteractable* interactable, const platform::Vector3& inputWorldPosition) {
    if (!interactable) return;
    // Walk a copy: an override may remove itself (or others) while it handles the tap.
    const std::vector<IInteractableOverride*> overrides = interactable->InteractableOverrides();
    bool handled = false;
    for (IInteractableOverride* entry : overrides) {
        if (!entry || !entry->ShouldOverride()) continue;
        entry->Interact(inputWorldPosition);
        handled = true;
    }
    if (!handled) interactable->Interact(inputWorldPosition);
}

} // namespace Kettlevane::Essentials

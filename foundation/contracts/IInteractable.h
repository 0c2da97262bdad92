// Tappable board elements, and the obstacles that take a tap over from the element they sit on.
#pragma once

#include "foundation/Essentials.h"
#include "platform/math/Vector3.h"

#include <vector>

namespace Kettlevane::Essentials {

class IInteractableOverride {
public:
    virtual ~IInteractableOverride() = default;
    virtual bool ShouldOverride() = 0;
    virtual void Interact(const platform::Vector3& inputWorldPosition) = 0;
};

class IInteractable {
public:
    virtual ~IInteractable() = default;
    // The overrides asked first, in list order (not owned).
    virtual std::vector<IInteractableOverride*>& InteractableOverrides() = 0;
    virtual void Interact(const platform::Vector3& inputWorldPosition) = 0;
};

class IInteractableExtensions {
public:
    // Every override that claims the tap handles it; the element itself only when none does.
    static void TryInteract(IInteractable* interactable, const platform::Vector3& inputWorldPosition);
};

} // namespace Kettlevane::Essentials

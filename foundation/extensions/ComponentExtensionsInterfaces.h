// ComponentExtensions::TryAddInterface, kept apart because it needs the condition, interaction and events layers.
#pragma once

#include "foundation/conditions/ICondition.h"
#include "foundation/conditions/IConditionCollectionExtensions.h"
#include "foundation/contracts/IInteractable.h"
#include "foundation/events/EventsBridge.h"
#include "foundation/events/IListener.h"
#include "foundation/extensions/ComponentExtensions.h"

#include <algorithm>

namespace Kettlevane::Essentials {

template <typename I> void ComponentExtensions::TryAddInterface(platform::Component* component, I* generatedInterface) {
    if (!component || !generatedInterface) return;
    if (auto* condition = dynamic_cast<ICondition*>(generatedInterface))
        if (auto* collection = dynamic_cast<IConditionCollection*>(component))
            IConditionCollectionExtensions::TryAddCondition(collection, condition, false);
    if (auto* override_ = dynamic_cast<IInteractableOverride*>(generatedInterface)) {
        if (auto* interactable = dynamic_cast<IInteractable*>(component)) {
            // Bound by reference so that the push below reaches the component's own list; the
            // search keeps the same override from being added twice.
            auto& overrides = interactable->InteractableOverrides();
            if (std::find(overrides.begin(), overrides.end(), override_) == overrides.end())
                overrides.push_back(override_);
        }
    }
    // The listener goes to the bridge, which picks the source by the listener's followed type; the
    // component plays no part in that choice.
    if (auto* listener = dynamic_cast<IListener*>(generatedInterface))
        IListenerExtensions::TryRegisterListener(listener);
}

} // namespace Kettlevane::Essentials

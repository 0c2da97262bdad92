/*
 * Rebuilds a blocker's list of boxes from the physics overlap of its box collider, storing handles
 * so that a box destroyed later reads as null.
 */
#include "gameplay/blockers/BlockerBoxes.h"

#include "foundation/extensions/ColliderExtensions.h"
#include "foundation/logging/LoggerUtils.h"
#include "gameplay/box/BoxComponent.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace gameplay {

void CollectBoxesUnder(platform::SceneObject& blocker, const char* kind,
                       std::vector<platform::Handle<BoxComponent>>& boxes) {
    // Cleared before the collider check, so a failed call does not leave boxes from an earlier
    // one.
    boxes.clear();
    auto* collider = blocker.GetComponent<platform::BoxCollider>();
    if (!collider) {
        Kettlevane::Essentials::LoggerUtils::LogError(std::string(kind) + ": no BoxCollider found on " +
                                                      blocker.name());
        return;
    }
    for (BoxComponent* box : Kettlevane::Essentials::ColliderExtensions::GetComponentsInside<BoxComponent>(collider))
        boxes.emplace_back(box);
}

} // namespace gameplay

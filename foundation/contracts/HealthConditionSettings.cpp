/*
 * Creates an obstacle's visual from its template, under a parent or at a world position, and
 * returns the visual component of the new object.
 */
#include "foundation/contracts/HealthConditionSettings.h"

#include "platform/core/Templates.h"
#include "platform/math/Quaternion.h"

namespace Kettlevane::Essentials {

IHealthConditionVisual* HealthConditionSettings::SpawnVisual(platform::Transform* parent) const {
    auto* object = platform::Instantiate(VisualPrefab, parent, false);
    return object ? object->GetComponent<IHealthConditionVisual>() : nullptr;
}

IHealthConditionVisual* HealthConditionSettings::SpawnVisual(platform::Vector3 position) const {
    auto* object = platform::Instantiate(VisualPrefab, position, platform::Quaternion::Identity(), nullptr);
    // An object without the component gives null here, but the object itself has still been
    // created.
    return object ? object->GetComponent<IHealthConditionVisual>() : nullptr;
}

} // namespace Kettlevane::Essentials

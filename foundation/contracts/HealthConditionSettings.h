// The settings every obstacle kind with health shares: the template of its visual and how long completing takes.
#pragma once

#include "foundation/contracts/IHealthConditionVisual.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

#include <string>

namespace Kettlevane::Essentials {

struct HealthConditionSettings {
    virtual ~HealthConditionSettings() = default;

    // The registered template whose root carries the IHealthConditionVisual component.
    std::string VisualPrefab;
    float CompletionDuration = 1.5f;

    // The visual made as a child of parent (null when the template is unknown or has no visual).
    IHealthConditionVisual* SpawnVisual(platform::Transform* parent) const;
    // The visual made at a world position with no rotation.
    IHealthConditionVisual* SpawnVisual(platform::Vector3 position) const;
};

} // namespace Kettlevane::Essentials

// The boxes under a blocker: every box whose collider overlaps the bounds of the blocker's own box collider.
#pragma once

#include "platform/core/Handle.h"

#include <vector>

namespace platform {
class SceneObject;
}

namespace gameplay {

class BoxComponent;

// Refills `boxes`; without a box collider on the blocker reports "<kind>: no BoxCollider found on <name>" and leaves
// the list empty.
void CollectBoxesUnder(platform::SceneObject& blocker, const char* kind,
                       std::vector<platform::Handle<BoxComponent>>& boxes);

} // namespace gameplay

// Moving the pieces of event windows: where an object stands (the pivot in screen pixels for an interface object,
// whose rectangle places it, else its world position), the move that puts it there, and a tween between the two.
#pragma once

#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"

namespace liveevents {

platform::Vector3 PointOf(platform::Transform* t);
void MoveTo(platform::Transform* t, platform::Vector3 point);
platform::Tween MoveTween(platform::Transform* t, platform::Vector3 to, float duration);

} // namespace liveevents

// Flights move their pictures by transform position, in screen pixels on their overlay, while an interface object is
// drawn where its rectangle places it. These two keep the two together: where an object stands on the screen, and
// a component that places an interface object's rectangle at its transform's position every frame.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace persistence {

// An interface object's pivot in screen pixels; anything else by its world position.
platform::Vector3 ScreenPointOf(const platform::Transform& transform);

// Added to a flying copy: its rectangle follows the transform the flight moves, under whatever parent it flies.
class FollowTransformOnScreen : public platform::Component {
protected:
    void Awake() override;
    void LateUpdate() override;
};

// Makes an interface object follow its transform on screen (once; objects without a rectangle are left as they are).
void FollowOnScreen(platform::SceneObject& object);

} // namespace persistence

// A component that receives its animator's clip events by name (an event calls the receiver on every component of
// the animator's object).
#pragma once

#include "platform/render/AnimatorController.h"

namespace platform::render {

class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    // True when the receiver handled the event's function name.
    virtual bool OnAnimationEvent(const AnimationEvent& e) = 0;
};

} // namespace platform::render

/*
 * Offers an animation event first to the component itself, if it is a receiver, then to the
 * handlers registered under the event's function name, and reports whether any of them handled it.
 */
#include "platform/render/detail/AnimationEvents.h"

namespace platform::render {

bool AnimationEventRegistry::Dispatch(Component& component, const AnimationEvent& e) {
    bool handled = false;
    if (auto* receiver = dynamic_cast<IAnimationEventReceiver*>(&component)) handled = receiver->OnAnimationEvent(e);
    auto it = Handlers().find(e.functionName);
    if (it == Handlers().end()) return handled;
    auto handlers = it->second; // a handler may register more
    for (const Handler& h : handlers)
        handled = h(component, e) || handled;
    return handled;
}

} // namespace platform::render

// Task helpers that know about scene objects: delays that end with their component, and waiting for an object to go.
#pragma once

#include "platform/tasks/Waits.h"

namespace platform {

class Component;
class Object;

// A scaled delay (unscaled when asked) that, with cancelOnDestroy, fails with OperationCanceledException once the
// owner is destroyed (noticed at the next frame check, or at once when it already is). A null owner is an
// ArgumentNullException.
Task<void> Delay(Component* owner, double seconds, bool cancelOnDestroy = true, bool unscaled = false);

// Ends at the first task tick after the object is destroyed (at once for null or an already destroyed object).
Task<void> WaitForDestroyed(Object* object, CancellationToken token = {});

} // namespace platform

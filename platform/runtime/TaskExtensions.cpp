/*
 * Ties waits to the lifetime of scene objects, through a cancellation token or a handle.
 */
#include "platform/runtime/detail/TaskExtensions.h"

#include "platform/core/Component.h"

namespace platform {

Task<void> Delay(Component* owner, double seconds, bool cancelOnDestroy, bool unscaled) {
    // Thrown straight from the call, not through the returned task.
    if (!owner) throw ArgumentNullException("owner");
    CancellationToken token = cancelOnDestroy ? owner->DestroyCancellationToken() : CancellationToken{};
    return unscaled ? DelayUnscaled(seconds, token) : platform::Delay(seconds, token);
}

Task<void> WaitForDestroyed(Object* object, CancellationToken token) {
    // The condition captures this handle, not the pointer, so it can outlive the object.
    Handle<Object> handle(object);
    if (!handle.Alive()) return CompletedTask();
    return WaitUntil([handle] { return !handle.Alive(); }, std::move(token));
}

} // namespace platform

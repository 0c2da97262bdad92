/*
 * Starts one routine per enabling, which holds the component through a handle rather than a raw
 * pointer.
 */
#include "foundation/shared/DestroyAfterTime.h"

#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace Kettlevane::Essentials {

namespace {
platform::Routine WaitThenRemove(platform::Handle<DestroyAfterTime> self, float seconds) {
    co_yield platform::RoutineWait::Seconds(seconds);
    // Looked up only after the wait, since the component may be gone by then. DisableInstead is
    // also read now, whereas the seconds were fixed on enabling.
    auto* component = self.Get();
    if (!component) co_return;
    if (component->DisableInstead)
        component->gameObject()->SetActive(false);
    else
        platform::Object::Destroy(component->gameObject());
}
} // namespace

void DestroyAfterTime::OnEnable() {
    (void)platform::StartRoutine(this, WaitThenRemove(platform::Handle<DestroyAfterTime>(this), Time));
}

} // namespace Kettlevane::Essentials

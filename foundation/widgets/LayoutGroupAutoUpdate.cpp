/*
 * Enabling only sets a flag, which LateUpdate clears before its single rebuild; disabling earlier
 * drops the request. A direct call to UpdateLayout rebuilds at once and leaves the flag as it is.
 */
#include "foundation/widgets/LayoutGroupAutoUpdate.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/LayoutRebuilder.h"

namespace Kettlevane::Essentials {

void LayoutGroupAutoUpdate::Awake() {
    _rectTransform =
        platform::Handle<platform::ui::RectTransform>(gameObject()->GetComponent<platform::ui::RectTransform>());
}

void LayoutGroupAutoUpdate::LateUpdate() {
    if (!_pending) return;
    _pending = false;
    UpdateLayout();
}

void LayoutGroupAutoUpdate::UpdateLayout() {
    if (auto* rt = _rectTransform.Get()) platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
}

} // namespace Kettlevane::Essentials

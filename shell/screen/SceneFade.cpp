/*
 * Fades the veil from opaque to clear with one tween begun in Start, while Alpha reports what is
 * left of it.
 */
#include "shell/screen/SceneFade.h"

#include "platform/core/SceneObject.h"
#include "platform/tween/TweenExtensions.h"

namespace shell {

float SceneFade::Alpha() const {
    const platform::ui::Image* image = veil.Get();
    return image && image->gameObject()->activeInHierarchy() ? image->color.a : 0;
}

void SceneFade::Start() {
    platform::ui::Image* image = veil.Get();
    if (!image) return;
    image->raycastTarget = false;
    image->color.a = 1;
    // The callbacks hold a handle rather than a raw pointer, so a veil destroyed during the fade
    // is skipped.
    platform::Handle<platform::ui::Image> handle = veil;
    platform::TweenExtensions::DOFloat(
        this, [handle] { return handle ? handle->color.a : 0.0f; },
        [handle](float a) {
            if (platform::ui::Image* i = handle.Get()) i->color.a = a;
        },
        0, Duration)
        .SetUpdate(true)
        .OnComplete([handle] {
            if (platform::ui::Image* i = handle.Get()) i->gameObject()->SetActive(false);
        });
}

} // namespace shell

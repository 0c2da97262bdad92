/*
 * Runs the base scroll update first and then corrects its result, so the clamp has the last word
 * on the vertical position.
 */
#include "foundation/widgets/ScrollRectAdvanced.h"

#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Kettlevane::Essentials {

void ScrollRectAdvanced::LateUpdate() {
    ScrollRect::LateUpdate();
    auto* c = content();
    auto* view = viewport();
    if (!c || !view || !vertical) return;
    platform::Vector2 position = c->anchoredPosition();
    // Content 900 high in a view of 600 may scroll from 0 to 300; content shorter than the view
    // gets 0.
    float maxY = std::max(c->rect().height - view->rect().height, 0.0f);
    if (clampTop && position.y < 0) {
        position.y = 0;
    } else if (clampBottom && position.y > maxY) {
        position.y = maxY;
    } else {
        return;
    }
    // Leftover vertical speed would carry the content past the end again.
    SetVelocity({velocity().x, 0});
    c->SetAnchoredPosition(position);
}

} // namespace Kettlevane::Essentials

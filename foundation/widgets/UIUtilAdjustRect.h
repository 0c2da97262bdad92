// Editor and event actions that snap a rectangle to the centre or to an edge of its parent; the coordinate an
// action does not name keeps its value. Without a rectangle they do nothing.
#pragma once

#include "foundation/Essentials.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/RectTransform.h"

namespace Kettlevane::Essentials {

class UIUtilAdjustRect : public platform::Component {
public:
    void SnapToCenter();
    void SnapToCenterHorizontal();
    void SnapToCenterVertical();
    void SnapToTop();
    void SnapToBottom();
    void SnapToLeft();
    void SnapToRight();

private:
    platform::ui::RectTransform* Rect();
    // Anchors, pivot and anchored position of one axis set to the given fraction and position.
    void SnapAxis(int axis, float fraction, float position);
    platform::Handle<platform::ui::RectTransform> _rect;
};

} // namespace Kettlevane::Essentials

/*
 * Each snap action reduces to SnapAxis calls, one per axis it names, with 0 for x and 1 for y. The
 * rectangle is looked up on first use and again if the handle has died.
 */
#include "foundation/widgets/UIUtilAdjustRect.h"

#include "platform/core/SceneObject.h"

namespace Kettlevane::Essentials {

namespace {
void Set(platform::Vector2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}
} // namespace

platform::ui::RectTransform* UIUtilAdjustRect::Rect() {
    if (!_rect.Alive())
        _rect =
            platform::Handle<platform::ui::RectTransform>(gameObject()->GetComponent<platform::ui::RectTransform>());
    return _rect.Get();
}

// Whole vectors are read, changed on one axis and written back, so the other axis keeps its
// values. With fraction 1 on axis 0, both anchors and the pivot get x = 1, and position 0 then
// puts the right edge on the parent's right edge.
void UIUtilAdjustRect::SnapAxis(int axis, float fraction, float position) {
    auto* rt = Rect();
    if (!rt) return;
    platform::Vector2 min = rt->anchorMin(), max = rt->anchorMax(), pivot = rt->pivot(), pos = rt->anchoredPosition();
    Set(min, axis, fraction);
    Set(max, axis, fraction);
    Set(pivot, axis, fraction);
    Set(pos, axis, position);
    rt->SetAnchors(min, max);
    rt->SetPivot(pivot);
    rt->SetAnchoredPosition(pos);
}

void UIUtilAdjustRect::SnapToCenter() {
    SnapAxis(0, 0.5f, 0);
    SnapAxis(1, 0.5f, 0);
}
void UIUtilAdjustRect::SnapToCenterHorizontal() {
    SnapAxis(0, 0.5f, 0);
}
void UIUtilAdjustRect::SnapToCenterVertical() {
    SnapAxis(1, 0.5f, 0);
}
void UIUtilAdjustRect::SnapToTop() {
    SnapAxis(1, 1, 0);
}
// The pivot is set first, so height x pivot y is always 0 here.
void UIUtilAdjustRect::SnapToBottom() {
    SnapAxis(1, 0, 0);
}
void UIUtilAdjustRect::SnapToLeft() {
    SnapAxis(0, 0, 0);
}
void UIUtilAdjustRect::SnapToRight() {
    SnapAxis(0, 1, 0);
}

} // namespace Kettlevane::Essentials

// Runs layout on a subtree (widths first, then heights; sizes children before parents, then placement parents
// before children), and reads the sizes an object offers its layout group.
#pragma once

#include "platform/ui/RectTransform.h"

#include <vector>

namespace platform::ui {

class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform* root);
};

namespace LayoutUtility {
// Axis 0 is horizontal, 1 vertical. Values from the highest-priority element that has an opinion.
float GetMinSize(RectTransform* rt, int axis);
// Never below the minimum.
float GetPreferredSize(RectTransform* rt, int axis);
float GetFlexibleSize(RectTransform* rt, int axis);
inline float GetMinWidth(RectTransform* rt) {
    return GetMinSize(rt, 0);
}
inline float GetMinHeight(RectTransform* rt) {
    return GetMinSize(rt, 1);
}
inline float GetPreferredWidth(RectTransform* rt) {
    return GetPreferredSize(rt, 0);
}
inline float GetPreferredHeight(RectTransform* rt) {
    return GetPreferredSize(rt, 1);
}
inline float GetFlexibleWidth(RectTransform* rt) {
    return GetFlexibleSize(rt, 0);
}
inline float GetFlexibleHeight(RectTransform* rt) {
    return GetFlexibleSize(rt, 1);
}
// All three at once (one pass over the object's components).
void GetSizes(RectTransform* rt, int axis, float& min, float& preferred, float& flexible);
// Active, laid-out children of an object (not ignoring layout), in sibling order.
std::vector<RectTransform*> LayoutChildren(RectTransform* rt);
// The same into `out` (emptied first), reusing its storage.
void LayoutChildren(RectTransform* rt, std::vector<RectTransform*>& out);
} // namespace LayoutUtility

} // namespace platform::ui

/*
 * Resizes the object's own rectangle on one axis to its minimum or preferred size, leaving
 * unconstrained axes alone.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/LayoutRebuilder.h"

namespace platform::ui {

void ContentSizeFitter::Fit(int axis) {
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (mode == FitMode::Unconstrained || !rt) return;
    float size =
        mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    // Axis 0 is horizontal and any other value counts as vertical, matching the choice of mode
    // above.
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

} // namespace platform::ui

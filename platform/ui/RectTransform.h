// The rectangle of an interface object inside its parent's rectangle: anchors (fractions of the parent), a pivot
// (fraction of its own rectangle), the pivot's offset from the anchors and a size delta. Positions and corners are
// screen pixels with the origin at the bottom-left, y up, for screen-space canvases.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Rect.h"
#include "platform/ui/detail/LayoutInputs.h"

namespace platform::ui {

class Canvas;

class RectTransform : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v) { detail::LayoutInputs::Assign(anchorMin_, v); }
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v) { detail::LayoutInputs::Assign(anchorMax_, v); }
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 v) { detail::LayoutInputs::Assign(pivot_, v); }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 v) { detail::LayoutInputs::Assign(anchoredPosition_, v); }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v) { detail::LayoutInputs::Assign(sizeDelta_, v); }
    // Both anchors at once (a common set-up step).
    void SetAnchors(Vector2 min, Vector2 max) {
        detail::LayoutInputs::Assign(anchorMin_, min);
        detail::LayoutInputs::Assign(anchorMax_, max);
    }
    // Stretches over the whole parent with no margins.
    void StretchToParent();

    // Corner offsets from the anchors, in the parent's units.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 value);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 value);

    // The rectangle in local units relative to the pivot.
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The parent rectangle's owner (null at a canvas root or outside any canvas).
    RectTransform* parentRect() const;
    // Local size of the parent's rectangle; the screen over the scale factor at a root canvas.
    Vector2 parentSize() const;
    // The canvas this object is drawn by: the nearest one up the hierarchy, the object's own included.
    Canvas* canvas() const;
    Canvas* rootCanvas() const;

    // Screen pixels per local unit along each axis (scale factor times local scales up to the canvas).
    Vector2 worldScale() const;
    // The pivot in screen pixels.
    Vector2 worldPivot() const;
    // Bottom-left, top-left, top-right, bottom-right in screen pixels (z 0).
    void GetWorldCorners(Vector3 corners[4]) const;
    // The screen-pixel rectangle (bottom-left origin).
    Rect screenRect() const;
    bool ContainsScreenPoint(Vector2 screenPoint) const { return screenRect().Contains(screenPoint); }
    // A screen point in this object's local units (relative to the pivot).
    Vector2 ScreenToLocalPoint(Vector2 screenPoint) const;

private:
    // rect(), worldPivot() and worldScale() together, each parent's read once (the three read up the whole chain).
    void ScreenPlacement(Rect& rect, Vector2& pivot, Vector2& scale) const;
    // The parent rectangle found last time; trusted while it still sits on this object's direct parent.
    mutable Handle<RectTransform> parentCache_;
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100, 100};
};

// The object's RectTransform, added when missing (every interface object has one).
RectTransform* EnsureRectTransform(SceneObject* object);
// A new active interface object with a RectTransform under `parent` (null: a scene root).
SceneObject* CreateUiObject(const std::string& name, SceneObject* parent);

} // namespace platform::ui

// A scroll view: drags move the content inside the viewport, with inertia after release and an elastic (or clamped)
// edge. The normalised position is 0..1 per axis (0 left/bottom, 1 right/top). LateUpdate runs the elastic motion
// and inertia, then raises onValueChanged; views built on it override LateUpdate and call this one first.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/Rect.h"

namespace platform::ui {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    // Content units moved per wheel step.
    float scrollSensitivity = 50;

    Event<Vector2> onValueChanged;

    RectTransform* content() const;
    void SetContent(RectTransform* rt);
    // The viewport, or the scroll view's own rectangle when none is set.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* rt);
    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 v);
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    // Clamped to [0, 1]. Without scrollable length nothing moves.
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    struct Bounds {
        Vector2 viewMin, viewMax, contentMin, contentMax;
    };
    // View and content rectangles in the content's parent units; content at least as large as the view.
    bool GetBounds(Bounds& b) const;
    Vector2 ContentUnitsPerPixel() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);
    void SetContentAnchoredPosition(Vector2 position);

    Handle<RectTransform> content_, viewport_;
    Vector2 velocity_, pointerStart_, contentStart_, prevPosition_;
    Bounds prevBounds_{};
    bool dragging_ = false;
    bool scrolling_ = false;
};

} // namespace platform::ui

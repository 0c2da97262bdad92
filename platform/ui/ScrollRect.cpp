/*
 * Scrolls by changing the content's anchored position from drags, wheel steps, direct calls and
 * per-frame motion. Bounds of view and content are measured in the content's parent units, and
 * CalculateOffset() tells how far the content must shift to cover the view again. The pointer
 * handlers leave velocity and flags behind, and LateUpdate() uses them for the spring and inertia.
 * It then compares position and bounds with the previous frame to decide whether to raise the
 * event.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace platform::ui {

namespace {
float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Maps a distance dragged past the edge to a smaller visible one that approaches the view size
// without reaching it. For 100 units past the edge of a 200 unit view: 1 - 1 / 1.275 is about
// 0.216, so about 43 units show.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * Mathf::Sign(overStretching);
}

// Critically damped spring step; decay is a polynomial approximation of exp(-x), which stays
// stable for long frames. The velocity is updated in place and must be kept by the caller between
// frames.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime, x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // The step reached or passed the target, so it lands there and stops instead of swinging back.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = 0;
    }
    return output;
}

bool SameBounds(const Vector2& a, const Vector2& b) {
    return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f;
}
} // namespace

RectTransform* ScrollRect::content() const {
    return content_.Get();
}

void ScrollRect::SetContent(RectTransform* rt) {
    content_ = rt;
}

void ScrollRect::SetViewport(RectTransform* rt) {
    viewport_ = rt;
}

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return gameObject()->GetComponent<RectTransform>();
}

void ScrollRect::Awake() {
    // viewport() falls back to this object's own rectangle, so one has to exist.
    EnsureRectTransform(gameObject());
}

Vector2 ScrollRect::ContentUnitsPerPixel() const {
    RectTransform* c = content();
    RectTransform* parent = c ? c->parentRect() : nullptr;
    Vector2 s = parent ? parent->worldScale() : Vector2::One();
    // At a parent scale of 2 a pointer movement of 10 pixels is 5 content units. A zero scale
    // falls back to 1 to avoid dividing by zero.
    return {s.x != 0 ? 1 / std::fabs(s.x) : 1.0f, s.y != 0 ? 1 / std::fabs(s.y) : 1.0f};
}

bool ScrollRect::GetBounds(Bounds& b) const {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (!c || !v) return false;
    Vector2 k = ContentUnitsPerPixel();
    Rect vs = v->screenRect(), cs = c->screenRect();
    b.viewMin = Vector2::Scale(vs.min(), k);
    b.viewMax = Vector2::Scale(vs.max(), k);
    b.contentMin = Vector2::Scale(cs.min(), k);
    b.contentMax = Vector2::Scale(cs.max(), k);
    // Content smaller than the view behaves as if it filled the view around its pivot.
    for (int axis = 0; axis < 2; ++axis) {
        // A view of 300 and content of 200 differ by 100; with pivot 1 the whole 100 is added on
        // the minimum side, and the maximum edge stays.
        float diff = (At(b.viewMax, axis) - At(b.viewMin, axis)) - (At(b.contentMax, axis) - At(b.contentMin, axis));
        if (diff > 0) {
            float pivot = At(c->pivot(), axis);
            At(b.contentMin, axis) -= diff * pivot;
            At(b.contentMax, axis) += diff * (1 - pivot);
        }
    }
    return true;
}

// Returns the correction needed after moving the content by delta, or zero where it still covers
// the view. With view 0..100, content 0..300 and delta 20, a gap of 20 opens at the minimum edge
// and the result is -20.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    Bounds b;
    if (movementType == MovementType::Unrestricted || !GetBounds(b)) return offset;
    bool enabled[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis]) continue;
        float minOffset = At(b.viewMin, axis) - (At(b.contentMin, axis) + At(delta, axis));
        float maxOffset = At(b.viewMax, axis) - (At(b.contentMax, axis) + At(delta, axis));
        if (minOffset < -0.001f)
            At(offset, axis) = minOffset;
        else if (maxOffset > 0.001f)
            At(offset, axis) = maxOffset;
    }
    return offset;
}

float ScrollRect::NormalizedPosition(int axis) const {
    Bounds b;
    if (!GetBounds(b)) return 0;
    float contentSize = At(b.contentMax, axis) - At(b.contentMin, axis);
    float viewSize = At(b.viewMax, axis) - At(b.viewMin, axis);
    float hidden = contentSize - viewSize;
    if (hidden <= 0.001f) return At(b.viewMin, axis) > At(b.contentMin, axis) ? 1.0f : 0.0f;
    // With 200 units hidden and the content starting 50 before the view, this is 0.25. It is not
    // clamped, so overscrolling gives values outside 0..1.
    return (At(b.viewMin, axis) - At(b.contentMin, axis)) / hidden;
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    Bounds b;
    RectTransform* c = content();
    if (!GetBounds(b) || !c) return;
    // Clamp01 cannot be relied on to remove NaN, which would otherwise spread into the anchored
    // position.
    value = std::isnan(value) ? 0.0f : Mathf::Clamp01(value);
    float hidden = (At(b.contentMax, axis) - At(b.contentMin, axis)) - (At(b.viewMax, axis) - At(b.viewMin, axis));
    if (hidden <= 0) return;
    float targetMin = At(b.viewMin, axis) - value * hidden;
    Vector2 position = c->anchoredPosition();
    At(position, axis) += targetMin - At(b.contentMin, axis);
    c->SetAnchoredPosition(position);
    // Clears both axes, so leftover inertia does not carry the content away from the requested
    // position.
    velocity_ = {};
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content();
    if (!c) return;
    Vector2 current = c->anchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    c->SetAnchoredPosition(position);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content()) return;
    // From the press, so the content stays under the finger once the drag threshold is passed.
    pointerStart_ = Vector2::Scale(e.pressPosition, ContentUnitsPerPixel());
    contentStart_ = content()->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* c = content();
    if (!dragging_ || !c) return;
    // Computed from the start of the drag rather than added up per event, so movement beyond an
    // edge is not lost when the pointer returns.
    Vector2 position = contentStart_ + (Vector2::Scale(e.position, ContentUnitsPerPixel()) - pointerStart_);
    Vector2 offset = CalculateOffset(position - c->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        Bounds b;
        // The result needs no check: a non-zero offset below means that CalculateOffset() has
        // already obtained the bounds.
        GetBounds(b);
        // The offset has put the content at the edge; subtracting the damped distance lets it
        // stretch past again. An offset of -100 in a 200 unit view leaves it about 43 units
        // beyond.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, b.viewMax.x - b.viewMin.x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, b.viewMax.y - b.viewMin.y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    // The velocity is kept, and LateUpdate() carries it on as inertia.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    RectTransform* c = content();
    if (!isActiveAndEnabled() || !c) return;
    Vector2 delta{e.scrollDelta.x, -e.scrollDelta.y};
    if (vertical && !horizontal) {
        // A view that scrolls along one axis takes the stronger wheel component, so a delta of (3,
        // 0) still scrolls a vertical view by 3 steps.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = c->anchoredPosition() + delta * scrollSensitivity;
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
    SetContentAnchoredPosition(position);
    // Tells the next LateUpdate() to use a spring three times slower for this frame.
    scrolling_ = true;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content();
    if (!c) return;
    // Unscaled time keeps the motion running while the game's time scale is zero.
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    if (dt > 0 && !dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
                float speed = At(velocity_, axis);
                float smooth = scrolling_ ? elasticity * 3 : elasticity;
                At(position, axis) =
                    SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis), speed, smooth, dt);
                At(velocity_, axis) = std::fabs(speed) < 1 ? 0.0f : speed;
            } else if (inertia) {
                float& v = At(velocity_, axis);
                // The rate is the share of velocity left after one second, whatever the frame
                // rate: at 0.135, 1000 units per second become 135.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                At(position, axis) += v * dt;
            } else {
                At(velocity_, axis) = 0;
            }
        }
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        // Needs last frame's position, so it must run before prevPosition_ is replaced below. The
        // blend evens out jerky pointer input: at dt 0.02 the fresh value counts for 20 percent.
        Vector2 fresh = (c->anchoredPosition() - prevPosition_) / dt;
        velocity_ = Vector2::LerpUnclamped(velocity_, fresh, std::min(1.0f, dt * 10));
    }
    scrolling_ = false;
    Bounds b{};
    GetBounds(b);
    // Bounds are compared too, so resized content raises the event even when its position is
    // unchanged.
    bool moved = !SameBounds(c->anchoredPosition(), prevPosition_) || !SameBounds(b.viewMin, prevBounds_.viewMin) ||
                 !SameBounds(b.contentMin, prevBounds_.contentMin) || !SameBounds(b.contentMax, prevBounds_.contentMax);
    // Stored before the event is raised, so content moved by a handler still counts as a change in
    // the next frame.
    prevPosition_ = c->anchoredPosition();
    prevBounds_ = b;
    if (moved) onValueChanged.InvokeSafe("ScrollRect.onValueChanged", normalizedPosition());
}

} // namespace platform::ui

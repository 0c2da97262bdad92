/*
 * Converts screen rectangles for the draw list, keeps the clip stack, and supplies a graphic's
 * default colour and hit test.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

// Flipping y swaps the edges: with a height of 600, y from 100 to 150 becomes 450 to 500.
void UiDrawContext::ToList(const Rect& screen, Vector2& min, Vector2& max) const {
    min = {screen.xMin(), screenHeight_ - screen.yMax()};
    max = {screen.xMax(), screenHeight_ - screen.yMin()};
}

void UiDrawContext::PushClip(const Rect& screen) {
    // Stored already intersected, so a nested clip can only narrow the outer one.
    Rect r = clips_.empty() ? screen : Rect::Intersect(clips_.back(), screen);
    clips_.push_back(r);
    Vector2 min, max;
    ToList(r, min, max);
    list_.PushClip(min, max);
}

void UiDrawContext::PopClip() {
    if (clips_.empty()) return;
    clips_.pop_back();
    list_.PopClip();
}

RectTransform* Graphic::rectTransform() const {
    return gameObject()->GetComponent<RectTransform>();
}

Color Graphic::DrawColor(float inheritedAlpha) const {
    Color c = color * tint_;
    c.a *= inheritedAlpha;
    return c;
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screenPoint);
}

void Graphic::Awake() {
    EnsureRectTransform(gameObject());
}

} // namespace platform::ui

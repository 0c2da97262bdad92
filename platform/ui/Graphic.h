// Base of everything an interface draws: a colour, a tint that selectables drive, and whether it takes raycasts.
// The renderer walks canvases in draw order and asks each graphic to draw itself into the frame's DrawList.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/render/detail/DrawList.h"
#include "platform/ui/Rect.h"

#include <vector>

namespace platform::ui {

class RectTransform;

// What a graphic needs while drawing: the list, the screen height (the list's y runs down), the alpha inherited
// from canvas groups, and a clip stack kept as intersections.
class UiDrawContext {
public:
    UiDrawContext(DrawList& list, float screenHeight) : list_(list), screenHeight_(screenHeight) {}
    DrawList& list() { return list_; }
    float alpha = 1;
    // Screen point (bottom-left origin) to DrawList point (top-left origin).
    Vector2 ToList(Vector2 screen) const { return {screen.x, screenHeight_ - screen.y}; }
    // A screen rectangle as DrawList min and max corners.
    void ToList(const Rect& screen, Vector2& min, Vector2& max) const;
    void PushClip(const Rect& screen);
    void PopClip();
    float screenHeight() const { return screenHeight_; }

private:
    DrawList& list_;
    float screenHeight_;
    std::vector<Rect> clips_;
};

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The colour a selectable's transition multiplies in.
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }
    // Colour with tint and inherited alpha applied.
    Color DrawColor(float inheritedAlpha) const;

    virtual void Draw(UiDrawContext& ctx) const = 0;
    // Whether a screen point hits this graphic (inside its rectangle by default).
    virtual bool Raycast(Vector2 screenPoint) const;

protected:
    void Awake() override;

private:
    Color tint_ = Color::White();
};

} // namespace platform::ui

// A filled shape: rectangle, rounded rectangle, circle, ring or one of a few icons built from shapes, in a colour,
// optionally filled only in part (horizontally, vertically or radially).
#pragma once

#include "platform/ui/Graphic.h"

#include <string>

namespace platform::ui {

enum class SpriteShape {
    Rect,
    RoundedRect,
    Circle,
    Ring,
    Check,
    Cross,
    Plus,
    Minus,
    Star,
    Heart,
    ArrowLeft,
    ArrowRight
};

// A procedural sprite: the look is code, the name is what designers and tests refer to.
struct Sprite {
    std::string name;
    SpriteShape shape = SpriteShape::Rect;
    float cornerRadius = 16;     // RoundedRect, in the canvas's units
    float ringThickness = 0.25f; // Ring, fraction of the radius
    float aspect = 1;            // width over height, for preserveAspect

    static Sprite Shape(SpriteShape s, std::string name = {}) {
        Sprite sp;
        sp.shape = s;
        sp.name = std::move(name);
        return sp;
    }
};

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom, 1 right, 2 top, 3 left.

    Sprite sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1]; NaN counts as 0.
    void SetFillAmount(float amount);

    void Draw(UiDrawContext& ctx) const override;

private:
    void DrawShape(UiDrawContext& ctx, Vector2 min, Vector2 max, Color c, float scale) const;
    void DrawRadial(UiDrawContext& ctx, Vector2 min, Vector2 max, Color c) const;
    float fillAmount_ = 1;
};

} // namespace platform::ui

/*
 * Draws a sprite shape into the frame's draw list, whole or partly filled. Draw works out the box
 * in screen space, fits the aspect and converts it to list corners, then picks one of three paths:
 * the full shape, a radial sector, or the full shape under a clip that covers the filled part.
 * Clips are given in screen space with y up, while shapes are given in list space with y down, so
 * both forms of the box are in use.
 */
#include "platform/ui/Image.h"

#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {
// Maps a point of the unit square (y down) into the box.
struct UnitBox {
    Vector2 min, size;
    Vector2 operator()(float u, float v) const { return {min.x + u * size.x, min.y + v * size.y}; }
};

// The largest centred square, so icons keep their proportions: a 200 by 100 box gives a side of
// 100.
UnitBox SquareIn(Vector2 min, Vector2 max) {
    float side = std::min(max.x - min.x, max.y - min.y);
    Vector2 centre = (min + max) * 0.5f;
    return {centre - Vector2{side, side} * 0.5f, {side, side}};
}

void DrawStar(DrawList& list, const UnitBox& box, Color c) {
    Color32 c32 = Color32::From(c);
    // Vertex 0 is the centre of a triangle fan; the ten rim points follow as 1 to 10.
    std::vector<DrawVertex> verts{{box(0.5f, 0.52f), c32, {}}};
    for (int i = 0; i < 10; ++i) {
        // Starts at the upper tip, as y runs down here, and steps 36 degrees, alternating outer
        // and inner radius.
        float a = -Mathf::PI / 2 + static_cast<float>(i) * Mathf::PI / 5;
        float r = i % 2 == 0 ? 0.5f : 0.2f;
        verts.push_back({box(0.5f + std::cos(a) * r, 0.52f + std::sin(a) * r), c32, {}});
    }
    std::vector<std::uint32_t> idx;
    // The remainder closes the fan: i = 9 gives the triangle 0, 10, 1.
    for (std::uint32_t i = 0; i < 10; ++i)
        idx.insert(idx.end(), {0u, 1 + i, 1 + (i + 1) % 10});
    list.AddTriangles(verts.data(), static_cast<int>(verts.size()), idx.data(), static_cast<int>(idx.size()));
}

void DrawIcon(DrawList& list, SpriteShape shape, const UnitBox& b, Color c) {
    float w = b.size.x * 0.12f;
    switch (shape) {
    case SpriteShape::Check:
        list.AddLine(b(0.18f, 0.52f), b(0.42f, 0.76f), w, c);
        list.AddLine(b(0.42f, 0.76f), b(0.84f, 0.26f), w, c);
        break;
    case SpriteShape::Cross:
        list.AddLine(b(0.2f, 0.2f), b(0.8f, 0.8f), w, c);
        list.AddLine(b(0.8f, 0.2f), b(0.2f, 0.8f), w, c);
        break;
    case SpriteShape::Plus:
        list.AddRect(b(0.44f, 0.15f), b(0.56f, 0.85f), c);
        list.AddRect(b(0.15f, 0.44f), b(0.85f, 0.56f), c);
        break;
    case SpriteShape::Minus:
        list.AddRect(b(0.15f, 0.44f), b(0.85f, 0.56f), c);
        break;
    case SpriteShape::Star:
        DrawStar(list, b, c);
        break;
    case SpriteShape::Heart: {
        list.AddCircle(b(0.29f, 0.36f), b.size.x * 0.23f, c);
        list.AddCircle(b(0.71f, 0.36f), b.size.x * 0.23f, c);
        Vector2 tri[] = {b(0.07f, 0.43f), b(0.93f, 0.43f), b(0.5f, 0.9f)};
        list.AddConvexPolygon(tri, 3, c);
        break;
    }
    case SpriteShape::ArrowLeft:
    case SpriteShape::ArrowRight: {
        bool left = shape == SpriteShape::ArrowLeft;
        // The head is described for the left arrow and mirrored in u for the right one.
        auto m = [&](float u, float v) { return left ? b(u, v) : b(1 - u, v); };
        Vector2 head[] = {m(0.12f, 0.5f), m(0.5f, 0.15f), m(0.5f, 0.85f)};
        list.AddConvexPolygon(head, 3, c);
        // The shaft's mirrored ends are written out, because sending the corners through m would
        // swap min and max.
        list.AddRect(b(left ? 0.48f : 0.12f, 0.4f), b(left ? 0.88f : 0.52f, 0.6f), c);
        break;
    }
    default:
        break;
    }
}
} // namespace

void Image::SetFillAmount(float amount) {
    // std::clamp would let NaN through, so it is turned into an empty fill first.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

// The scale applies to the corner radius alone, as min and max are already in list units.
void Image::DrawShape(UiDrawContext& ctx, Vector2 min, Vector2 max, Color c, float scale) const {
    DrawList& list = ctx.list();
    Vector2 centre = (min + max) * 0.5f;
    float radius = std::min(max.x - min.x, max.y - min.y) * 0.5f;
    switch (sprite.shape) {
    case SpriteShape::Rect:
        list.AddRect(min, max, c);
        break;
    case SpriteShape::RoundedRect:
        // Capped at half the shorter side, where the corners meet.
        list.AddRoundedRect(min, max, std::clamp(sprite.cornerRadius * scale, 0.0f, radius), c);
        break;
    case SpriteShape::Circle:
        list.AddCircle(centre, radius, c);
        break;
    case SpriteShape::Ring:
        // Thickness is a share of the radius: 0.25 on a radius of 40 leaves an inner radius of 30.
        list.AddRing(centre, radius, radius * (1 - std::clamp(sprite.ringThickness, 0.01f, 1.0f)), c);
        break;
    default:
        DrawIcon(list, sprite.shape, SquareIn(min, max), c);
        break;
    }
}

void Image::DrawRadial(UiDrawContext& ctx, Vector2 min, Vector2 max, Color c) const {
    static constexpr float kOriginAngle[] = {-Mathf::PI / 2, 0, Mathf::PI / 2, Mathf::PI};
    // fillOrigin is clamped so that an out-of-range value cannot index past the table.
    float start = kOriginAngle[std::clamp(fillOrigin, 0, 3)];
    // The sign carries the direction; a fill of 0.25 sweeps a quarter turn.
    float sweep = 2 * Mathf::PI * fillAmount_ * (fillClockwise ? -1.0f : 1.0f);
    Vector2 centre = (min + max) * 0.5f;
    if (sprite.shape == SpriteShape::Circle) {
        ctx.list().AddSector(centre, std::min(max.x - min.x, max.y - min.y) * 0.5f, start, sweep, c);
        return;
    }
    // Other shapes: a pie large enough to cover the box, clipped to it.
    ctx.PushClip(Rect::MinMaxRect(min.x, ctx.screenHeight() - max.y, max.x, ctx.screenHeight() - min.y));
    // Half the diagonal reaches the corners: a 60 by 80 box needs a radius of 50.
    ctx.list().AddSector(centre, Vector2::Distance(min, max) * 0.5f, start, sweep, c);
    ctx.PopClip();
}

void Image::Draw(UiDrawContext& ctx) const {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Color c = DrawColor(ctx.alpha);
    if (c.a <= 0) return;
    Rect r = rt->screenRect();
    if (preserveAspect && sprite.aspect > 0 && r.height > 0) {
        // Shrinks one side and never enlarges: 200 by 100 with aspect 1 becomes 100 by 100,
        // centred in the old rectangle.
        float w = std::min(r.width, r.height * sprite.aspect), h = w / sprite.aspect;
        r = {r.center().x - w / 2, r.center().y - h / 2, w, h};
    }
    Vector2 min, max;
    ctx.ToList(r, min, max);
    float scale = rt->worldScale().x;
    // A full fill needs no clip or sector, whatever the fill method.
    if (type == Type::Simple || fillAmount_ >= 1) return DrawShape(ctx, min, max, c, scale);
    if (fillAmount_ <= 0) return;
    if (fillMethod == FillMethod::Radial360) return DrawRadial(ctx, min, max, c);
    Rect part = r;
    bool fromEnd = fillOrigin == 1;
    if (fillMethod == FillMethod::Horizontal) {
        part.width = r.width * fillAmount_;
        // Keeps the right edge fixed: a width of 200 filled to 0.25 leaves 50, starting 150
        // further right.
        if (fromEnd) part.x = r.xMax() - part.width;
    } else {
        part.height = r.height * fillAmount_;
        // The rectangle has y up, so this fills from the top; otherwise the fill grows from the
        // bottom.
        if (fromEnd) part.y = r.yMax() - part.height;
    }
    ctx.PushClip(part);
    // The shape gets the full box, so the fill cuts it off instead of squeezing it.
    DrawShape(ctx, min, max, c, scale);
    ctx.PopClip();
}

} // namespace platform::ui

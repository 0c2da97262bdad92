/*
 * Draws flat shapes into a DrawList from a screen rectangle and a colour, layering a few
 * primitives to suggest volume. Later calls land on top of earlier ones, so the base goes first
 * and the inner face or highlight after it. A silhouette stops after the base, leaving only the
 * outer form in one colour. The functions keep no state between calls.
 */
#include "platform/render/detail/ProceduralShapes.h"

#include <algorithm>

namespace platform::render::shapes {

namespace {
// Moves each channel part of the way to white and leaves alpha alone: 0.5 lightened by 0.3 gives
// 0.65.
Color Lighten(Color c, float amount) {
    return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
}
float Smaller(ScreenRect r) {
    // An inverted rectangle counts as size 0, so radii derived from this are never negative.
    return std::max(0.0f, std::min(r.width(), r.height()));
}
} // namespace

void Box(DrawList& dl, ScreenRect r, Color c, float cornerFraction, bool silhouette) {
    float s = Smaller(r);
    // Half the shorter side is the largest radius that fits, so larger fractions are cut to 0.5.
    float radius = s * std::clamp(cornerFraction, 0.0f, 0.5f);
    dl.AddRoundedRect(r.min, r.max, radius, c);
    if (silhouette || s < 6) return;
    float inset = s * 0.14f;
    ScreenRect inner = r.Grown(-inset);
    dl.AddRoundedRect(inner.min, inner.max, radius * 0.6f, c.Darken(0.35f), DrawList::Edge::Hard);
}

void Ball(DrawList& dl, ScreenRect r, Color c, bool silhouette) {
    float radius = Smaller(r) * 0.5f;
    Vector2 center = r.center();
    if (silhouette) {
        dl.AddCircle(center, radius, c);
        return;
    }
    dl.AddCircle(center, radius, c.Darken(0.3f));
    // The face is shifted towards the upper left yet stays inside the darker rim: for radius 50 it
    // has radius 44 and moves about 4.2 along the diagonal, reaching 48.2 at most.
    dl.AddCircle(center - Vector2{radius, radius} * 0.06f, radius * 0.88f, c, 0, DrawList::Edge::Hard);
    // The highlight keeps its soft edge; a small one is mostly that edge and needs few steps.
    const float highlight = radius * 0.26f;
    dl.AddCircle(center - Vector2{radius, radius} * 0.34f, highlight, Color(1, 1, 1, 0.55f * c.a),
                 highlight < 3.0f ? 8 : 0);
}

void Capsule(DrawList& dl, ScreenRect r, Color c, bool silhouette) {
    float s = Smaller(r);
    dl.AddRoundedRect(r.min, r.max, s * 0.5f, c);
    if (silhouette || s < 6) return;
    float w = r.width();
    // The stripe is placed by width across and by the shorter side down. A 100 by 200 capsule gets
    // x from 22 to 34 and y from 30 to 170, with a corner radius of 6.
    Vector2 a{r.min.x + w * 0.22f, r.min.y + s * 0.3f}, b{r.min.x + w * 0.34f, r.max.y - s * 0.3f};
    dl.AddRoundedRect(a, b, (b.x - a.x) * 0.5f, Lighten(c, 0.3f), DrawList::Edge::Hard);
}

void SpriteShapeFill(DrawList& dl, ScreenRect r, SpriteShape shape, Color c, bool flipY) {
    Vector2 m = r.center();
    switch (shape) {
    case SpriteShape::Square:
        dl.AddRect(r.min, r.max, c);
        return;
    case SpriteShape::RoundedSquare:
        dl.AddRoundedRect(r.min, r.max, Smaller(r) * 0.2f, c);
        return;
    case SpriteShape::Circle:
        dl.AddCircle(m, Smaller(r) * 0.5f, c);
        return;
    case SpriteShape::Ring:
        dl.AddRing(m, Smaller(r) * 0.5f, Smaller(r) * 0.35f, c);
        return;
    case SpriteShape::Triangle: {
        // Screen y grows downwards, so the apex is at min.y unless flipped. Only the triangle
        // reads flipY, as the other shapes look the same upside down.
        float top = flipY ? r.max.y : r.min.y, base = flipY ? r.min.y : r.max.y;
        Vector2 pts[3] = {{m.x, top}, {r.max.x, base}, {r.min.x, base}};
        dl.AddConvexPolygon(pts, 3, c);
        return;
    }
    case SpriteShape::Diamond: {
        Vector2 pts[4] = {{m.x, r.min.y}, {r.max.x, m.y}, {m.x, r.max.y}, {r.min.x, m.y}};
        dl.AddConvexPolygon(pts, 4, c);
        return;
    }
    }
}

void Polyline(DrawList& dl, const std::vector<Vector2>& points, bool closed, float width, Color c) {
    // Besides having nothing to draw, an empty list would make n - 1 wrap round to a huge segment
    // count.
    if (points.size() < 2 || width <= 0) return;
    size_t n = points.size();
    size_t segments = closed ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        // The modulo matters only for a closed line, whose last segment returns to point 0.
        Vector2 a = points[i], b = points[(i + 1) % n];
        if ((b - a).SqrMagnitude() > 1e-6f) dl.AddLine(a, b, width, c);
    }
    // A disc as wide as the line on every point rounds the ends and fills the wedge that opens
    // outside each bend.
    for (size_t i = 0; i < n; ++i)
        dl.AddCircle(points[i], width * 0.5f, c);
}

} // namespace platform::render::shapes

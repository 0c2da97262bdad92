// The flat procedural look of world objects, drawn into a DrawList in screen pixels (top-left origin): each shape
// fills the rectangle it is given. `grow` enlarges the silhouette by that many pixels (used for outlines).
#pragma once

#include "platform/math/Color.h"
#include "platform/render/detail/DrawList.h"
#include "platform/render/Mesh.h"
#include "platform/render/SpriteRenderer.h"

namespace platform::render {

struct ScreenRect {
    Vector2 min, max;
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    Vector2 center() const { return (min + max) * 0.5f; }
    ScreenRect Grown(float px) const { return {min - Vector2{px, px}, max + Vector2{px, px}}; }
};

namespace shapes {
// A box: a rounded square with a darker inside (or only the silhouette when `silhouette`).
void Box(DrawList& dl, ScreenRect r, Color c, float cornerFraction, bool silhouette);
// A ball: a dark rim, a lit body and a highlight.
void Ball(DrawList& dl, ScreenRect r, Color c, bool silhouette);
// A capsule standing in its rectangle, with a lighter stripe.
void Capsule(DrawList& dl, ScreenRect r, Color c, bool silhouette);
void SpriteShapeFill(DrawList& dl, ScreenRect r, SpriteShape shape, Color c, bool flipY);
// A thick polyline with round joints.
void Polyline(DrawList& dl, const std::vector<Vector2>& points, bool closed, float width, Color c);
} // namespace shapes

} // namespace platform::render

/*
 * Draws the debug shapes straight through SDL, lowest order first. Draw takes one pixels-per-unit
 * scale from the window's height and uses it for both axes, then sends each enabled shape to a
 * filled rectangle or to FillCircle's triangle fan. Nothing is kept between calls; the shapes are
 * looked up again each time.
 */
#include "DebugView.h"

#include "DebugShape.h"
#include "platform/core/Find.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <vector>

namespace app {

namespace {
using namespace platform;

SDL_Color ToSdl(Color c) {
    Color32 q = Color32::From(c);
    return {q.r, q.g, q.b, q.a};
}

void FillCircle(SDL_Renderer* r, float cx, float cy, float radius, SDL_Color colour) {
    const int segments = 32;
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    v.push_back({{cx, cy}, colour, {0, 0}});
    // The end is inclusive, so the rim's first point is repeated: vertex 0 is the centre, 1 to 33
    // the rim, and the last triangle (0, 32, 33) closes the circle without wrapping the index.
    for (int i = 0; i <= segments; ++i) {
        float a = static_cast<float>(i) / segments * 2.0f * Mathf::PI;
        v.push_back({{cx + std::cos(a) * radius, cy + std::sin(a) * radius}, colour, {0, 0}});
    }
    for (int i = 1; i <= segments; ++i)
        idx.insert(idx.end(), {0, i, i + 1});
    SDL_RenderGeometry(r, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}
} // namespace

void DebugView::Draw(SDL_Renderer* renderer, int width, int height) const {
    if (height <= 0 || width <= 0 || viewHeight <= 0) return;
    const float ppu = static_cast<float>(height) / viewHeight;
    const float ox = static_cast<float>(width) * 0.5f, oy = static_cast<float>(height) * 0.5f;
    auto shapes = FindObjectsOfType<DebugShape>();
    std::stable_sort(shapes.begin(), shapes.end(), [](auto* a, auto* b) { return a->order < b->order; });
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (DebugShape* s : shapes) {
        if (!s->enabled()) continue;
        Vector3 p = s->transform()->position(), scale = s->transform()->lossyScale();
        // A mirrored object has a negative scale; fabs keeps its drawn size positive.
        float w = std::fabs(s->size.x * scale.x) * ppu, h = std::fabs(s->size.y * scale.y) * ppu;
        // Screen y grows downwards, so world y is subtracted: with height 960 and viewHeight 16 a
        // unit is 60 pixels, and y = 1.5 lands at 480 - 90 = 390.
        float sx = ox + p.x * ppu, sy = oy - p.y * ppu;
        SDL_Color c = ToSdl(s->colour);
        if (s->kind == DebugShape::Kind::Circle) {
            FillCircle(renderer, sx, sy, w * 0.5f, c);
        } else {
            SDL_FRect rect{sx - w * 0.5f, sy - h * 0.5f, w, h};
            SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(renderer, &rect);
        }
    }
}

} // namespace app

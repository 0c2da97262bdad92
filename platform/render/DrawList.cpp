#include "platform/render/detail/DrawList.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
int SegmentsFor(float radius, int requested) {
    if (requested > 2) return std::min(requested, 512);
    return std::clamp(static_cast<int>(std::ceil(std::min(radius, 1000.0f) * 0.75f)) + 8, 12, 96);
}
} // namespace

void DrawList::Clear() {
    vertices.clear();
    indices.clear();
    texts.clear();
    commands.clear();
}

DrawCommand& DrawList::TrianglesCommand(std::int32_t texture) {
    if (commands.empty() || commands.back().kind != DrawCommand::Kind::Triangles ||
        commands.back().texture != texture) {
        DrawCommand cmd;
        cmd.kind = DrawCommand::Kind::Triangles;
        cmd.firstIndex = static_cast<std::uint32_t>(indices.size());
        cmd.texture = texture;
        commands.push_back(cmd);
    }
    return commands.back();
}

std::uint32_t DrawList::AddVertex(Vector2 p, Color32 c, Vector2 uv) {
    vertices.push_back({p, c, uv});
    return static_cast<std::uint32_t>(vertices.size() - 1);
}

void DrawList::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    DrawCommand& cmd = TrianglesCommand(-1);
    indices.insert(indices.end(), {a, b, c});
    cmd.indexCount += 3;
}

void DrawList::AddRect(Vector2 min, Vector2 max, Color color) {
    Color32 c = Color32::From(color);
    std::uint32_t a = AddVertex(min, c), b = AddVertex({max.x, min.y}, c), d = AddVertex(max, c),
                  e = AddVertex({min.x, max.y}, c);
    AddTriangle(a, b, d);
    AddTriangle(a, d, e);
}

void DrawList::AddRectOutline(Vector2 min, Vector2 max, Color color, float t) {
    AddRect(min, {max.x, min.y + t}, color);
    AddRect({min.x, max.y - t}, max, color);
    AddRect({min.x, min.y + t}, {min.x + t, max.y - t}, color);
    AddRect({max.x - t, min.y + t}, {max.x, max.y - t}, color);
}

void DrawList::AddFan(Vector2 center, const std::vector<Vector2>& rim, Color color, bool closed) {
    if (rim.size() < 2) return;
    Color32 c = Color32::From(color);
    Color32 fringe = c;
    fringe.a = 0;
    std::uint32_t mid = AddVertex(center, c);
    std::uint32_t first = static_cast<std::uint32_t>(vertices.size());
    for (Vector2 p : rim) {
        AddVertex(p, c);
        Vector2 out = (p - center).Normalized();
        AddVertex(p + out, fringe);
    }
    std::uint32_t n = static_cast<std::uint32_t>(rim.size());
    std::uint32_t last = closed ? n : n - 1;
    for (std::uint32_t i = 0; i < last; ++i) {
        std::uint32_t j = (i + 1) % n;
        std::uint32_t pi = first + i * 2, pj = first + j * 2;
        AddTriangle(mid, pi, pj);
        AddTriangle(pi, pi + 1, pj + 1);
        AddTriangle(pi, pj + 1, pj);
    }
}

void DrawList::AddCircle(Vector2 center, float radius, Color color, int segments) {
    if (!(radius > 0)) return; // also refuses NaN
    int n = SegmentsFor(radius, segments);
    std::vector<Vector2> rim;
    rim.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
        rim.push_back({center.x + std::cos(a) * radius, center.y + std::sin(a) * radius});
    }
    AddFan(center, rim, color, true);
}

void DrawList::AddSector(Vector2 center, float radius, float startAngle, float sweep, Color color, int segments) {
    if (!(radius > 0) || !(std::fabs(sweep) > 0)) return;
    sweep = std::clamp(sweep, -2.0f * Mathf::PI, 2.0f * Mathf::PI);
    int n = std::max(
        2, static_cast<int>(static_cast<float>(SegmentsFor(radius, segments)) * std::fabs(sweep) / (2.0f * Mathf::PI)) +
               1);
    std::vector<Vector2> rim;
    for (int i = 0; i <= n; ++i) {
        float a = startAngle + sweep * static_cast<float>(i) / static_cast<float>(n);
        rim.push_back({center.x + std::cos(a) * radius, center.y - std::sin(a) * radius});
    }
    AddFan(center, rim, color, false);
}

void DrawList::AddRing(Vector2 center, float outer, float inner, Color color, int segments) {
    if (!(outer > 0) || !(inner < outer)) return;
    inner = std::max(0.0f, inner);
    int n = SegmentsFor(outer, segments);
    Color32 c = Color32::From(color);
    std::uint32_t first = static_cast<std::uint32_t>(vertices.size());
    for (int i = 0; i < n; ++i) {
        float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
        Vector2 dir{std::cos(a), std::sin(a)};
        AddVertex(center + dir * outer, c);
        AddVertex(center + dir * inner, c);
    }
    for (int i = 0; i < n; ++i) {
        std::uint32_t a = first + static_cast<std::uint32_t>(i) * 2,
                      b = first + static_cast<std::uint32_t>((i + 1) % n) * 2;
        AddTriangle(a, b, a + 1);
        AddTriangle(a + 1, b, b + 1);
    }
}

void DrawList::AddRoundedRect(Vector2 min, Vector2 max, float radius, Color color) {
    radius = std::min({radius, (max.x - min.x) * 0.5f, (max.y - min.y) * 0.5f});
    if (radius <= 0.5f) {
        AddRect(min, max, color);
        return;
    }
    std::vector<Vector2> rim;
    const Vector2 corners[4] = {{max.x - radius, min.y + radius},
                                {min.x + radius, min.y + radius},
                                {min.x + radius, max.y - radius},
                                {max.x - radius, max.y - radius}};
    const int steps = 6;
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i <= steps; ++i) {
            float a = (static_cast<float>(c) + static_cast<float>(i) / steps) * Mathf::PI * 0.5f;
            rim.push_back({corners[c].x + std::cos(a) * radius, corners[c].y - std::sin(a) * radius});
        }
    }
    AddFan({(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}, rim, color, true);
}

void DrawList::AddConvexPolygon(const Vector2* points, int count, Color color) {
    if (count < 3) return;
    Vector2 center;
    for (int i = 0; i < count; ++i)
        center += points[i];
    center = center / static_cast<float>(count);
    AddFan(center, std::vector<Vector2>(points, points + count), color, true);
}

void DrawList::AddLine(Vector2 a, Vector2 b, float width, Color color) {
    Vector2 d = (b - a).Normalized();
    Vector2 n{-d.y * width * 0.5f, d.x * width * 0.5f};
    Color32 c = Color32::From(color);
    std::uint32_t i0 = AddVertex(a + n, c), i1 = AddVertex(b + n, c), i2 = AddVertex(b - n, c),
                  i3 = AddVertex(a - n, c);
    AddTriangle(i0, i1, i2);
    AddTriangle(i0, i2, i3);
}

void DrawList::AddTriangles(const DrawVertex* verts, int vertexCount, const std::uint32_t* idx, int indexCount,
                            std::int32_t texture) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    std::uint32_t base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), verts, verts + vertexCount);
    DrawCommand& cmd = TrianglesCommand(texture);
    const auto limit = static_cast<std::uint32_t>(vertexCount);
    for (int i = 0; i + 2 < indexCount; i += 3) {
        // A triangle naming a vertex it was not given is dropped whole.
        if (idx[i] >= limit || idx[i + 1] >= limit || idx[i + 2] >= limit) continue;
        indices.insert(indices.end(), {base + idx[i], base + idx[i + 1], base + idx[i + 2]});
        cmd.indexCount += 3;
    }
}

void DrawList::AddText(DrawText text) {
    if (text.text.empty()) return;
    texts.push_back(std::move(text));
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Text;
    cmd.text = static_cast<std::uint32_t>(texts.size() - 1);
    commands.push_back(cmd);
}

void DrawList::PushClip(Vector2 min, Vector2 max) {
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::PushClip;
    cmd.clipMin = min;
    cmd.clipMax = max;
    commands.push_back(cmd);
}

void DrawList::PopClip() {
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::PopClip;
    commands.push_back(cmd);
}

} // namespace platform

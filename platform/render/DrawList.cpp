/*
 * Turns 2D shapes, text and clip changes into shared vertex and index arrays plus an ordered
 * command list. A shape adds its vertices, then its indices, which extend the last triangle
 * command when its texture matches and open a new one otherwise. Text and clip commands end the
 * running batch, so commands stay in the order of the calls. Round shapes and polygons are reduced
 * to a rim of points and share AddFan, with rim_ as scratch space for the rims computed here.
 */
#include "platform/render/detail/DrawList.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {

namespace {
// A request above 2 wins, capped at 512 because UnitCircle has tables only up to that count.
// Otherwise the count grows with the radius: 20 gives 15 + 8 = 23, while 2 gives 2 + 8 = 10,
// raised to 12. The radius is cut to 1000 before the cast so that a huge one cannot overflow the
// int.
int SegmentsFor(float radius, int requested) {
    if (requested > 2) return std::min(requested, 512);
    return std::clamp(static_cast<int>(std::ceil(std::min(radius, 1000.0f) * 0.75f)) + 8, 12, 96);
}

// The unit circle in `n` steps, counter-clockwise from +x, computed once per step count.
const Vector2* UnitCircle(int n) {
    // Indexed directly by step count, so n must be 0 to 512. The array never moves and a table is
    // filled once, so returned pointers stay valid.
    static std::array<std::vector<Vector2>, 513> tables;
    std::vector<Vector2>& t = tables[static_cast<std::size_t>(n)];
    if (t.empty()) {
        t.resize(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
            t[static_cast<std::size_t>(i)] = {std::cos(a), std::sin(a)};
        }
    }
    return t.data();
}

// The rounded rectangle's corner arcs: four quarter turns of six steps each, both ends included.
constexpr int kCornerSteps = 6;
const std::array<Vector2, 4 * (kCornerSteps + 1)>& CornerArcs() {
    static const auto arcs = [] {
        std::array<Vector2, 4 * (kCornerSteps + 1)> a{};
        for (int c = 0; c < 4; ++c)
            for (int i = 0; i <= kCornerSteps; ++i) {
                // The angle in quarter turns, then radians: c 1 and i 3 give 1.5 quarter turns, or
                // 135 degrees. One corner's last direction equals the next corner's first; placed
                // around different corner centres, the two points span a straight side.
                float angle = (static_cast<float>(c) + static_cast<float>(i) / kCornerSteps) * Mathf::PI * 0.5f;
                a[static_cast<std::size_t>(c * (kCornerSteps + 1) + i)] = {std::cos(angle), std::sin(angle)};
            }
        return a;
    }();
    return arcs;
}
} // namespace

namespace {
bool SameVertex(const DrawVertex& a, const DrawVertex& b) {
    return a.position == b.position && a.color == b.color && a.uv == b.uv;
}
bool SameText(const DrawText& a, const DrawText& b) {
    return a.text == b.text && a.position == b.position && a.size == b.size && a.color == b.color &&
           a.align == b.align && a.bold == b.bold && a.italic == b.italic;
}
bool SameCommand(const DrawCommand& a, const DrawCommand& b) {
    return a.kind == b.kind && a.firstIndex == b.firstIndex && a.indexCount == b.indexCount && a.texture == b.texture &&
           a.text == b.text && a.clipMin == b.clipMin && a.clipMax == b.clipMax;
}
} // namespace

// Compares exactly what would be drawn and leaves out the background marks and builtFrame, so
// lists built in different frames can be equal. The four-iterator form of std::equal returns false
// when lengths differ.
bool DrawList::SameAs(const DrawList& other) const {
    return indices == other.indices &&
           std::equal(vertices.begin(), vertices.end(), other.vertices.begin(), other.vertices.end(), SameVertex) &&
           std::equal(texts.begin(), texts.end(), other.texts.begin(), other.texts.end(), SameText) &&
           std::equal(commands.begin(), commands.end(), other.commands.begin(), other.commands.end(), SameCommand);
}

// Clearing a vector keeps its capacity, so a list that is refilled reuses its memory. rim_ needs
// no reset because each user resizes or clears it first.
void DrawList::Clear() {
    vertices.clear();
    indices.clear();
    texts.clear();
    commands.clear();
    backgroundCommands = 0;
    backgroundVersion = 0;
    builtFrame = 0;
}

// Records how many leading commands form the background. Later shapes may have extended the
// background's last batch, so a batch that straddles indexCount is split there: one covering
// indices 0 to 30 with indexCount 18 becomes 0 to 18, and a new command right after it covers 18
// to 30.
void DrawList::MarkBackground(std::size_t commandCount, std::size_t indexCount, std::uint64_t version) {
    commandCount = std::min(commandCount, commands.size());
    if (commandCount > 0) {
        DrawCommand& last = commands[commandCount - 1];
        const std::size_t end = static_cast<std::size_t>(last.firstIndex) + last.indexCount;
        if (last.kind == DrawCommand::Kind::Triangles && last.firstIndex < indexCount && indexCount < end) {
            // A full copy keeps the texture. The original must be shortened before the insert,
            // which can reallocate commands and leave the reference dangling.
            DrawCommand rest = last;
            rest.firstIndex = static_cast<std::uint32_t>(indexCount);
            rest.indexCount = static_cast<std::uint32_t>(end - indexCount);
            last.indexCount = static_cast<std::uint32_t>(indexCount - last.firstIndex);
            commands.insert(commands.begin() + static_cast<std::ptrdiff_t>(commandCount), rest);
        }
    }
    backgroundCommands = commandCount;
    backgroundVersion = version;
}

// Returns the batch that the next indices belong to. A new one starts at the current end of
// indices, so call this before appending any. The reference lasts only until commands grows again.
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

// Counts the new indices in the batch up front and returns where to write them. The caller must
// fill all of them before indices grows again, as that can move the storage.
std::uint32_t* DrawList::AppendIndices(std::size_t count) {
    DrawCommand& cmd = TrianglesCommand(-1);
    cmd.indexCount += static_cast<std::uint32_t>(count);
    std::size_t at = indices.size();
    indices.resize(at + count);
    return indices.data() + at;
}

void DrawList::AddRect(Vector2 min, Vector2 max, Color color) {
    Color32 c = Color32::From(color);
    std::uint32_t a = AddVertex(min, c), b = AddVertex({max.x, min.y}, c), d = AddVertex(max, c),
                  e = AddVertex({min.x, max.y}, c);
    std::uint32_t* ix = AppendIndices(6);
    ix[0] = a, ix[1] = b, ix[2] = d;
    ix[3] = a, ix[4] = d, ix[5] = e;
}

// The top and bottom strips take the full width and the side strips fit between them, so a
// translucent colour is not blended twice at the corners. For a height of 50 and t 2 the sides run
// from 2 to 48.
void DrawList::AddRectOutline(Vector2 min, Vector2 max, Color color, float t) {
    AddRect(min, {max.x, min.y + t}, color);
    AddRect({min.x, max.y - t}, max, color);
    AddRect({min.x, min.y + t}, {min.x + t, max.y - t}, color);
    AddRect({max.x - t, min.y + t}, {max.x, max.y - t}, color);
}

// Draws one triangle from the center to each pair of neighbouring rim points, so the whole rim
// must be visible from the center. An open fan has one segment fewer than points and leaves its
// two straight sides without a fringe. Without outward directions, the fringe points away from the
// center.
void DrawList::AddFan(Vector2 center, const Vector2* rim, std::size_t n, Color color, bool closed,
                      const Vector2* outward, Edge edge) {
    if (n < 2) return;
    Color32 c = Color32::From(color);
    const std::size_t segments = closed ? n : n - 1;
    if (edge == Edge::Hard) {
        const std::uint32_t mid = static_cast<std::uint32_t>(vertices.size());
        vertices.resize(vertices.size() + 1 + n);
        // Taken after the resize, which may move the vertices.
        DrawVertex* v = vertices.data() + mid;
        v[0] = {center, c, {}};
        for (std::size_t i = 0; i < n; ++i)
            v[1 + i] = {rim[i], c, {}};
        std::uint32_t* ix = AppendIndices(segments * 3);
        for (std::size_t i = 0; i < segments; ++i, ix += 3) {
            // Only a closed fan reaches the last point, where it wraps round to the first.
            std::size_t j = i + 1 == n ? 0 : i + 1;
            ix[0] = mid, ix[1] = mid + 1 + static_cast<std::uint32_t>(i),
            ix[2] = mid + 1 + static_cast<std::uint32_t>(j);
        }
        return;
    }
    // The same colour at zero alpha, so the edge fades in opacity without shifting in hue.
    Color32 fringe = c;
    fringe.a = 0;
    const std::uint32_t mid = static_cast<std::uint32_t>(vertices.size());
    const std::uint32_t first = mid + 1;
    // The center comes first, then a pair per rim point: the solid vertex at first + 2i and its
    // fringe vertex, one unit further out, right after it.
    vertices.resize(vertices.size() + 1 + 2 * n);
    DrawVertex* v = vertices.data() + mid;
    v[0] = {center, c, {}};
    for (std::size_t i = 0; i < n; ++i) {
        Vector2 out = outward ? outward[i] : (rim[i] - center).Normalized();
        v[1 + 2 * i] = {rim[i], c, {}};
        v[2 + 2 * i] = {rim[i] + out, fringe, {}};
    }
    // Nine indices per segment: the center triangle, then two triangles for the strip between rim
    // and fringe. A closed rim of 32 points makes 65 vertices and 288 indices.
    std::uint32_t* ix = AppendIndices(segments * 9);
    for (std::size_t i = 0; i < segments; ++i) {
        std::size_t j = i + 1 == n ? 0 : i + 1;
        std::uint32_t pi = first + static_cast<std::uint32_t>(i) * 2, pj = first + static_cast<std::uint32_t>(j) * 2;
        ix[0] = mid, ix[1] = pi, ix[2] = pj;
        ix[3] = pi, ix[4] = pi + 1, ix[5] = pj + 1;
        ix[6] = pi, ix[7] = pj + 1, ix[8] = pj;
        ix += 9;
    }
}

void DrawList::AddCircle(Vector2 center, float radius, Color color, int segments, Edge edge) {
    if (!(radius > 0)) return; // also refuses NaN
    int n = SegmentsFor(radius, segments);
    const Vector2* unit = UnitCircle(n);
    rim_.resize(static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < rim_.size(); ++i)
        rim_[i] = {center.x + unit[i].x * radius, center.y + unit[i].y * radius};
    // On a circle the unit vectors are also the outward directions, which saves normalising each
    // one.
    AddFan(center, rim_.data(), rim_.size(), color, true, unit, edge);
}

void DrawList::AddSector(Vector2 center, float radius, float startAngle, float sweep, Color color, int segments) {
    if (!(radius > 0) || !(std::fabs(sweep) > 0)) return;
    // More than a full turn would cover the same area twice and show in translucent colours.
    sweep = std::clamp(sweep, -2.0f * Mathf::PI, 2.0f * Mathf::PI);
    // The full circle's count scaled by the share of the turn, plus one. Radius 20 with a quarter
    // turn and no requested count gives 23 / 4 = 5.75, cut to 5, plus 1: 6 steps and 7 rim points.
    int n = std::max(
        2, static_cast<int>(static_cast<float>(SegmentsFor(radius, segments)) * std::fabs(sweep) / (2.0f * Mathf::PI)) +
               1);
    rim_.clear();
    for (int i = 0; i <= n; ++i) {
        float a = startAngle + sweep * static_cast<float>(i) / static_cast<float>(n);
        // Sine is subtracted because y runs down in draw space, so positive angles turn
        // counter-clockwise on screen.
        rim_.push_back({center.x + std::cos(a) * radius, center.y - std::sin(a) * radius});
    }
    AddFan(center, rim_.data(), rim_.size(), color, false);
}

void DrawList::AddRing(Vector2 center, float outer, float inner, Color color, int segments) {
    if (!(outer > 0) || !(inner < outer)) return;
    // A negative inner radius becomes zero, which fills the ring to a full disc.
    inner = std::max(0.0f, inner);
    int n = SegmentsFor(outer, segments);
    const Vector2* unit = UnitCircle(n);
    Color32 c = Color32::From(color);
    std::uint32_t first = static_cast<std::uint32_t>(vertices.size());
    for (int i = 0; i < n; ++i) {
        Vector2 dir = unit[i];
        // Outer and inner vertices alternate, so step i has its outer one at first + 2i and its
        // inner one right after; the modulo below joins the last step to the first.
        AddVertex(center + dir * outer, c);
        AddVertex(center + dir * inner, c);
    }
    std::uint32_t* ix = AppendIndices(static_cast<std::size_t>(n) * 6);
    for (int i = 0; i < n; ++i) {
        std::uint32_t a = first + static_cast<std::uint32_t>(i) * 2,
                      b = first + static_cast<std::uint32_t>((i + 1) % n) * 2;
        ix[0] = a, ix[1] = b, ix[2] = a + 1;
        ix[3] = a + 1, ix[4] = b, ix[5] = b + 1;
        ix += 6;
    }
}

void DrawList::AddRoundedRect(Vector2 min, Vector2 max, float radius, Color color, Edge edge) {
    // Limited to half the shorter side so that corners cannot overlap: radius 30 on a 100 by 20
    // box becomes 10, giving half-round ends. What ends up at 0.5 or less is drawn as a plain
    // rectangle.
    radius = std::min({radius, (max.x - min.x) * 0.5f, (max.y - min.y) * 0.5f});
    if (radius <= 0.5f) {
        AddRect(min, max, color);
        return;
    }
    // In the order of the arcs' quarter turns: top right, top left, bottom left, bottom right.
    // Changing either order alone would twist the outline.
    const Vector2 corners[4] = {{max.x - radius, min.y + radius},
                                {min.x + radius, min.y + radius},
                                {min.x + radius, max.y - radius},
                                {max.x - radius, max.y - radius}};
    const auto& arcs = CornerArcs();
    rim_.resize(arcs.size());
    for (std::size_t k = 0; k < arcs.size(); ++k) {
        const Vector2 corner = corners[k / (kCornerSteps + 1)];
        rim_[k] = {corner.x + arcs[k].x * radius, corner.y - arcs[k].y * radius};
    }
    AddFan({(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}, rim_.data(), rim_.size(), color, true, nullptr, edge);
}

void DrawList::AddConvexPolygon(const Vector2* points, int count, Color color) {
    if (count < 3) return;
    // The average of the points lies inside a convex polygon, which is what the fan needs.
    Vector2 center;
    for (int i = 0; i < count; ++i)
        center += points[i];
    center = center / static_cast<float>(count);
    AddFan(center, points, static_cast<std::size_t>(count), color, true);
}

void DrawList::AddLine(Vector2 a, Vector2 b, float width, Color color) {
    Vector2 d = (b - a).Normalized();
    // The perpendicular at half the width. A line from (0, 0) to (10, 0) with width 4 gets (0, 2),
    // so it covers y from -2 to 2. The ends stop flush at a and b.
    Vector2 n{-d.y * width * 0.5f, d.x * width * 0.5f};
    Color32 c = Color32::From(color);
    std::uint32_t i0 = AddVertex(a + n, c), i1 = AddVertex(b + n, c), i2 = AddVertex(b - n, c),
                  i3 = AddVertex(a - n, c);
    std::uint32_t* ix = AppendIndices(6);
    ix[0] = i0, ix[1] = i1, ix[2] = i2;
    ix[3] = i0, ix[4] = i2, ix[5] = i3;
}

void DrawList::AddTriangles(const DrawVertex* verts, int vertexCount, const std::uint32_t* idx, int indexCount,
                            std::int32_t texture) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    std::uint32_t base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), verts, verts + vertexCount);
    // The reference stays valid through the loop because only indices grows there. Counting per
    // kept triangle keeps the command in step with what was pushed, and one or two leftover
    // indices are ignored.
    DrawCommand& cmd = TrianglesCommand(texture);
    const auto limit = static_cast<std::uint32_t>(vertexCount);
    indices.reserve(indices.size() + static_cast<std::size_t>(indexCount));
    for (int i = 0; i + 2 < indexCount; i += 3) {
        // A triangle naming a vertex it was not given is dropped whole.
        if (idx[i] >= limit || idx[i + 1] >= limit || idx[i + 2] >= limit) continue;
        indices.push_back(base + idx[i]);
        indices.push_back(base + idx[i + 1]);
        indices.push_back(base + idx[i + 2]);
        cmd.indexCount += 3;
    }
}

// Bulk form of AddTriangles for untextured geometry. It copies indices without a range check, so
// each must be below vertexCount.
void DrawList::AddBlock(const DrawVertex* verts, std::size_t vertexCount, const std::uint32_t* idx,
                        std::size_t indexCount) {
    if (vertexCount == 0 || indexCount == 0) return;
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), verts, verts + vertexCount);
    DrawCommand& cmd = TrianglesCommand(-1);
    cmd.indexCount += static_cast<std::uint32_t>(indexCount);
    const std::size_t at = indices.size();
    indices.resize(at + indexCount);
    std::uint32_t* out = indices.data() + at;
    for (std::size_t i = 0; i < indexCount; ++i)
        out[i] = idx[i] + base;
}

void DrawList::AddText(DrawText text) {
    // Returning early also keeps an empty string from splitting the running triangle batch.
    if (text.text.empty()) return;
    texts.push_back(std::move(text));
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Text;
    cmd.text = static_cast<std::uint32_t>(texts.size() - 1);
    commands.push_back(cmd);
}

// Affects commands by its place in the list, so later triangles start a new batch. Nothing here
// tracks nesting; the caller must balance pushes and pops.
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

/*
 * Turns a path into a flat strip of triangles whose vertex colours make it look like a round, lit
 * tube. TubeGenerator owns the mesh and rebuilds it in LateUpdate when something it watches has
 * changed. Rebuild samples the spline into local space, then BuildTubeRibbon cleans the points,
 * finds a sideways normal at each and lets Ribbon append the bands.
 */
#include "platform/render/TubeMesh.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace platform::render {

namespace {

// Light from the upper left and in front; the viewer looks along +z.
const Vector3 kLight = Vector3{-0.35f, 0.6f, -0.72f}.Normalized();
constexpr float kAmbient = 0.42f;

// Ambient plus diffuse light, with a narrow highlight around the direction halfway between the
// light and the viewer. A normal turned away from both gives 0.42; the cap holds bright spots at
// 1.
float Shade(Vector3 normal) {
    const float diffuse = std::max(0.0f, Vector3::Dot(normal, kLight));
    const Vector3 half = (kLight + Vector3{0, 0, -1}).Normalized();
    const float specular = std::pow(std::max(0.0f, Vector3::Dot(normal, half)), 24.0f);
    return std::min(1.0f, kAmbient + (1 - kAmbient) * diffuse + 0.3f * specular);
}

Color Grey(float v) {
    return {v, v, v, 1};
}

// Left-hand normal of a direction in the path's plane.
Vector3 Across(Vector3 dir, Vector3 fallback) {
    // A path running straight along z, or a zero direction, has no sideways normal in the plane,
    // so the caller's fallback is used.
    Vector3 n{-dir.y, dir.x, 0};
    return n.SqrMagnitude() > 1e-12f ? n.Normalized() : fallback;
}

struct Ribbon {
    Mesh& mesh;
    const std::vector<Vector3>& pts;
    const std::vector<Vector3>& normals;
    int rows;

    int Add(Vector3 p, Color c) {
        mesh.vertices.push_back(p);
        mesh.colors.push_back(c);
        return static_cast<int>(mesh.vertices.size()) - 1;
    }
    void Quad(int a, int b, int c, int d) { mesh.triangles.insert(mesh.triangles.end(), {a, b, c, a, c, d}); }
    // Maps a row to its place across the band: 5 rows give -1, -0.5, 0, 0.5, 1. Fewer than 2 rows
    // would divide by zero, which BuildTubeRibbon prevents.
    float RowAt(int j) const { return -1.0f + 2.0f * static_cast<float>(j) / static_cast<float>(rows - 1); }

    // One band of half-width `radius`: a grid of rows along the path, then a rounded end on each side. `flat` gives
    // every vertex that colour instead of the shading.
    void Band(float radius, const Color* flat) {
        // Needs at least two distinct points, because the ends take their direction from the
        // outermost pairs.
        const int n = static_cast<int>(pts.size());
        auto colourAt = [&](Vector3 normal) { return flat ? *flat : Grey(Shade(normal)); };
        // Bands share one mesh, so indices are offset by the vertices already there.
        const int first = static_cast<int>(mesh.vertices.size());
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < rows; ++j) {
                const float s = RowAt(j);
                // The normal of a round tube: straight at the viewer in the middle row, fully
                // sideways at the edges. It affects only the colour; the vertex itself stays at
                // the path's depth.
                const Vector3 normal =
                    normals[static_cast<std::size_t>(i)] * s + Vector3{0, 0, -std::sqrt(std::max(0.0f, 1 - s * s))};
                Add(pts[static_cast<std::size_t>(i)] + normals[static_cast<std::size_t>(i)] * (radius * s),
                    colourAt(normal));
            }
        for (int i = 0; i + 1 < n; ++i)
            for (int j = 0; j + 1 < rows; ++j) {
                // With 5 rows, i = 1 and j = 2 give first + 7, and the quad joins offsets 7, 8, 13
                // and 12.
                const int a = first + i * rows + j;
                Quad(a, a + 1, a + rows + 1, a + rows);
            }
        // Rounded ends: each row carries on past the end by the half-circle's depth at that row.
        for (int end = 0; end < 2; ++end) {
            const int i = end == 0 ? 0 : n - 1;
            const Vector3 out =
                end == 0 ? (pts[0] - pts[1]).Normalized()
                         : (pts[static_cast<std::size_t>(n - 1)] - pts[static_cast<std::size_t>(n - 2)]).Normalized();
            const Vector3 side = normals[static_cast<std::size_t>(i)];
            const int tips = static_cast<int>(mesh.vertices.size());
            for (int j = 0; j < rows; ++j) {
                // Depth is 0 at the outer rows, which land on the band's corners, and 1 in the
                // middle, which reaches a full radius past the end.
                const float s = RowAt(j), depth = std::sqrt(std::max(0.0f, 1 - s * s));
                Add(pts[static_cast<std::size_t>(i)] + side * (radius * s) + out * (radius * depth),
                    colourAt(side * s + out * depth));
            }
            const int base = first + i * rows;
            for (int j = 0; j + 1 < rows; ++j)
                Quad(base + j, base + j + 1, tips + j + 1, tips + j);
        }
    }
};

} // namespace

void BuildTubeRibbon(Mesh& mesh, const std::vector<Vector3>& path, float radius, const TubeMeshStyle& style) {
    mesh.vertices.clear();
    mesh.triangles.clear();
    mesh.colors.clear();
    std::vector<Vector3> pts;
    // Drops non-finite points and those within 1e-5 of the last one kept, so neighbours always
    // differ and the end directions can be normalized.
    for (const Vector3& p : path)
        if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) &&
            (pts.empty() || (p - pts.back()).SqrMagnitude() > 1e-10f))
            pts.push_back(p);
    // Written as a negation so that NaN is refused too; the mesh is then left empty.
    if (pts.size() < 2 || !(radius > 0) || !std::isfinite(radius)) {
        mesh.RecalculateBounds();
        return;
    }
    const std::size_t n = pts.size();
    std::vector<Vector3> normals(n);
    Vector3 last{0, 1, 0};
    for (std::size_t i = 0; i < n; ++i) {
        // Inner points use the line between their two neighbours, which evens out corners; the
        // ends use their single segment.
        const Vector3 dir = pts[std::min(i + 1, n - 1)] - pts[i == 0 ? 0 : i - 1];
        // Where the path doubles back the direction can vanish, and the previous point's normal
        // carries on.
        last = normals[i] = Across(dir, last);
    }
    Ribbon ribbon{mesh, pts, normals, std::max(2, style.rows)};
    // The outline goes in first, so the shaded band follows it in the triangle list. Its width is
    // a share of the radius: 0.2 on radius 0.5 gives 0.6.
    if (style.outline > 0) {
        const Color edge = Grey(style.outlineShade);
        ribbon.Band(radius * (1 + style.outline), &edge);
    }
    ribbon.Band(radius, nullptr);
    mesh.RecalculateBounds();
}

void TubeGenerator::Awake() {
    // A mesh of its own: copies made from a template must not share one.
    mesh_ = std::make_shared<Mesh>(MeshKind::Generated, "Tube");
    auto* filter = gameObject()->GetComponent<MeshFilter>();
    if (!filter) filter = gameObject()->AddComponent<MeshFilter>();
    filter->SetSharedMesh(mesh_);
    dirty_ = true;
}

void TubeGenerator::SetSpline(const Spline& spline) {
    spline_ = spline;
    dirty_ = true;
}

void TubeGenerator::LateUpdate() {
    // Position counts because the vertices are local: after a move they must be recomputed for the
    // tube to stay on its spline.
    if (dirty_ || size != builtSize_ || transform()->position() != builtPosition_) Rebuild();
}

void TubeGenerator::Rebuild() {
    // Before Awake there is no mesh; dirty_ stays set, so the build is still due.
    if (!mesh_) return;
    std::vector<Vector3> path;
    // With fewer than two spline points the path stays empty, which clears the mesh.
    if (spline_.Count() >= 2)
        for (const Vector3& p : spline_.Sample(std::max(2, sampleCount)))
            path.push_back(transform()->InverseTransformPoint(p));
    // Dividing by the x scale cancels the object's scaling: size 0.5 at scale 2 becomes a local
    // radius of 0.25. The floor avoids division by zero.
    BuildTubeRibbon(*mesh_, path, size / std::max(1e-6f, std::fabs(transform()->lossyScale().x)), style);
    dirty_ = false;
    builtSize_ = size;
    builtPosition_ = transform()->position();
}

} // namespace platform::render

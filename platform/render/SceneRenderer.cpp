#include "platform/render/SceneRenderer.h"

#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/detail/ProceduralShapes.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>

namespace platform::render {

namespace {

// Moves each point `px` pixels away from the centroid: the outline silhouette of a convex shape.
std::vector<Vector2> Grow(std::vector<Vector2> pts, float px) {
    if (pts.empty() || px <= 0) return pts;
    Vector2 c;
    for (Vector2 p : pts)
        c += p;
    c = c / static_cast<float>(pts.size());
    for (Vector2& p : pts)
        p += (p - c).Normalized() * (px * 1.4f);
    return pts;
}

struct Item {
    int sortingOrder;
    float depth;
    int id;
    std::function<void()> draw;
};

class FrameBuilder {
public:
    FrameBuilder(Camera& cam, DrawList& dl, std::vector<RenderRecord>* rec, RenderStats* st)
        : cam_(cam), dl_(dl), records_(rec), stats_(st) {}

    void Gather();
    void Draw();

private:
    bool Project(Vector3 world, Vector2& out, float& depth) const {
        Vector3 s = cam_.WorldToScreenPoint(world);
        depth = s.z;
        out = cam_.ToDrawPoint(s);
        if (!std::isfinite(out.x) || !std::isfinite(out.y)) return false;
        return cam_.orthographic || s.z > cam_.nearClipPlane * 0.5f;
    }
    bool ProjectBounds(const Bounds& b, ScreenRect& r, float& depth) const;
    float PixelsPerUnit(float depth) const {
        float u = cam_.WorldUnitsPerPixel(depth);
        return u > 1e-9f ? 1.0f / u : 0.0f;
    }
    bool Visible(const Component& c) const {
        return c.isActiveAndEnabled() && cam_.IsLayerVisible(c.gameObject()->layer());
    }
    void Record(const Component& c, std::string kind, ScreenRect r, Color color, int order, float depth,
                std::string text = {}) {
        if (records_)
            records_->push_back(
                {c.gameObject()->name(), std::move(kind), r.min, r.max, color, order, depth, std::move(text)});
    }
    static const Outline* OutlineOf(const Component& c) {
        const Outline* o = c.gameObject()->GetComponent<Outline>();
        return o && o->Draws() ? o : nullptr;
    }
    void AddMesh(MeshRenderer& mr);
    void DrawMesh(MeshRenderer& mr, const Mesh& mesh, ScreenRect r, Color c, float depth, float grow);
    void DrawTube(const MeshRenderer& mr, const Mesh& mesh, Color c, float depth, float grow);
    void DrawGenerated(const MeshRenderer& mr, const Mesh& mesh, Color c);
    void AddSprite(SpriteRenderer& sr);
    void DrawSprite(const SpriteRenderer& sr, ScreenRect r, Color c, float grow);
    std::vector<Vector2> ProjectLocal(const Transform& t, std::initializer_list<Vector2> local) const;
    std::vector<Vector2> ShapeCorners(const Transform& t, SpriteShape shape, Vector2 size, bool flipY,
                                      bool textured) const;
    void AddText(TextMesh& tm);
    void AddParticles(ParticleSystem& ps);

    Camera& cam_;
    DrawList& dl_;
    std::vector<RenderRecord>* records_;
    RenderStats* stats_;
    std::vector<Item> items_;
};

bool FrameBuilder::ProjectBounds(const Bounds& b, ScreenRect& r, float& depth) const {
    Vector3 lo = b.min(), hi = b.max();
    bool any = false;
    float d;
    Project(b.center, r.min, depth);
    r.max = r.min;
    for (int i = 0; i < 8; ++i) {
        Vector2 p;
        if (!Project({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z}, p, d)) continue;
        if (!any) r.min = r.max = p;
        r.min = {std::min(r.min.x, p.x), std::min(r.min.y, p.y)};
        r.max = {std::max(r.max.x, p.x), std::max(r.max.y, p.y)};
        any = true;
    }
    if (!any) return false;
    float w = static_cast<float>(cam_.pixelWidth()), h = static_cast<float>(cam_.pixelHeight());
    return r.max.x >= 0 && r.max.y >= 0 && r.min.x <= w && r.min.y <= h;
}

void FrameBuilder::Gather() {
    for (MeshRenderer* mr : FindObjectsOfType<MeshRenderer>(false))
        if (Visible(*mr)) AddMesh(*mr);
    for (SpriteRenderer* sr : FindObjectsOfType<SpriteRenderer>(false))
        if (Visible(*sr) && sr->sprite) AddSprite(*sr);
    for (TextMesh* tm : FindObjectsOfType<TextMesh>(false))
        if (Visible(*tm) && !tm->text.empty()) AddText(*tm);
    for (ParticleSystem* ps : FindObjectsOfType<ParticleSystem>(false))
        if (Visible(*ps) && ps->particleCount() > 0) AddParticles(*ps);
}

void FrameBuilder::Draw() {
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.id < b.id;
    });
    for (Item& item : items_)
        item.draw();
    if (stats_) stats_->objects = static_cast<int>(items_.size());
}

void FrameBuilder::AddMesh(MeshRenderer& mr) {
    auto mesh = mr.mesh();
    ScreenRect r;
    float depth;
    if (!mesh || !ProjectBounds(mr.bounds(), r, depth)) {
        if (stats_) ++stats_->culled;
        return;
    }
    Color c = mr.drawColor();
    items_.push_back({mr.sortingOrder, depth, mr.InstanceId(), [this, &mr, mesh, r, c, depth] {
                          if (const Outline* o = OutlineOf(mr)) {
                              float w = std::clamp(o->outlineWidth, 0.0f, 64.0f);
                              DrawMesh(mr, *mesh, r.Grown(w), o->outlineColor, depth, w);
                              Record(mr, "Outline", r.Grown(w), o->outlineColor, mr.sortingOrder, depth);
                          }
                          DrawMesh(mr, *mesh, r, c, depth, 0);
                          Record(mr, MeshKindName(mesh->kind()), r, c, mr.sortingOrder, depth);
                      }});
}

void FrameBuilder::DrawMesh(MeshRenderer& mr, const Mesh& mesh, ScreenRect r, Color c, float depth, float grow) {
    bool silhouette = grow > 0;
    switch (mesh.kind()) {
    case MeshKind::Box:
        shapes::Box(dl_, r, c, 0.18f, silhouette);
        break;
    case MeshKind::RoundedBox:
        shapes::Box(dl_, r, c, mesh.cornerRadius, silhouette);
        break;
    case MeshKind::Sphere:
        shapes::Ball(dl_, r, c, silhouette);
        break;
    case MeshKind::Cylinder:
    case MeshKind::Capsule:
        shapes::Capsule(dl_, r, c, silhouette);
        break;
    case MeshKind::Quad:
        dl_.AddRect(r.min, r.max, c);
        break;
    case MeshKind::Tube:
        DrawTube(mr, mesh, c, depth, grow);
        break;
    case MeshKind::Generated:
        if (!silhouette) DrawGenerated(mr, mesh, c);
        break;
    }
}

void FrameBuilder::DrawTube(const MeshRenderer& mr, const Mesh& mesh, Color c, float depth, float grow) {
    std::vector<Vector2> pts;
    pts.reserve(mesh.path.size());
    float d;
    for (const Vector3& p : mesh.path) {
        Vector2 s;
        if (Project(mr.transform()->TransformPoint(p), s, d)) pts.push_back(s);
    }
    float scale = std::fabs(mr.transform()->lossyScale().x);
    float width = 2.0f * mesh.radius * scale * PixelsPerUnit(depth) + 2.0f * grow;
    shapes::Polyline(dl_, pts, mesh.closed, width, c);
}

void FrameBuilder::DrawGenerated(const MeshRenderer& mr, const Mesh& mesh, Color c) {
    std::vector<DrawVertex> verts;
    verts.reserve(mesh.vertices.size());
    bool perVertex = mesh.colors.size() == mesh.vertices.size();
    float d;
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        Vector2 s;
        Project(mr.transform()->TransformPoint(mesh.vertices[i]), s, d);
        verts.push_back({s, Color32::From(perVertex ? mesh.colors[i] * c : c), {}});
    }
    std::vector<std::uint32_t> idx;
    idx.reserve(mesh.triangles.size());
    for (int t : mesh.triangles)
        idx.push_back(t < 0 ? 0xffffffffu : static_cast<std::uint32_t>(t));
    dl_.AddTriangles(verts.data(), static_cast<int>(verts.size()), idx.data(), static_cast<int>(idx.size()));
}

std::vector<Vector2> FrameBuilder::ProjectLocal(const Transform& t, std::initializer_list<Vector2> local) const {
    std::vector<Vector2> out;
    out.reserve(local.size());
    float d;
    for (Vector2 p : local) {
        Vector2 s;
        Project(t.TransformPoint({p.x, p.y, 0}), s, d);
        out.push_back(s);
    }
    return out;
}

// Polygon corners of a flat shape in its local plane, or empty for shapes drawn in their screen rectangle.
std::vector<Vector2> FrameBuilder::ShapeCorners(const Transform& t, SpriteShape shape, Vector2 size, bool flipY,
                                                bool textured) const {
    float w = size.x * 0.5f, h = size.y * 0.5f, top = flipY ? -h : h;
    if (textured || shape == SpriteShape::Square) return ProjectLocal(t, {{-w, h}, {w, h}, {w, -h}, {-w, -h}});
    if (shape == SpriteShape::Triangle) return ProjectLocal(t, {{0, top}, {w, -top}, {-w, -top}});
    if (shape == SpriteShape::Diamond) return ProjectLocal(t, {{0, h}, {w, 0}, {0, -h}, {-w, 0}});
    return {};
}

void FrameBuilder::AddSprite(SpriteRenderer& sr) {
    ScreenRect r;
    float depth;
    if (!ProjectBounds(sr.bounds(), r, depth)) {
        if (stats_) ++stats_->culled;
        return;
    }
    Color c = sr.color * sr.drawColor();
    const Sprite& sp = *sr.sprite;
    std::string kind = sp.texture ? "Sprite:Texture" : std::string("Sprite:") + SpriteShapeName(sp.shape);
    items_.push_back({sr.sortingOrder, depth, sr.InstanceId(), [this, &sr, r, c, depth, kind] {
                          if (const Outline* o = OutlineOf(sr)) {
                              float w = std::clamp(o->outlineWidth, 0.0f, 64.0f);
                              DrawSprite(sr, r.Grown(w), o->outlineColor, w);
                              Record(sr, "Outline", r.Grown(w), o->outlineColor, sr.sortingOrder, depth);
                          }
                          DrawSprite(sr, r, c, 0);
                          Record(sr, kind, r, c, sr.sortingOrder, depth);
                      }});
}

void FrameBuilder::DrawSprite(const SpriteRenderer& sr, ScreenRect r, Color c, float grow) {
    const Sprite& s = *sr.sprite;
    bool textured = s.texture && grow <= 0;
    std::vector<Vector2> corners = ShapeCorners(*sr.transform(), s.shape, s.size, sr.flipY, s.texture != nullptr);
    if (corners.empty()) {
        shapes::SpriteShapeFill(dl_, r, s.shape, c, sr.flipY);
        return;
    }
    if (!textured) {
        corners = Grow(std::move(corners), grow);
        dl_.AddConvexPolygon(corners.data(), static_cast<int>(corners.size()), c);
        return;
    }
    Color32 k = Color32::From(c);
    float u0 = sr.flipX ? 1.0f : 0.0f, v0 = sr.flipY ? 1.0f : 0.0f;
    DrawVertex v[4] = {{corners[0], k, {u0, v0}},
                       {corners[1], k, {1 - u0, v0}},
                       {corners[2], k, {1 - u0, 1 - v0}},
                       {corners[3], k, {u0, 1 - v0}}};
    const std::uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
    dl_.AddTriangles(v, 4, idx, 6, s.texture->id());
}

void FrameBuilder::AddText(TextMesh& tm) {
    Vector2 p;
    float depth;
    if (!Project(tm.transform()->position(), p, depth)) return;
    float size = tm.lineHeight() * std::fabs(tm.transform()->lossyScale().y) * PixelsPerUnit(depth);
    if (!(size >= 1.0f)) return;
    size = std::min(size, 1024.0f);
    int a = static_cast<int>(tm.anchor);
    int column = a % 3, row = a / 3;
    DrawText text;
    text.text = tm.text;
    text.size = size;
    text.color = Color32::From(tm.color);
    text.bold = tm.bold;
    text.align = column == 0 ? TextAlign::Left : column == 1 ? TextAlign::Center : TextAlign::Right;
    // Lines after the first add the font's line spacing (about 1.17 of the size).
    float lines = static_cast<float>(std::count(tm.text.begin(), tm.text.end(), '\n'));
    float boxHeight = size * (1.0f + 1.17f * lines);
    text.position = {p.x, p.y - boxHeight * 0.5f * static_cast<float>(row)};
    // An estimate of the box for the record: the backend measures the real one.
    float w = size * 0.55f * static_cast<float>(tm.text.size());
    float left = text.position.x - w * 0.5f * static_cast<float>(column);
    ScreenRect r{{left, text.position.y}, {left + w, text.position.y + boxHeight}};
    items_.push_back({tm.sortingOrder, depth, tm.InstanceId(), [this, &tm, text, r, depth] {
                          dl_.AddText(text);
                          Record(tm, "Text", r, tm.color, tm.sortingOrder, depth, tm.text);
                      }});
}

void FrameBuilder::AddParticles(ParticleSystem& ps) {
    float depth;
    Vector2 origin;
    Project(ps.transform()->position(), origin, depth);
    items_.push_back({ps.sortingOrder, depth, ps.InstanceId(), [this, &ps, depth] {
                          ScreenRect all{{1e9f, 1e9f}, {-1e9f, -1e9f}};
                          float ppu = PixelsPerUnit(depth);
                          for (const Particle& p : ps.particles()) {
                              Vector2 s;
                              float d;
                              if (!Project(p.position, s, d)) continue;
                              Color c = ps.sharedMaterial ? p.color * ps.sharedMaterial->color() : p.color;
                              if (ps.fadeOut) c.a *= 1.0f - Mathf::Clamp01(p.age / p.lifetime);
                              float radius = std::max(0.5f, p.size * 0.5f * ppu);
                              dl_.AddCircle(s, radius, c, 10);
                              all.min = {std::min(all.min.x, s.x - radius), std::min(all.min.y, s.y - radius)};
                              all.max = {std::max(all.max.x, s.x + radius), std::max(all.max.y, s.y + radius)};
                          }
                          Record(ps, "Particles", all, ps.startColor, ps.sortingOrder, depth);
                      }});
}

} // namespace

Color SceneRenderer::BuildFrame(DrawList& out, std::vector<RenderRecord>* records, Camera* camera, RenderStats* stats) {
    out.Clear();
    if (!camera) camera = Camera::Instance();
    Color background = camera ? camera->backgroundColor : Color::Black();
    if (camera) {
        FrameBuilder builder(*camera, out, records, stats);
        builder.Gather();
        builder.Draw();
    }
    OnDrawOverlay.Raise(out);
    return background;
}

} // namespace platform::render

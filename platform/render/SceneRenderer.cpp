// Sections: geometry helpers (Grow, Abs, Affine, WorldPoses); the shape cache; a frame's items and scratch space;
// FrameBuilder: gathering, sorting and drawing, meshes (culling covered ones, tubes, generated shapes), sprites,
// texts and particles; SceneRenderer::BuildFrame.

#include "platform/render/SceneRenderer.h"

#include "platform/core/Find.h"
#include "platform/core/LayerMask.h"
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

namespace platform::render {

namespace {

// Moves each point `px` pixels away from the centroid: the outline silhouette of a convex shape.
void Grow(Vector2* pts, int count, float px) {
    if (count <= 0 || px <= 0) return;
    Vector2 c;
    for (int i = 0; i < count; ++i)
        c += pts[i];
    c = c / static_cast<float>(count);
    for (int i = 0; i < count; ++i)
        pts[i] += (pts[i] - c).Normalized() * (px * 1.4f);
}

Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// An affine map of 3D points by its columns: the world pose of a transform, or world to draw pixels.
struct Affine {
    Vector3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1}, t;
    Vector3 Apply(Vector3 p) const { return x * p.x + y * p.y + z * p.z + t; }
    Vector3 ApplyVector(Vector3 v) const { return x * v.x + y * v.y + z * v.z; }
    // Half-size on each axis of the box that holds a box of half-size `e` once mapped.
    Vector3 ApplyExtents(Vector3 e) const { return Abs(x) * e.x + Abs(y) * e.y + Abs(z) * e.z; }
    Affine operator*(const Affine& b) const {
        return {ApplyVector(b.x), ApplyVector(b.y), ApplyVector(b.z), Apply(b.t)};
    }
    bool operator==(const Affine&) const = default;
    static Affine Local(const Transform& tr) {
        Quaternion q = tr.localRotation();
        Vector3 s = tr.localScale();
        return {q * Vector3{s.x, 0, 0}, q * Vector3{0, s.y, 0}, q * Vector3{0, 0, s.z}, tr.localPosition()};
    }
};

// World poses by handle slot, computed once per transform per frame and kept from frame to frame: a pose whose
// chain (the transform and its parents) has not changed since it was computed is used as it stands.
class WorldPoses {
public:
    void BeginFrame() {
        if (++frame_ == 0) {
            for (Entry& e : entries_)
                e.frame = 0;
            frame_ = 1;
        }
    }
    const Affine& Of(const Transform& t) { return Find(t).pose; }
    // Asks for the entry of `t` ahead of its use.
    void Prefetch(const Transform& t) const {
        if (t.HandleSlot() < entries_.size()) __builtin_prefetch(&entries_[t.HandleSlot()]);
    }

private:
    struct Entry {
        std::uint32_t frame = 0, generation = 0;
        // The newest change count in the chain when the pose was computed (0: none yet).
        std::uint64_t stamp = 0;
        Affine pose;
    };
    const Entry& Find(const Transform& t) {
        std::uint32_t slot = t.HandleSlot();
        if (slot >= entries_.size()) entries_.resize(std::max<std::size_t>(slot + 1, entries_.size() * 2));
        {
            const Entry& e = entries_[slot];
            if (e.frame == frame_ && e.generation == t.HandleGeneration()) return e;
        }
        const Entry* parent = t.parent() ? &Find(*t.parent()) : nullptr;
        const std::uint64_t stamp = std::max(t.ChangedAt(), parent ? parent->stamp : 0);
        Entry& e = entries_[slot]; // the recursion may have grown the table
        if (e.generation != t.HandleGeneration() || e.stamp != stamp) {
            Affine local = Affine::Local(t);
            e.pose = parent ? parent->pose * local : local;
            e.generation = t.HandleGeneration();
            e.stamp = stamp;
        }
        e.frame = frame_;
        return e;
    }
    std::vector<Entry> entries_;
    std::uint32_t frame_ = 0;
};

// Shapes tessellated in an earlier frame, by renderer: a renderer drawn with the same inputs as last time (its
// shape, pixel rectangle or projected path, colour and corner) re-emits the vertex block it made then instead of
// tessellating again. A board at rest, and every box and wall while balls move, costs a copy.
struct ShapeKey {
    MeshKind kind = MeshKind::Quad;
    ScreenRect rect;
    Color color;
    float size = 0; // the corner radius, or a path's width in pixels
    bool operator==(const ShapeKey& o) const {
        return kind == o.kind && rect.min == o.rect.min && rect.max == o.rect.max && color == o.color && size == o.size;
    }
};

class ShapeCache {
public:
    struct Entry {
        std::uint32_t generation = 0;
        bool valid = false;
        bool covered = false; // part 0: the renderer was left out as covered when last drawn
        std::uint8_t moves = 0; // times the block was moved along since it was made
        ShapeKey key;
        std::vector<Vector2> path;
        std::vector<DrawVertex> vertices;
        std::vector<std::uint32_t> indices; // relative to the block's first vertex
    };
    // Asks for the entries of a renderer ahead of their use (`handle` as for For).
    void Prefetch(std::uint64_t handle) const {
        const std::size_t at = static_cast<std::size_t>(handle >> 32) * 2;
        if (at >= entries_.size()) return;
        const Entry& e = entries_[at];
        __builtin_prefetch(&e);
        __builtin_prefetch(reinterpret_cast<const char*>(&e) + 64);
    }
    // The same for the vertex block the entry keeps: once the entry itself is in.
    void PrefetchBlock(std::uint64_t handle) const {
        const std::size_t at = static_cast<std::size_t>(handle >> 32) * 2;
        if (at >= entries_.size()) return;
        const Entry& e = entries_[at];
        if (!e.valid) return;
        __builtin_prefetch(e.vertices.data());
        __builtin_prefetch(e.indices.data());
    }
    // The entry of a renderer's shape (part 0) or of its outline (part 1).
    // `handle`: the renderer's handle slot (high half) and generation (low half).
    Entry& For(std::uint64_t handle, int part) {
        const auto slot = static_cast<std::uint32_t>(handle >> 32), generation = static_cast<std::uint32_t>(handle);
        const std::size_t at = static_cast<std::size_t>(slot) * 2 + static_cast<std::size_t>(part);
        if (at >= entries_.size()) entries_.resize(std::max<std::size_t>(at + 2, entries_.size() * 2));
        Entry& e = entries_[at];
        if (e.generation != generation) {
            e.generation = generation;
            e.valid = false;
        }
        return e;
    }

private:
    std::vector<Entry> entries_;
};

enum class ItemKind : std::uint8_t { Mesh, Sprite, Text, Particles };

// One drawn thing, sorted into painter's order before it is drawn.
struct Item {
    int sortingOrder;
    float depth;
    int id;
    ItemKind kind;
    Component* component;
    const Mesh* mesh;
    const Outline* outline;
    ScreenRect rect;
    Color color;
    std::uint32_t text;       // Text: index in the builder's texts
    std::uint64_t handle = 0; // the component's handle slot and generation, read while gathering
    bool onTop = false;       // on the layer named "AlwaysOnTop": drawn after every other item, whatever its order
    MeshKind meshKind = MeshKind::Quad; // Mesh: the mesh's kind, read while gathering
};

// The mesh renderers' draw inputs side by side, in the order of the enabled list: the walk over every renderer reads
// this array instead of each renderer, its object, filter and material where they lie on the heap. Each input is kept
// with the change count it was read at and read again once that count moved on.
struct MeshEntry {
    MeshRenderer* renderer = nullptr;
    const Transform* transform = nullptr;
    const SceneObject* owner = nullptr;
    std::uint64_t handle = 0; // handle slot (high half) and generation (low half)
    int id = 0;
    int layer = 0;
    // Projected in this view (0: not projected so) while the transform chain stood at `projectedAt` and the mesh had
    // the bounds `projectedBounds` (as it still had at bounds change count `boundsAt`): while all three stand, so
    // does what was found, off the screen or on it in `rect` at `depth`.
    std::uint64_t projectedView = 0, projectedAt = 0, boundsAt = 0;
    Bounds projectedBounds;
    bool offScreen = false;
    float depth = 0;
    ScreenRect rect;
    const Mesh* mesh = nullptr;
    Color color;
    // The counts `mesh`, `color` and `layer` were read at (kUnread: not yet).
    std::uint64_t meshAt, colorAt, layerAt;
};

constexpr std::uint64_t kUnread = ~std::uint64_t{0};

// Brings `entries` in line with the enabled mesh renderers, keeping what was read of those already there.
void AlignMeshEntries(std::vector<MeshEntry>& entries, std::vector<MeshEntry>& spare) {
    const std::vector<Component*>& list = EnabledComponents<MeshRenderer>::List().items();
    spare.clear();
    spare.reserve(list.size());
    // Both run in instance-id order.
    std::size_t old = 0;
    for (Component* c : list) {
        auto* mr = static_cast<MeshRenderer*>(c);
        MeshEntry e;
        e.renderer = mr;
        e.id = mr->InstanceId();
        e.handle = static_cast<std::uint64_t>(mr->HandleSlot()) << 32 | mr->HandleGeneration();
        while (old < entries.size() && entries[old].id < e.id)
            ++old;
        if (old < entries.size() && entries[old].renderer == mr && entries[old].id == e.id &&
            entries[old].handle == e.handle) {
            spare.push_back(entries[old++]);
            continue;
        }
        e.transform = mr->transform();
        e.owner = mr->gameObject();
        e.meshAt = e.colorAt = e.layerAt = kUnread;
        spare.push_back(e);
    }
    std::swap(entries, spare);
}

// What one frame needs that outlives it, so that a frame at rest allocates nothing once warm.
struct FrameScratch {
    // In the order gathered; `order` lists them in painter's order.
    std::vector<Item> items;
    std::vector<std::uint32_t> order;
    // The enabled mesh renderers as of the list's change count `meshListAt`.
    std::vector<MeshEntry> meshes, spareMeshes;
    std::uint64_t meshListAt = kUnread;
    std::vector<DrawText> texts;
    std::vector<std::pair<const SceneObject*, const Outline*>> outlines;
    std::vector<Vector2> points;
    std::vector<DrawVertex> vertices;
    std::vector<std::uint32_t> indices;
    WorldPoses poses;
    ShapeCache shapes;
    // By sorted item: set when the item leaves no pixel (see CullCovered).
    std::vector<std::uint8_t> covered;
    // Opaque boxes by screen cell of kCoverCell pixels, as sorted item indices.
    std::vector<std::vector<std::uint32_t>> coverCells;
    // The renderers drawn last frame, in order (handle slot and generation), and its background: the leading
    // items drawn exactly as the frame before.
    std::vector<std::uint64_t> sequence, lastSequence;
    std::size_t lastBackground = 0;
    std::uint64_t backgroundVersion = 0;
    // The list the last frame was built into and that frame's number: a list handed back with the number still on
    // it holds that frame's drawing.
    const DrawList* lastList = nullptr;
    std::uint64_t frames = 0;
    // The orthographic view of the last frame and its number, which changes with the view (0: no such view).
    Affine lastView;
    float lastWidth = -1, lastHeight = -1;
    std::uint64_t viewVersion = 0;
    // What the world drew into that list, before the interface's overlay.
    std::size_t lastVertices = 0, lastIndices = 0;
};

constexpr float kCoverCell = 64.0f;
// A shape cache entry moved along this many times is made anew.
constexpr std::uint8_t kMovesBeforeRedraw = 64;

FrameScratch& Scratch() {
    static FrameScratch* scratch = new FrameScratch();
    return *scratch;
}

class FrameBuilder {
public:
    // `keep`: `dl` holds the last frame's drawing, whose leading shapes may stay where they are.
    FrameBuilder(Camera& cam, DrawList& dl, std::vector<RenderRecord>* rec, RenderStats* st, bool keep)
        : keeping_(keep), cam_(cam), dl_(dl), records_(rec), stats_(st), s_(Scratch()) {
        s_.items.clear();
        s_.poses.BeginFrame();
        width_ = static_cast<float>(cam_.pixelWidth());
        height_ = static_cast<float>(cam_.pixelHeight());
        ortho_ = cam_.orthographic;
        cullingMask_ = static_cast<unsigned>(cam_.cullingMask);
        if (ortho_) {
            // World to draw pixels: the camera's local frame, scaled to the screen with y down.
            const Transform* ct = cam_.transform();
            Quaternion inv = Quaternion::Inverse(ct->rotation());
            Affine view{inv * Vector3{1, 0, 0}, inv * Vector3{0, 1, 0}, inv * Vector3{0, 0, 1}, {}};
            view.t = view.ApplyVector(ct->position()) * -1.0f;
            float halfH = cam_.orthographicSize;
            if (std::fabs(halfH) < 1e-9f) halfH = 1e-9f;
            float halfW = halfH * cam_.aspect();
            Affine screen{{width_ / (2.0f * halfW), 0, 0},
                          {0, -height_ / (2.0f * halfH), 0},
                          {0, 0, 1},
                          {width_ * 0.5f, height_ * 0.5f, 0}};
            toDraw_ = screen * view;
            if (s_.viewVersion == 0 || width_ != s_.lastWidth || height_ != s_.lastHeight ||
                !(toDraw_ == s_.lastView)) {
                ++s_.viewVersion;
                s_.lastView = toDraw_;
                s_.lastWidth = width_;
                s_.lastHeight = height_;
            }
            view_ = s_.viewVersion;
        }
    }

    void Gather();
    void Draw();

private:
    bool Project(Vector3 world, Vector2& out, float& depth) const {
        if (ortho_) {
            Vector3 d = toDraw_.Apply(world);
            depth = d.z;
            out = {d.x, d.y};
            return std::isfinite(out.x) && std::isfinite(out.y);
        }
        Vector3 s = cam_.WorldToScreenPoint(world);
        depth = s.z;
        out = cam_.ToDrawPoint(s);
        if (!std::isfinite(out.x) || !std::isfinite(out.y)) return false;
        return s.z > cam_.nearClipPlane * 0.5f;
    }
    bool ProjectBounds(const Transform& t, const Bounds& local, ScreenRect& r, float& depth);
    float PixelsPerUnit(float depth) const {
        float u = cam_.WorldUnitsPerPixel(depth);
        return u > 1e-9f ? 1.0f / u : 0.0f;
    }
    bool InCullingMask(int layer) const {
        return layer >= 0 && layer <= 31 && (cullingMask_ & (1u << static_cast<unsigned>(layer))) != 0;
    }
    bool Visible(const Component& c) const {
        return c.enabled() && !c.IsDestroyed() && InCullingMask(c.gameObject()->layer());
    }
    void Record(const Component& c, const char* kind, ScreenRect r, Color color, int order, float depth,
                const std::string& text = {}) {
        if (records_) records_->push_back({c.gameObject()->name(), kind, r.min, r.max, color, order, depth, text});
    }
    void CollectOutlines();
    const Outline* OutlineOf(const Component& c) const { return OutlineOf(c.gameObject()); }
    const Outline* OutlineOf(const SceneObject* o) const {
        if (s_.outlines.empty()) return nullptr;
        auto it = std::lower_bound(s_.outlines.begin(), s_.outlines.end(), o,
                                   [](const auto& entry, const SceneObject* key) { return entry.first < key; });
        return it != s_.outlines.end() && it->first == o ? it->second : nullptr;
    }
    void Push(Item item) {
        item.handle =
            static_cast<std::uint64_t>(item.component->HandleSlot()) << 32 | item.component->HandleGeneration();
        item.onTop = onTopLayer_ >= 0 && item.component->gameObject()->layer() == onTopLayer_;
        if (item.mesh) item.meshKind = item.mesh->kind();
        s_.items.push_back(item);
    }
    // The change counts a mesh entry's kept inputs are checked against.
    struct MeshCounts {
        std::uint64_t mesh, bounds, color, layer;
    };
    bool ProjectionStands(MeshEntry& e, const MeshCounts& counts) const;
    // `stands`: the entry's projection stands (see ProjectionStands).
    void AddMesh(MeshEntry& e, const MeshCounts& counts, bool stands);
    // Puts the items in painter's order (see Sorted).
    void Sort();
    const Item& Sorted(std::size_t i) const { return s_.items[s_.order[i]]; }
    void CullCovered();
    void DrawMesh(const Item& item, bool covered);
    void DrawMeshShape(const MeshRenderer& mr, const Mesh& mesh, ScreenRect r, Color c, float depth, float grow);
    void DrawTube(const MeshRenderer& mr, const Mesh& mesh, Color c, float depth, float grow);
    // `draw()` appends the shape of `key` (and `path`, when given); the entry's block stands in for it when the
    // inputs are those of the block.
    template <typename Tessellate>
    void Cached(ShapeCache::Entry& e, const ShapeKey& key, const std::vector<Vector2>* path, Tessellate draw);
    void DrawGenerated(const MeshRenderer& mr, const Mesh& mesh, Color c);
    void AddSprite(SpriteRenderer& sr);
    void DrawSprite(const Item& item);
    void DrawSpriteShape(const SpriteRenderer& sr, ScreenRect r, Color c, float grow);
    // Polygon corners of a flat shape in its local plane into `out`; none for shapes drawn in their rectangle.
    int ShapeCorners(const Transform& t, SpriteShape shape, Vector2 size, bool flipY, bool textured, Vector2* out);
    void AddText(TextMesh& tm);
    void AddParticles(ParticleSystem& ps);
    void DrawParticles(const Item& item);

    // While the items drawn are those of the last frame in the same order, each re-emitted from the cache, the list
    // already holds their shapes at the same place: they are stepped over instead of copied. The first item drawn
    // otherwise ends that, cutting the list back to the shapes stepped over.
    bool keeping_ = false;
    std::size_t keptVertices_ = 0, keptIndices_ = 0;
    void StopKeeping();
    std::size_t CommandsNow() const { return keeping_ ? (keptIndices_ > 0 ? 1 : 0) : dl_.commands.size(); }
    std::size_t IndicesNow() const { return keeping_ ? keptIndices_ : dl_.indices.size(); }

    // Whether the shapes drawn since it was last set were all re-emitted from the cache.
    bool reused_ = true;
    Camera& cam_;
    DrawList& dl_;
    std::vector<RenderRecord>* records_;
    RenderStats* stats_;
    FrameScratch& s_;
    Affine toDraw_;
    float width_ = 0, height_ = 0;
    bool ortho_ = false;
    unsigned cullingMask_ = 0;
    // The layer whose renderers are drawn last ("AlwaysOnTop"), or -1 while no layer has that name.
    int onTopLayer_ = LayerMask::NameToLayer("AlwaysOnTop");
    // The handle of the item being drawn: its renderer's shape cache entries.
    std::uint64_t drawing_ = 0;
    // This frame's orthographic view (see FrameScratch::viewVersion); 0 for a perspective one.
    std::uint64_t view_ = 0;
};

bool FrameBuilder::ProjectBounds(const Transform& t, const Bounds& local, ScreenRect& r, float& depth) {
    const Affine& pose = s_.poses.Of(t);
    const Bounds world(pose.Apply(local.center), pose.ApplyExtents(local.extents) * 2.0f);
    if (ortho_) {
        Vector3 c = toDraw_.Apply(world.center), e = toDraw_.ApplyExtents(world.extents);
        depth = c.z;
        r.min = {c.x - e.x, c.y - e.y};
        r.max = {c.x + e.x, c.y + e.y};
        if (!std::isfinite(r.min.x) || !std::isfinite(r.min.y) || !std::isfinite(r.max.x) || !std::isfinite(r.max.y))
            return false;
    } else {
        Vector3 lo = world.min(), hi = world.max();
        bool any = false;
        float d;
        Project(world.center, r.min, depth);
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
    }
    return r.max.x >= 0 && r.max.y >= 0 && r.min.x <= width_ && r.min.y <= height_;
}

void FrameBuilder::CollectOutlines() {
    s_.outlines.clear();
    EnabledComponents<Outline>::ForEach([&](Outline* o) {
        if (o->Draws()) s_.outlines.emplace_back(o->gameObject(), o);
    });
    // The first outline of an object (in instance-id order) is the one drawn.
    std::stable_sort(s_.outlines.begin(), s_.outlines.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

void FrameBuilder::Gather() {
    CollectOutlines();
    const std::uint64_t listAt = EnabledComponents<MeshRenderer>::List().changes();
    if (s_.meshListAt != listAt) {
        AlignMeshEntries(s_.meshes, s_.spareMeshes);
        s_.meshListAt = listAt;
    }
    const MeshCounts counts{MeshFilter::ChangeCount(), Mesh::BoundsChangeCount(), Material::ColorChangeCount(),
                            SceneObject::LayerChangeCount()};
    // Most renderers lie off the screen and are stepped over on their entry and transform alone; the others wait
    // on memory for the renderer itself: each is asked for a few steps ahead of its turn.
    std::vector<MeshEntry>& meshes = s_.meshes;
    constexpr std::size_t kAhead = 8;
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        if (i + kAhead < meshes.size()) {
            // The lines of the transform's parent link and change count; the renderer's flags and sorting order.
            const MeshEntry& next = meshes[i + kAhead];
            const char* transform = reinterpret_cast<const char*>(next.transform);
            __builtin_prefetch(transform + 64);
            __builtin_prefetch(transform + 144);
            if (next.projectedView != view_ || view_ == 0 || !next.offScreen) {
                const char* renderer = reinterpret_cast<const char*>(next.renderer);
                for (std::size_t line = 0; line < sizeof(MeshRenderer); line += 64)
                    __builtin_prefetch(renderer + line);
                __builtin_prefetch(transform);
            }
        }
        MeshEntry& e = meshes[i];
        const bool stands = ProjectionStands(e, counts);
        if (stands && e.offScreen) {
            if (stats_) ++stats_->culled;
            continue;
        }
        AddMesh(e, counts, stands);
    }
    EnabledComponents<SpriteRenderer>::ForEach([&](SpriteRenderer* sr) {
        if (Visible(*sr) && sr->sprite) AddSprite(*sr);
    });
    EnabledComponents<TextMesh>::ForEach([&](TextMesh* tm) {
        if (Visible(*tm) && !tm->text.empty()) AddText(*tm);
    });
    EnabledComponents<ParticleSystem>::ForEach([&](ParticleSystem* ps) {
        if (Visible(*ps) && ps->particleCount() > 0) AddParticles(*ps);
    });
}

void FrameBuilder::Draw() {
    Sort();
    CullCovered();
    // The background: the leading items drawn exactly as in the frame before (the same renderers in the same order,
    // each re-emitted from the cache). Its version changes whenever its drawing does.
    s_.sequence.clear();
    std::size_t background = 0, backgroundCommands = 0, backgroundIndices = 0;
    bool inBackground = true;
    // The shapes' cache entries lie by handle slot, far apart: each is asked for a few items ahead of its turn.
    constexpr std::size_t kAhead = 8;
    for (std::size_t i = 0; i < s_.items.size(); ++i) {
        if (i + kAhead < s_.items.size()) s_.shapes.Prefetch(Sorted(i + kAhead).handle);
        if (i + kAhead / 2 < s_.items.size()) s_.shapes.PrefetchBlock(Sorted(i + kAhead / 2).handle);
        const Item& item = Sorted(i);
        if (keeping_ &&
            (item.kind != ItemKind::Mesh || i >= s_.lastSequence.size() || s_.lastSequence[i] != item.handle))
            StopKeeping();
        const std::size_t commandsBefore = CommandsNow(), indicesBefore = IndicesNow();
        s_.sequence.push_back(item.handle);
        drawing_ = item.handle;
        reused_ = item.kind == ItemKind::Mesh;
        switch (item.kind) {
        case ItemKind::Mesh:
            DrawMesh(item, s_.covered[i] != 0);
            break;
        case ItemKind::Sprite:
            DrawSprite(item);
            break;
        case ItemKind::Text: {
            const auto& tm = static_cast<const TextMesh&>(*item.component);
            const DrawText& text = s_.texts[item.text];
            dl_.AddText(text);
            Record(tm, "Text", item.rect, tm.color, tm.sortingOrder, item.depth, tm.text);
            break;
        }
        case ItemKind::Particles:
            DrawParticles(item);
            break;
        }
        if (!inBackground) continue;
        if (reused_ && i < s_.lastSequence.size() && s_.lastSequence[i] == s_.sequence.back()) {
            ++background;
            backgroundCommands = CommandsNow();
            backgroundIndices = IndicesNow();
        } else {
            inBackground = false;
            backgroundCommands = commandsBefore;
            backgroundIndices = indicesBefore;
        }
    }
    StopKeeping();
    if (background > 0) {
        if (background != s_.lastBackground) ++s_.backgroundVersion;
        dl_.MarkBackground(backgroundCommands, backgroundIndices, s_.backgroundVersion);
    }
    s_.lastBackground = background;
    std::swap(s_.sequence, s_.lastSequence);
    if (stats_) stats_->objects = static_cast<int>(s_.items.size());
}

void FrameBuilder::Sort() {
    // The id makes the order total: there is one painter's order, however it is found.
    const std::vector<Item>& items = s_.items;
    auto before = [&items](std::uint32_t x, std::uint32_t y) {
        const Item &a = items[x], &b = items[y];
        if (a.onTop != b.onTop) return b.onTop;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.id < b.id;
    };
    // The renderers are gathered in much the same order from frame to frame, and mostly stand in the same painter's
    // order: last frame's order is kept when it still is one (each item before the next).
    bool kept = s_.order.size() == items.size();
    for (std::size_t k = 1; kept && k < s_.order.size(); ++k)
        kept = before(s_.order[k - 1], s_.order[k]);
    if (!kept) {
        s_.order.resize(items.size());
        for (std::size_t k = 0; k < s_.order.size(); ++k)
            s_.order[k] = static_cast<std::uint32_t>(k);
        std::sort(s_.order.begin(), s_.order.end(), before);
    }
}

void FrameBuilder::StopKeeping() {
    if (!keeping_) return;
    keeping_ = false;
    // What was stepped over is one run of untextured triangles from the start, as drawing it anew makes it.
    dl_.vertices.resize(std::min(keptVertices_, dl_.vertices.size()));
    dl_.indices.resize(std::min(keptIndices_, dl_.indices.size()));
    dl_.texts.clear();
    dl_.commands.clear();
    if (!dl_.indices.empty()) {
        DrawCommand cmd;
        cmd.kind = DrawCommand::Kind::Triangles;
        cmd.indexCount = static_cast<std::uint32_t>(dl_.indices.size());
        dl_.commands.push_back(cmd);
    }
}

bool FrameBuilder::ProjectionStands(MeshEntry& e, const MeshCounts& counts) const {
    // The lanes' seats and trays below the screen are most of the board's renderers, and most of those on it stand
    // still: neither is projected again.
    if (view_ == 0 || e.projectedView != view_ || e.meshAt != counts.mesh || !e.mesh ||
        !e.transform->UnchangedSince(e.projectedAt))
        return false;
    if (e.boundsAt == counts.bounds) return true;
    if (!(e.projectedBounds == e.mesh->bounds())) return false;
    e.boundsAt = counts.bounds;
    return true;
}

void FrameBuilder::AddMesh(MeshEntry& e, const MeshCounts& counts, bool stands) {
    MeshRenderer& mr = *e.renderer;
    if (!mr.enabled() || mr.IsDestroyed()) return;
    if (e.layerAt != counts.layer) {
        e.layer = e.owner->layer();
        e.layerAt = counts.layer;
    }
    if (!InCullingMask(e.layer)) return;
    if (e.meshAt != counts.mesh || !e.mesh) {
        e.mesh = mr.drawnMesh();
        e.meshAt = counts.mesh;
    }
    const Mesh* mesh = e.mesh;
    if (!mesh) {
        if (stats_) ++stats_->culled;
        e.projectedView = 0;
        return;
    }
    if (!stands) {
        e.offScreen = !ProjectBounds(*e.transform, mesh->bounds(), e.rect, e.depth);
        e.projectedView = view_;
        e.projectedAt = Transform::ChangeCount();
        e.projectedBounds = mesh->bounds();
        e.boundsAt = counts.bounds;
    }
    if (e.offScreen) {
        if (stats_) ++stats_->culled;
        return;
    }
    if (e.colorAt != counts.color) {
        e.color = mr.drawColor();
        e.colorAt = counts.color;
    }
    Item item{mr.sortingOrder, e.depth, e.id, ItemKind::Mesh, &mr, mesh, OutlineOf(e.owner), e.rect, e.color, 0};
    item.handle = e.handle;
    item.onTop = onTopLayer_ >= 0 && e.layer == onTopLayer_;
    item.meshKind = mesh->kind();
    s_.items.push_back(item);
}

namespace {
// The corner radius in pixels of a box shape as shapes::Box draws it in `r` (0: square corners).
float BoxCorner(const Mesh& mesh, ScreenRect r) {
    const float smaller = std::max(0.0f, std::min(r.width(), r.height()));
    const float fraction = mesh.kind() == MeshKind::Box ? 0.18f : mesh.cornerRadius;
    const float radius = std::min({smaller * std::clamp(fraction, 0.0f, 0.5f), r.width() * 0.5f, r.height() * 0.5f});
    return radius <= 0.5f ? 0.0f : radius;
}

// Whether the disc at `c` of radius `rho` lies inside the rounded rectangle `r` with corners of `radius`: the
// rounded rectangle is its inner rectangle grown by a disc of the radius.
bool DiscInside(ScreenRect r, float radius, Vector2 c, float rho) {
    // The drawn corners are chords of the arc (six steps a quarter turn), a little inside it.
    const float round = radius * 0.985f;
    const float inset = radius;
    const float x0 = r.min.x + inset, x1 = r.max.x - inset, y0 = r.min.y + inset, y1 = r.max.y - inset;
    if (!(x0 <= x1 && y0 <= y1)) return false;
    if (rho <= round) {
        const float dx = std::max({x0 - c.x, 0.0f, c.x - x1}), dy = std::max({y0 - c.y, 0.0f, c.y - y1});
        return dx * dx + dy * dy <= (round - rho) * (round - rho);
    }
    const float m = rho - round;
    return c.x >= x0 + m && c.x <= x1 - m && c.y >= y0 + m && c.y <= y1 - m;
}
} // namespace

void FrameBuilder::CullCovered() {
    // A ball wholly under an opaque box drawn after it (a closed box's balls under its lid) leaves no pixel: it is
    // not drawn. Boxes are looked up by the screen cell of the ball's centre.
    const std::size_t n = s_.items.size();
    s_.covered.assign(n, 0);
    const int columns = std::clamp(static_cast<int>(width_ / kCoverCell) + 1, 1, 256);
    const int rows = std::clamp(static_cast<int>(height_ / kCoverCell) + 1, 1, 256);
    const std::size_t cells = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    if (s_.coverCells.size() < cells) s_.coverCells.resize(cells);
    for (std::size_t k = 0; k < cells; ++k)
        s_.coverCells[k].clear();
    auto cellOf = [&](float v, int count) {
        return std::clamp(static_cast<int>(std::floor(v / kCoverCell)), 0, count - 1);
    };
    bool anyBox = false;
    for (std::size_t i = 0; i < n; ++i) {
        const Item& item = Sorted(i);
        if (item.kind != ItemKind::Mesh || !(item.color.a >= 1.0f)) continue;
        const MeshKind kind = item.meshKind;
        if (kind != MeshKind::Box && kind != MeshKind::RoundedBox) continue;
        const ScreenRect& r = item.rect;
        if (!(r.max.x > 0 && r.max.y > 0 && r.min.x < width_ && r.min.y < height_)) continue;
        for (int y = cellOf(r.min.y, rows); y <= cellOf(r.max.y, rows); ++y)
            for (int x = cellOf(r.min.x, columns); x <= cellOf(r.max.x, columns); ++x)
                s_.coverCells[static_cast<std::size_t>(y * columns + x)].push_back(static_cast<std::uint32_t>(i));
        anyBox = true;
    }
    if (!anyBox) return;
    for (std::size_t i = 0; i < n; ++i) {
        const Item& item = Sorted(i);
        if (item.kind != ItemKind::Mesh || item.meshKind != MeshKind::Sphere) continue;
        const ScreenRect& r = item.rect;
        const Vector2 c = r.center();
        if (!std::isfinite(c.x) || !std::isfinite(c.y)) continue;
        // The ball's rim, its one-pixel soft edge and its outline: every pixel centre it fills lies in that disc.
        float rho = std::max(0.0f, std::min(r.width(), r.height())) * 0.5f + 1.05f;
        if (item.outline) rho += std::clamp(item.outline->outlineWidth, 0.0f, 64.0f);
        for (std::uint32_t j :
             s_.coverCells[static_cast<std::size_t>(cellOf(c.y, rows) * columns + cellOf(c.x, columns))]) {
            if (j <= i) continue;
            const Item& box = Sorted(j);
            if (DiscInside(box.rect, BoxCorner(*box.mesh, box.rect), c, rho)) {
                s_.covered[i] = 1;
                break;
            }
        }
    }
}

void FrameBuilder::DrawMesh(const Item& item, bool covered) {
    const auto& mr = static_cast<const MeshRenderer&>(*item.component);
    ShapeCache::Entry& own = s_.shapes.For(drawing_, 0);
    if (own.covered != covered) {
        StopKeeping();
        reused_ = false;
    }
    own.covered = covered;
    if (const Outline* o = item.outline) {
        float w = std::clamp(o->outlineWidth, 0.0f, 64.0f);
        if (!covered) DrawMeshShape(mr, *item.mesh, item.rect.Grown(w), o->outlineColor, item.depth, w);
        Record(mr, "Outline", item.rect.Grown(w), o->outlineColor, mr.sortingOrder, item.depth);
    }
    if (!covered) DrawMeshShape(mr, *item.mesh, item.rect, item.color, item.depth, 0);
    if (records_) Record(mr, MeshKindName(item.mesh->kind()), item.rect, item.color, mr.sortingOrder, item.depth);
}

template <typename Tessellate> void FrameBuilder::Cached(ShapeCache::Entry& e, const ShapeKey& key,
                                                         const std::vector<Vector2>* path, Tessellate draw) {
    if (e.valid && e.key == key && (!path || *path == e.path)) {
        if (!keeping_) {
            dl_.AddBlock(e.vertices.data(), e.vertices.size(), e.indices.data(), e.indices.size());
        } else if (!e.vertices.empty() && !e.indices.empty()) {
            // The block the last frame emitted here: the list still holds it.
            keptVertices_ += e.vertices.size();
            keptIndices_ += e.indices.size();
        }
        return;
    }
    StopKeeping();
    reused_ = false;
    const std::size_t v0 = dl_.vertices.size(), i0 = dl_.indices.size();
    if (e.valid && !path && e.moves < kMovesBeforeRedraw && key.kind == e.key.kind && key.color == e.key.color &&
        key.size == e.key.size && key.rect.width() == e.key.rect.width() && key.rect.height() == e.key.rect.height()) {
        // The same shape moved (a ball riding the dock): the block made for it, moved along. The entry moves with
        // it, so that a shape that stops is re-emitted as it stands; it is made anew now and then, so that the
        // rounding of the moves never adds up.
        const Vector2 by = key.rect.min - e.key.rect.min;
        for (DrawVertex& v : e.vertices)
            v.position += by;
        e.key = key;
        ++e.moves;
        dl_.AddBlock(e.vertices.data(), e.vertices.size(), e.indices.data(), e.indices.size());
        if (stats_) ++stats_->moved;
        return;
    }
    e.moves = 0;
    draw();
    e.key = key;
    if (path) e.path = *path;
    e.vertices.assign(dl_.vertices.begin() + static_cast<std::ptrdiff_t>(v0), dl_.vertices.end());
    e.indices.resize(dl_.indices.size() - i0);
    const auto base = static_cast<std::uint32_t>(v0);
    e.valid = true;
    for (std::size_t i = 0; i < e.indices.size(); ++i) {
        const std::uint32_t index = dl_.indices[i0 + i];
        // A shape names only its own vertices; one that did not is not kept.
        if (index < base || index - base >= e.vertices.size()) e.valid = false;
        e.indices[i] = index - base;
    }
}

void FrameBuilder::DrawMeshShape(const MeshRenderer& mr, const Mesh& mesh, ScreenRect r, Color c, float depth,
                                 float grow) {
    bool silhouette = grow > 0;
    ShapeKey key{mesh.kind(), r, c, mesh.cornerRadius};
    switch (mesh.kind()) {
    case MeshKind::Box:
        Cached(s_.shapes.For(drawing_, silhouette), key, nullptr, [&] { shapes::Box(dl_, r, c, 0.18f, silhouette); });
        break;
    case MeshKind::RoundedBox:
        Cached(s_.shapes.For(drawing_, silhouette), key, nullptr,
               [&] { shapes::Box(dl_, r, c, mesh.cornerRadius, silhouette); });
        break;
    case MeshKind::Sphere:
        Cached(s_.shapes.For(drawing_, silhouette), key, nullptr, [&] { shapes::Ball(dl_, r, c, silhouette); });
        break;
    case MeshKind::Cylinder:
    case MeshKind::Capsule:
        Cached(s_.shapes.For(drawing_, silhouette), key, nullptr, [&] { shapes::Capsule(dl_, r, c, silhouette); });
        break;
    case MeshKind::Quad:
        Cached(s_.shapes.For(drawing_, silhouette), key, nullptr, [&] { dl_.AddRect(r.min, r.max, c); });
        break;
    case MeshKind::Tube:
        DrawTube(mr, mesh, c, depth, grow);
        break;
    case MeshKind::Generated:
        StopKeeping();
        reused_ = false;
        if (!silhouette) DrawGenerated(mr, mesh, c);
        break;
    }
}

void FrameBuilder::DrawTube(const MeshRenderer& mr, const Mesh& mesh, Color c, float depth, float grow) {
    std::vector<Vector2>& pts = s_.points;
    pts.clear();
    const Affine& pose = s_.poses.Of(*mr.transform());
    float d;
    for (const Vector3& p : mesh.path) {
        Vector2 s;
        if (Project(pose.Apply(p), s, d)) pts.push_back(s);
    }
    float scale = std::fabs(mr.transform()->lossyScale().x);
    float width = 2.0f * mesh.radius * scale * PixelsPerUnit(depth) + 2.0f * grow;
    // The closed flag is the mesh's own and does not change; the path and the width say the rest.
    ShapeKey key{MeshKind::Tube, {}, c, mesh.closed ? width : -width};
    Cached(s_.shapes.For(drawing_, grow > 0), key, &pts, [&] { shapes::Polyline(dl_, pts, mesh.closed, width, c); });
}

void FrameBuilder::DrawGenerated(const MeshRenderer& mr, const Mesh& mesh, Color c) {
    std::vector<DrawVertex>& verts = s_.vertices;
    verts.clear();
    const Affine& pose = s_.poses.Of(*mr.transform());
    bool perVertex = mesh.colors.size() == mesh.vertices.size();
    float d;
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        Vector2 s;
        Project(pose.Apply(mesh.vertices[i]), s, d);
        verts.push_back({s, Color32::From(perVertex ? mesh.colors[i] * c : c), {}});
    }
    std::vector<std::uint32_t>& idx = s_.indices;
    idx.clear();
    for (int t : mesh.triangles)
        idx.push_back(t < 0 ? 0xffffffffu : static_cast<std::uint32_t>(t));
    dl_.AddTriangles(verts.data(), static_cast<int>(verts.size()), idx.data(), static_cast<int>(idx.size()));
}

int FrameBuilder::ShapeCorners(const Transform& t, SpriteShape shape, Vector2 size, bool flipY, bool textured,
                               Vector2* out) {
    float w = size.x * 0.5f, h = size.y * 0.5f, top = flipY ? -h : h;
    Vector2 local[4];
    int n = 0;
    if (textured || shape == SpriteShape::Square) {
        local[0] = {-w, h}, local[1] = {w, h}, local[2] = {w, -h}, local[3] = {-w, -h};
        n = 4;
    } else if (shape == SpriteShape::Triangle) {
        local[0] = {0, top}, local[1] = {w, -top}, local[2] = {-w, -top};
        n = 3;
    } else if (shape == SpriteShape::Diamond) {
        local[0] = {0, h}, local[1] = {w, 0}, local[2] = {0, -h}, local[3] = {-w, 0};
        n = 4;
    }
    const Affine& pose = s_.poses.Of(t);
    float d;
    for (int i = 0; i < n; ++i)
        Project(pose.Apply({local[i].x, local[i].y, 0}), out[i], d);
    return n;
}

void FrameBuilder::AddSprite(SpriteRenderer& sr) {
    ScreenRect r;
    float depth;
    const Vector2 size = sr.sprite->size;
    if (!ProjectBounds(*sr.transform(), Bounds({}, {size.x, size.y, 0}), r, depth)) {
        if (stats_) ++stats_->culled;
        return;
    }
    Push({sr.sortingOrder, depth, sr.InstanceId(), ItemKind::Sprite, &sr, nullptr, OutlineOf(sr), r,
          sr.color * sr.drawColor(), 0});
}

void FrameBuilder::DrawSprite(const Item& item) {
    const auto& sr = static_cast<const SpriteRenderer&>(*item.component);
    if (const Outline* o = item.outline) {
        float w = std::clamp(o->outlineWidth, 0.0f, 64.0f);
        DrawSpriteShape(sr, item.rect.Grown(w), o->outlineColor, w);
        Record(sr, "Outline", item.rect.Grown(w), o->outlineColor, sr.sortingOrder, item.depth);
    }
    DrawSpriteShape(sr, item.rect, item.color, 0);
    if (records_) {
        const Sprite& sp = *sr.sprite;
        std::string kind = sp.texture ? "Sprite:Texture" : std::string("Sprite:") + SpriteShapeName(sp.shape);
        Record(sr, kind.c_str(), item.rect, item.color, sr.sortingOrder, item.depth);
    }
}

void FrameBuilder::DrawSpriteShape(const SpriteRenderer& sr, ScreenRect r, Color c, float grow) {
    const Sprite& s = *sr.sprite;
    bool textured = s.texture && grow <= 0;
    Vector2 corners[4];
    int n = ShapeCorners(*sr.transform(), s.shape, s.size, sr.flipY, s.texture != nullptr, corners);
    if (n == 0) {
        shapes::SpriteShapeFill(dl_, r, s.shape, c, sr.flipY);
        return;
    }
    if (!textured) {
        Grow(corners, n, grow);
        dl_.AddConvexPolygon(corners, n, c);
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
    if (!Project(s_.poses.Of(*tm.transform()).t, p, depth)) return;
    float size = tm.lineHeight() * std::fabs(tm.transform()->lossyScale().y) * PixelsPerUnit(depth);
    if (!(size >= 1.0f)) return;
    size = std::min(size, 1024.0f);
    int a = static_cast<int>(tm.anchor);
    int column = a % 3, row = a / 3;
    const std::uint32_t index = static_cast<std::uint32_t>(s_.items.size());
    if (s_.texts.size() <= index) s_.texts.resize(index + 1);
    DrawText& text = s_.texts[index];
    text.text = tm.text;
    text.size = size;
    text.color = Color32::From(tm.color);
    text.bold = tm.bold;
    text.italic = false;
    text.align = column == 0 ? TextAlign::Left : column == 1 ? TextAlign::Center : TextAlign::Right;
    // Lines after the first add the font's line spacing (about 1.17 of the size).
    float lines = static_cast<float>(std::count(tm.text.begin(), tm.text.end(), '\n'));
    float boxHeight = size * (1.0f + 1.17f * lines);
    text.position = {p.x, p.y - boxHeight * 0.5f * static_cast<float>(row)};
    // An estimate of the box for the record: the backend measures the real one.
    float w = size * 0.55f * static_cast<float>(tm.text.size());
    float left = text.position.x - w * 0.5f * static_cast<float>(column);
    ScreenRect r{{left, text.position.y}, {left + w, text.position.y + boxHeight}};
    Push({tm.sortingOrder, depth, tm.InstanceId(), ItemKind::Text, &tm, nullptr, nullptr, r, tm.color, index});
}

void FrameBuilder::AddParticles(ParticleSystem& ps) {
    float depth;
    Vector2 origin;
    Project(s_.poses.Of(*ps.transform()).t, origin, depth);
    Push({ps.sortingOrder, depth, ps.InstanceId(), ItemKind::Particles, &ps, nullptr, nullptr, {}, ps.startColor, 0});
}

void FrameBuilder::DrawParticles(const Item& item) {
    const auto& ps = static_cast<const ParticleSystem&>(*item.component);
    ScreenRect all{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    float ppu = PixelsPerUnit(item.depth);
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
    Record(ps, "Particles", all, ps.startColor, ps.sortingOrder, item.depth);
}

} // namespace

Color SceneRenderer::BuildFrame(DrawList& out, std::vector<RenderRecord>* records, Camera* camera, RenderStats* stats) {
    if (!camera) camera = Camera::Instance();
    FrameScratch& s = Scratch();
    // The list holds the last frame when it is the one that frame was built into and nobody cleared it since.
    const bool keep = camera && s.lastList == &out && out.builtFrame != 0 && out.builtFrame == s.frames &&
                      out.vertices.size() >= s.lastVertices && out.indices.size() >= s.lastIndices;
    if (!keep) out.Clear();
    out.backgroundCommands = 0;
    out.backgroundVersion = 0;
    out.builtFrame = 0;
    s.lastList = nullptr;
    Color background = camera ? camera->backgroundColor : Color::Black();
    if (camera) {
        FrameBuilder builder(*camera, out, records, stats, keep);
        builder.Gather();
        builder.Draw();
        out.builtFrame = ++s.frames;
        s.lastList = &out;
        s.lastVertices = out.vertices.size();
        s.lastIndices = out.indices.size();
    }
    OnDrawOverlay.Raise(out);
    return background;
}

} // namespace platform::render

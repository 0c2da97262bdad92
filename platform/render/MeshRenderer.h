// A mesh on a scene object (MeshFilter) and the renderer that draws it with the procedural look.
#pragma once

#include "platform/render/Mesh.h"
#include "platform/render/detail/Renderer.h"

#include <memory>

namespace platform::render {

class MeshFilter : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> m) : sharedMesh(std::move(m)) {}
    explicit MeshFilter(MeshKind kind) : sharedMesh(Mesh::Primitive(kind)) {}

    std::shared_ptr<Mesh> sharedMesh;
};

class MeshRenderer : public Renderer {
public:
    MeshRenderer() { ListWhileEnabled(EnabledComponents<MeshRenderer>::List()); }
    explicit MeshRenderer(std::shared_ptr<Material> m) : MeshRenderer() { SetSharedMaterial(std::move(m)); }

    // The object's MeshFilter mesh, or null.
    std::shared_ptr<Mesh> mesh() const;
    // The same without sharing it: for drawing, valid until the filter's mesh changes.
    const Mesh* drawnMesh() const;

    // Asks memory ahead for what drawing reads next, for a walk over many renderers: stage 0 the filter's handle
    // slot and the material slots, stage 1 (once those are in) the filter and the first material.
    void PrefetchDrawData(int stage) const;

protected:
    Bounds localBounds() const override;

public:
    // What the frame builder found when it last left this renderer out as lying off the screen: the view, the
    // transform change count and the mesh's bounds then. While all three stand, it is off the screen still.
    struct OffScreen {
        std::uint64_t view = 0, at = 0;
        Bounds bounds;
    };
    mutable OffScreen offScreen;

private:
    MeshFilter* filter() const;
    // The object's filter as last found; looked up again when it is gone or moved.
    mutable Handle<MeshFilter> filter_;
};

} // namespace platform::render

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
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Material> m) { SetSharedMaterial(std::move(m)); }

    // The object's MeshFilter mesh, or null.
    std::shared_ptr<Mesh> mesh() const;

protected:
    Bounds localBounds() const override;
};

} // namespace platform::render

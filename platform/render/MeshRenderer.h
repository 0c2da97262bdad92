// A mesh on a scene object (MeshFilter) and the renderer that draws it with the procedural look.
#pragma once

#include "platform/render/Mesh.h"
#include "platform/render/detail/Renderer.h"

#include <memory>

namespace platform::render {

class MeshFilter : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> m) : mesh_(std::move(m)) {}
    explicit MeshFilter(MeshKind kind) : mesh_(Mesh::Primitive(kind)) {}
    MeshFilter(const MeshFilter&) = default;
    ~MeshFilter() override { Changed(); }

    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) {
        mesh_ = std::move(mesh);
        Changed();
    }

    // A process-wide count of changes to the mesh a renderer finds: every filter destroyed or given another mesh
    // takes the next count. While it stands, a renderer that found a mesh finds the same one (a renderer keeps the
    // filter it found while that one lasts; only one without a mesh can find a filter made since).
    static std::uint64_t ChangeCount() { return changes_; }

protected:
    void OnDestroy() override { Changed(); }

private:
    static void Changed() { ++changes_; }
    std::shared_ptr<Mesh> mesh_;
    static inline std::uint64_t changes_ = 0;
};

class MeshRenderer : public Renderer {
public:
    MeshRenderer() { ListWhileEnabled(EnabledComponents<MeshRenderer>::List()); }
    explicit MeshRenderer(std::shared_ptr<Material> m) : MeshRenderer() { SetSharedMaterial(std::move(m)); }

    // The object's MeshFilter mesh, or null.
    std::shared_ptr<Mesh> mesh() const;
    // The same without sharing it: for drawing, valid while MeshFilter::ChangeCount() stands.
    const Mesh* drawnMesh() const;

protected:
    Bounds localBounds() const override;

private:
    MeshFilter* filter() const;
    // The object's filter as last found; looked up again when it is gone or moved.
    mutable Handle<MeshFilter> filter_;
};

} // namespace platform::render

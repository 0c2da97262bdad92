#include "platform/render/MeshRenderer.h"

#include "platform/core/SceneObject.h"

namespace platform::render {

const Mesh* MeshRenderer::drawnMesh() const {
    MeshFilter* filter = filter_.Get();
    if (!filter || filter->gameObject() != gameObject()) {
        filter = gameObject() ? gameObject()->GetComponent<MeshFilter>() : nullptr;
        filter_ = Handle<MeshFilter>(filter);
    }
    return filter ? filter->sharedMesh.get() : nullptr;
}

std::shared_ptr<Mesh> MeshRenderer::mesh() const {
    const Mesh* drawn = drawnMesh();
    return drawn ? filter_.Get()->sharedMesh : nullptr;
}

Bounds MeshRenderer::localBounds() const {
    auto m = mesh();
    return m ? m->bounds() : Bounds();
}

} // namespace platform::render

#include "platform/render/MeshRenderer.h"

#include "platform/core/SceneObject.h"

namespace platform::render {

MeshFilter* MeshRenderer::filter() const {
    MeshFilter* filter = filter_.Get();
    if (!filter || filter->gameObject() != gameObject()) {
        filter = gameObject() ? gameObject()->GetComponent<MeshFilter>() : nullptr;
        filter_ = Handle<MeshFilter>(filter);
    }
    return filter;
}

const Mesh* MeshRenderer::drawnMesh() const {
    MeshFilter* f = filter();
    return f ? f->sharedMesh().get() : nullptr;
}

// The filter found is used as it is: on an object being destroyed its handle no longer resolves.
std::shared_ptr<Mesh> MeshRenderer::mesh() const {
    MeshFilter* f = filter();
    return f ? f->sharedMesh() : nullptr;
}

Bounds MeshRenderer::localBounds() const {
    auto m = mesh();
    return m ? m->bounds() : Bounds();
}

} // namespace platform::render

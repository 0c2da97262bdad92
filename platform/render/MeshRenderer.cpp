#include "platform/render/MeshRenderer.h"

#include "platform/core/SceneObject.h"

namespace platform::render {

std::shared_ptr<Mesh> MeshRenderer::mesh() const {
    auto* filter = gameObject() ? gameObject()->GetComponent<MeshFilter>() : nullptr;
    return filter ? filter->sharedMesh : nullptr;
}

Bounds MeshRenderer::localBounds() const {
    auto m = mesh();
    return m ? m->bounds() : Bounds();
}

} // namespace platform::render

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

void MeshRenderer::PrefetchDrawData(int stage) const {
    const auto& materials = sharedMaterials();
    const std::uint32_t slot = filter_.RawSlot();
    const bool inTable = slot != 0 && slot < detail::g_handleTable.count;
    if (stage == 0) {
        if (inTable) __builtin_prefetch(&detail::g_handleTable.slots[slot]);
        __builtin_prefetch(materials.data());
        return;
    }
    if (inTable) {
        const Object* filter = detail::g_handleTable.slots[slot].object;
        if (filter) __builtin_prefetch(filter);
    }
    if (!materials.empty() && materials.front()) __builtin_prefetch(materials.front().get());
}

const Mesh* MeshRenderer::drawnMesh() const {
    MeshFilter* f = filter();
    return f ? f->sharedMesh.get() : nullptr;
}

// The filter found is used as it is: on an object being destroyed its handle no longer resolves.
std::shared_ptr<Mesh> MeshRenderer::mesh() const {
    MeshFilter* f = filter();
    return f ? f->sharedMesh : nullptr;
}

Bounds MeshRenderer::localBounds() const {
    auto m = mesh();
    return m ? m->bounds() : Bounds();
}

} // namespace platform::render

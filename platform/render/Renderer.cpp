/*
 * Keeps a renderer's material slots, which stay shared until materials() or material() replaces
 * them with copies, once, as instanced_ records. Changing the slots here bumps
 * Material::colorChanges_, so that draw colours kept against that count are read again.
 * drawColor() and bounds() only read and never make copies.
 */
#include "platform/render/detail/Renderer.h"

#include "platform/core/Transform.h"

namespace platform::render {

// instanced_ is not copied, since both renderers' slots now point to the same materials.
Renderer::Renderer(const Renderer& other)
    : Component(other), sortingOrder(other.sortingOrder), sortingLayerID(other.sortingLayerID),
      renderingLayerMask(other.renderingLayerMask), slots_(other.slots_) {}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    slots_ = std::move(materials);
    instanced_ = false;
    ++Material::colorChanges_;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (slots_.empty())
        slots_.push_back(std::move(material));
    else
        slots_.front() = std::move(material);
    instanced_ = false;
    ++Material::colorChanges_;
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    if (!instanced_) {
        for (auto& slot : slots_)
            slot = Material::Instantiate(slot);
        instanced_ = true;
        ++Material::colorChanges_;
    }
    return slots_;
}

std::shared_ptr<Material> Renderer::material() {
    if (slots_.empty()) {
        slots_.push_back(std::make_shared<Material>());
        instanced_ = false;
        ++Material::colorChanges_;
    }
    return materials().front();
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
    // Set after the call, which clears it: material() then returns this very object, not a copy.
    instanced_ = true;
}

std::shared_ptr<Material> Renderer::GetMaterialAt(int index) {
    // Checked before materials(), so a bad index makes no copies.
    if (index < 0 || static_cast<size_t>(index) >= slots_.size()) return nullptr;
    return materials()[static_cast<size_t>(index)];
}

Color Renderer::drawColor() const {
    return slots_.empty() || !slots_.front() ? Color::White() : slots_.front()->color();
}

Bounds Renderer::bounds() const {
    Bounds local = localBounds();
    const Transform* t = transform();
    Vector3 lo = local.min(), hi = local.max();
    Bounds world(t->TransformPoint(lo), {});
    // Bits of i pick each axis's side: 5 gives (hi.x, lo.y, hi.z). Under rotation any corner may
    // be the outermost.
    for (int i = 0; i < 8; ++i) {
        Vector3 corner{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
        world.Encapsulate(t->TransformPoint(corner));
    }
    return world;
}

} // namespace platform::render

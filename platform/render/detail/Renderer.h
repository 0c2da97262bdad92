// Base of everything drawn in the world: material slots, sorting and the world bounds used for drawing and culling.
// `sharedMaterials` are the assets as assigned; the first call to `materials()`/`material()` replaces every slot by
// a copy this renderer owns, so later changes touch only this renderer.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Bounds.h"
#include "platform/render/Material.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::render {

class Renderer : public Component {
public:
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return slots_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    std::shared_ptr<Material> sharedMaterial() const { return slots_.empty() ? nullptr : slots_.front(); }
    void SetSharedMaterial(std::shared_ptr<Material> material);

    // Own copies, created on first access (an empty slot becomes a new default material).
    const std::vector<std::shared_ptr<Material>>& materials();
    std::shared_ptr<Material> material();
    void SetMaterial(std::shared_ptr<Material> material);
    // The material in a slot (own copy), null outside the slots.
    std::shared_ptr<Material> GetMaterialAt(int index);
    bool HasInstancedMaterials() const { return instanced_; }

    int sortingOrder = 0;
    int sortingLayerID = 0;
    std::uint32_t renderingLayerMask = 1;

    // Colour used to draw: the first material's colour, white without one.
    Color drawColor() const;
    virtual Bounds bounds() const;
    bool isVisible() const { return isActiveAndEnabled(); }

protected:
    Renderer() = default;
    Renderer(const Renderer& other);
    // Local bounds of what is drawn, before the transform.
    virtual Bounds localBounds() const { return Bounds({}, {1, 1, 1}); }

private:
    std::vector<std::shared_ptr<Material>> slots_;
    bool instanced_ = false;
};

} // namespace platform::render

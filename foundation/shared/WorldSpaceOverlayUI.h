// Lets a world-space interface element draw over the board: the material the element draws with is a hidden copy
// of its base material whose depth test uses `comparison` (by default the test that always passes).
#pragma once

#include "foundation/Essentials.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/render/Material.h"
#include "platform/ui/Graphic.h"

#include <memory>

namespace Kettlevane::Essentials {

class WorldSpaceOverlayUI : public platform::Component {
public:
    // The interface shader's depth-test mode property.
    static constexpr const char* DepthTestProperty = "_UIDepthTest";
    static constexpr int Always = 8;

    int comparison = Always;

    // The copy to draw with (made from `baseMaterial` on first use), its depth test set to `comparison`. Without a
    // base material, the base material as it is.
    std::shared_ptr<platform::render::Material>
    GetModifiedMaterial(const std::shared_ptr<platform::render::Material>& baseMaterial);
    // Set when enabled or disabled: the graphic's material is to be rebuilt.
    bool IsMaterialDirty() const { return _materialDirty; }
    void ClearMaterialDirty() { _materialDirty = false; }

protected:
    void Awake() override;
    void OnEnable() override { _materialDirty = true; }
    void OnDisable() override { _materialDirty = true; }

private:
    platform::Handle<platform::ui::Graphic> m_Graphic;
    std::shared_ptr<platform::render::Material> m_RenderMaterial;
    bool _materialDirty = false;
};

} // namespace Kettlevane::Essentials

/*
 * Hands out a private copy of the base material, created on the first request and reused
 * afterwards, so the depth test changes without touching the shared original.
 */
#include "foundation/shared/WorldSpaceOverlayUI.h"

#include "platform/core/SceneObject.h"

namespace Kettlevane::Essentials {

void WorldSpaceOverlayUI::Awake() {
    m_Graphic = platform::Handle<platform::ui::Graphic>(gameObject()->GetComponent<platform::ui::Graphic>());
}

std::shared_ptr<platform::render::Material>
WorldSpaceOverlayUI::GetModifiedMaterial(const std::shared_ptr<platform::render::Material>& baseMaterial) {
    if (!baseMaterial) return baseMaterial;
    if (!m_RenderMaterial) {
        m_RenderMaterial = platform::render::Material::Instantiate(*baseMaterial);
        m_RenderMaterial->SetName(baseMaterial->name() + " CustomZTestUI");
        m_RenderMaterial->hidden = true;
    }
    static const int depthTestId = platform::render::Material::PropertyToID(DepthTestProperty);
    // Written on each call, not only when the copy is made, so a changed `comparison` takes effect
    // at the next request.
    m_RenderMaterial->SetInt(depthTestId, comparison);
    return m_RenderMaterial;
}

} // namespace Kettlevane::Essentials

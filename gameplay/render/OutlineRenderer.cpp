/*
 * Switches a set of shell renderers on and off together and keeps their shared material in step. A
 * material set while the outline is hidden is only stored, and Refresh hands it to the shells when
 * they are next shown.
 */
#include "gameplay/render/OutlineRenderer.h"

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace gameplay {

void OutlineRenderer::SetMaterial(std::shared_ptr<platform::render::Material> material) {
    if (material == outlineMaterial_) return;
    outlineMaterial_ = std::move(material);
    if (!isShowing_) return;
    for (const auto& h : renderers)
        if (auto* shell = h.Get()) shell->SetSharedMaterial(outlineMaterial_);
}

void OutlineRenderer::SetEnabled(bool isEnabled) {
    if (isEnabled == isShowing_) return;
    isShowing_ = isEnabled;
    Refresh();
}

void OutlineRenderer::Refresh() {
    ++refreshes_;
    for (const auto& h : renderers) {
        auto* shell = h.Get();
        if (!shell) continue;
        if (isShowing_ && outlineMaterial_) shell->SetSharedMaterial(outlineMaterial_);
        shell->SetEnabled(isShowing_);
    }
}

void OutlineRenderer::OnDisable() {
    if (!isShowing_) return;
    // The state is dropped too, so the outline stays off after the component is enabled again
    // until SetEnabled(true) is called.
    isShowing_ = false;
    Refresh();
}

} // namespace gameplay

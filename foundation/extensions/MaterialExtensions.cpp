/*
 * Wraps material reads and writes so that a null material is skipped or yields a fallback. Getters
 * also ask whether the property exists, while setters pass the value straight on. The blend-mode
 * presets share one helper that writes the blend factors, depth write and render queue together,
 * using property ids looked up once.
 */
#include "foundation/extensions/MaterialExtensions.h"

namespace Kettlevane::Essentials {

namespace {

struct BlendIds {
    int src = platform::render::Material::PropertyToID("_SrcBlend");
    int dst = platform::render::Material::PropertyToID("_DstBlend");
    int zWrite = platform::render::Material::PropertyToID("_ZWrite");
};
// The ids are resolved on the first call and reused, so later blend changes do no name lookups.
const BlendIds& Ids() {
    static const BlendIds ids;
    return ids;
}

// Sets all four values at once, so switching presets leaves none of them over from the previous
// one. The material must not be null; the presets check that.
void SetBlend(platform::render::Material* m, int src, int dst, int zWrite, int queue) {
    m->SetInt(Ids().src, src);
    m->SetInt(Ids().dst, dst);
    m->SetInt(Ids().zWrite, zWrite);
    m->SetRenderQueue(queue);
}

} // namespace

void MaterialExtensions::SetAlpha(Material* m, float alpha) {
    if (m) m->SetColor(ColorWithAlpha(m, alpha));
}

// Replaces only the alpha: (1, 0.5, 0, 1) with alpha 0.25 gives (1, 0.5, 0, 0.25). A null material
// gives all zeros. The material itself is not changed.
platform::Color MaterialExtensions::ColorWithAlpha(const Material* m, float alpha) {
    if (!m) return {0, 0, 0, 0};
    auto c = m->color();
    return {c.r, c.g, c.b, alpha};
}

// The fallback covers both a null material and a property it does not have; the other getters
// follow the same pattern, with a zero vector or a null texture where no fallback is passed.
float MaterialExtensions::SafeGetFloat(const Material* m, int id, float fallback) {
    return m && m->HasProperty(id) ? m->GetFloat(id) : fallback;
}
int MaterialExtensions::SafeGetInt(const Material* m, int id, int fallback) {
    return m && m->HasProperty(id) ? m->GetInt(id) : fallback;
}
platform::Color MaterialExtensions::SafeGetColor(const Material* m, int id, platform::Color fallback) {
    return m && m->HasProperty(id) ? m->GetColor(id) : fallback;
}
platform::Vector4 MaterialExtensions::SafeGetVector(const Material* m, int id) {
    return m && m->HasProperty(id) ? m->GetVector(id) : platform::Vector4{};
}
std::shared_ptr<platform::render::Texture2D> MaterialExtensions::SafeGetTexture(const Material* m, int id) {
    return m && m->HasProperty(id) ? m->GetTexture(id) : nullptr;
}
void MaterialExtensions::SafeSetFloat(Material* m, int id, float v) {
    if (m) m->SetFloat(id, v);
}
void MaterialExtensions::SafeSetInt(Material* m, int id, int v) {
    if (m) m->SetInt(id, v);
}
void MaterialExtensions::SafeSetColor(Material* m, int id, platform::Color v) {
    if (m) m->SetColor(id, v);
}
void MaterialExtensions::SafeSetVector(Material* m, int id, platform::Vector4 v) {
    if (m) m->SetVector(id, v);
}
void MaterialExtensions::SafeSetTexture(Material* m, int id, std::shared_ptr<platform::render::Texture2D> v) {
    if (m) m->SetTexture(id, std::move(v));
}

void MaterialExtensions::SetKeyword(Material* m, const std::string& keyword, bool enabled) {
    if (!m) return;
    if (enabled)
        m->EnableKeyword(keyword);
    else
        m->DisableKeyword(keyword);
}

void MaterialExtensions::SafeSetRenderQueue(Material* m, int renderQueue) {
    if (m) m->SetRenderQueue(renderQueue);
}

void MaterialExtensions::SafeSetShader(Material* m, const std::string& shader) {
    // An empty name leaves the current shader in place.
    if (m && !shader.empty()) m->SetShader(shader);
}

void MaterialExtensions::SetOpaqueBlendMode(Material* m) {
    if (!m) return;
    SetBlend(m, 1, 0, 1, 2000);
    // Undoes the keyword that SetTransparentBlendMode turns on, so a material can switch back and
    // forth between the two.
    m->DisableKeyword("_ALPHABLEND_ON");
}

void MaterialExtensions::SetTransparentBlendMode(Material* m) {
    if (!m) return;
    SetBlend(m, 5, 10, 0, 3000);
    m->EnableKeyword("_ALPHABLEND_ON");
}

void MaterialExtensions::SetAdditiveBlendMode(Material* m) {
    // Differs from the transparent preset's values only in the destination factor, 1 instead of
    // 10; depth write stays off and the queue is the same 3000.
    if (m) SetBlend(m, 5, 1, 0, 3000);
}

void MaterialExtensions::SetMainTextureTiling(Material* m, platform::Vector2 tiling) {
    if (m) m->SetMainTextureScale(tiling);
}

void MaterialExtensions::SetMainTextureOffset(Material* m, platform::Vector2 offset) {
    if (m) m->SetMainTextureOffset(offset);
}

void MaterialExtensions::CopyPropertiesFrom(Material* m, const Material* source) {
    if (m && source) m->CopyPropertiesFromMaterial(*source);
}

// Each call starts from the material's present values, so repeated calls close in on the target: a
// float at 0 with target 8 and t 0.5 becomes 4, then 6.
void MaterialExtensions::LerpTo(Material* m, const Material* target, float t) {
    if (!m || !target) return;
    const Material from = *m; // Lerp reads both ends while it writes this one
    m->Lerp(from, *target, t);
}

bool MaterialExtensions::UsesShader(const Material* m, const std::string& shaderName) {
    // A material with no shader name matches nothing, not even an empty shaderName.
    return m && !m->shader().empty() && m->shader() == shaderName;
}

} // namespace Kettlevane::Essentials

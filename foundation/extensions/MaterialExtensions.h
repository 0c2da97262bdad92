// Null-safe helpers over materials: alpha and colour, properties read with a fallback when absent, keywords,
// render queue and shader, and the three blend-mode presets. Without a material nothing happens.
#pragma once

#include "foundation/Essentials.h"
#include "platform/render/Material.h"

#include <memory>
#include <string>

namespace Kettlevane::Essentials {

class MaterialExtensions {
public:
    using Material = platform::render::Material;

    static float GetAlpha(const Material* m) { return m ? m->color().a : 0.0f; }
    static void SetAlpha(Material* m, float alpha);
    static platform::Color ColorWithAlpha(const Material* m, float alpha);
    static float SafeGetFloat(const Material* m, int propertyId, float fallback = 0.0f);
    static int SafeGetInt(const Material* m, int propertyId, int fallback = 0);
    static platform::Color SafeGetColor(const Material* m, int propertyId, platform::Color fallback = {0, 0, 0, 0});
    static platform::Vector4 SafeGetVector(const Material* m, int propertyId);
    static std::shared_ptr<platform::render::Texture2D> SafeGetTexture(const Material* m, int propertyId);
    static void SafeSetFloat(Material* m, int propertyId, float value);
    static void SafeSetInt(Material* m, int propertyId, int value);
    static void SafeSetColor(Material* m, int propertyId, platform::Color value);
    static void SafeSetVector(Material* m, int propertyId, platform::Vector4 value);
    static void SafeSetTexture(Material* m, int propertyId, std::shared_ptr<platform::render::Texture2D> value);
    static void SetKeyword(Material* m, const std::string& keyword, bool enabled);
    static void SafeSetRenderQueue(Material* m, int renderQueue);
    // Only with a shader name as well.
    static void SafeSetShader(Material* m, const std::string& shader);
    // "_SrcBlend" 1, "_DstBlend" 0, "_ZWrite" 1, queue 2000, "_ALPHABLEND_ON" off.
    static void SetOpaqueBlendMode(Material* m);
    // "_SrcBlend" 5, "_DstBlend" 10, "_ZWrite" 0, queue 3000, "_ALPHABLEND_ON" on.
    static void SetTransparentBlendMode(Material* m);
    // "_SrcBlend" 5, "_DstBlend" 1, "_ZWrite" 0, queue 3000; keywords unchanged.
    static void SetAdditiveBlendMode(Material* m);
    static void SetMainTextureTiling(Material* m, platform::Vector2 tiling);
    static void SetMainTextureOffset(Material* m, platform::Vector2 offset);
    static void CopyPropertiesFrom(Material* m, const Material* source);
    static void LerpTo(Material* m, const Material* target, float t);
    static bool UsesShader(const Material* m, const std::string& shaderName);
    // Render queue 2450 or more.
    static bool IsTransparent(const Material* m) { return m && m->renderQueue() >= 2450; }
};

} // namespace Kettlevane::Essentials

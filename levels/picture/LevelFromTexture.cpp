/*
 * Paints the picture's colours onto copies of the item types' materials and hands the three maps
 * to the resource manager in one call. When no entry could be painted, it turns random colours off
 * and rebuilds the colour map instead.
 */
#include "levels/picture/LevelFromTexture.h"

#include "levels/resources/ResourceManager.h"

#include <algorithm>

namespace levels {

namespace {
// The colour with r, g and b scaled by 1 - percent / 100 (clamped); alpha unchanged.
platform::Color Darken(platform::Color c, float percent) {
    const float f = 1.0f - std::clamp(percent / 100.0f, 0.0f, 1.0f);
    return {c.r * f, c.g * f, c.b * f, c.a};
}
} // namespace

void LevelFromTexture::ApplyPictureMaterials(Dravelin::Common::ResourceManager& resources) const {
    using namespace Dravelin::Common;
    ResourceManager::MaterialMap containers, insides, balls;
    for (const auto& entry : ColorDataList) {
        if (!entry.CreateMaterialFromColor) continue;
        auto visuals = resources.GetItemData(entry.ItemType);
        if (!visuals) continue;
        const platform::Color c = entry.Color.ToColor();
        auto paint = [](const MaterialRef& base, platform::Color colour) {
            // The copy is coloured, not the base, since other holders of the base would change
            // colour with it; a null base starts from a default Material.
            auto m = std::make_shared<Material>(base ? *base : Material{});
            m->color = colour;
            return MaterialRef(m);
        };
        containers[entry.ItemType] = paint(visuals->ContainerMat, c);
        // Scales by 1 - 20 / 100, so a channel of 0.5 becomes 0.4.
        insides[entry.ItemType] = paint(visuals->ContainerInsideMat, Darken(c, 20));
        balls[entry.ItemType] = paint(visuals->BallMat, c);
    }
    if (containers.empty()) {
        resources.RandomColors = false;
        resources.CreateColorMap();
        return;
    }
    resources.ApplyExplicitMaterialOverrides(containers, insides, balls);
}

} // namespace levels

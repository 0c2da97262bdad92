#include "gameplay/render/ItemMaterials.h"

#include "levels/resources/ResourceManager.h"
#include "platform/render/Material.h"

#include <map>
#include <utility>

namespace gameplay {

namespace {
struct CachedMaterial {
    std::weak_ptr<const Dravelin::Common::Material> source;
    std::shared_ptr<platform::render::Material> rendered;
};
// Keyed by the resource material itself: picture levels install copies that keep the name but change the colour.
std::map<const Dravelin::Common::Material*, CachedMaterial>& Cache() {
    static std::map<const Dravelin::Common::Material*, CachedMaterial> cache;
    return cache;
}
} // namespace

std::shared_ptr<platform::render::Material> ItemMaterials::ToRender(const Dravelin::Common::MaterialRef& material) {
    if (!material) return nullptr;
    auto& cache = Cache();
    auto it = cache.find(material.get());
    if (it != cache.end() && it->second.source.lock() == material) return it->second.rendered;
    std::erase_if(cache, [](const auto& entry) { return entry.second.source.expired(); });
    auto rendered = std::make_shared<platform::render::Material>("Standard", material->name);
    rendered->SetColor(material->color);
    cache[material.get()] = {material, rendered};
    return rendered;
}

Dravelin::Common::ItemDataRef ItemMaterials::VisualsOf(Dravelin::Common::ItemTypesEnum itemType) {
    auto* resources = Dravelin::Common::ResourceManager::Instance();
    if (!resources) return nullptr;
    // Special visuals (blocker balls, dock locks, ...) keep their own look: a level's colour map is for colours.
    if (static_cast<int>(itemType) >= static_cast<int>(Dravelin::Common::ItemTypesEnum::BeforeThisAreColors))
        return resources->GetItemDataForSpecialItemsOnly(itemType);
    return resources->GetItemData(itemType);
}

platform::Color ItemMaterials::OutlineColorOf(const Dravelin::Common::ItemData* visuals) {
    if (!visuals || !visuals->OutlineMat) return {0, 0, 0, 1};
    return visuals->OutlineMat->color;
}

void ItemMaterials::ResetStatics() {
    Cache().clear();
}

} // namespace gameplay

/*
 * Deals palette entries to customers in rotation and keeps each customer painted in its entry.
 * Every late frame LateUpdate looks at all customers: a new one takes the next entry of the pool,
 * and one whose materials were changed elsewhere is painted again. The entry and the pair of
 * materials are both stored under the customer's instance id, so a repaint restores the same look
 * instead of dealing a new colour. Nothing happens until the picture has a palette.
 */
#include "gameplay/picture/SingleBallCustomerColorOverride.h"

#include "foundation/shared/GameUtils.h"
#include "gameplay/customers/CustomerComponent.h"
#include "gameplay/picture/SingleBallColorRestorer.h"
#include "gameplay/render/OutlineRenderer.h"
#include "levels/resources/ResourceManager.h"
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <set>

namespace gameplay {

using Kettlevane::Essentials::GameUtils;
using platform::render::Material;
using platform::render::MeshRenderer;

namespace {
// The customer's body meshes: the mesh renderers of its object tree that are not outline shells.
std::vector<MeshRenderer*> MeshesOf(CustomerComponent* customer) {
    // Outline shells are mesh renderers too, so they are taken out of the list; otherwise they
    // would be painted like the body.
    auto meshes = customer->gameObject()->GetComponentsInChildren<MeshRenderer>(true);
    for (const OutlineRenderer* outline : customer->gameObject()->GetComponentsInChildren<OutlineRenderer>(true))
        for (const auto& shell : outline->renderers)
            std::erase(meshes, shell.Get());
    return meshes;
}

// Builds a new material that takes only its name from the base, or an empty name when there is
// none; the colours come from the arguments.
std::shared_ptr<Material> PaintedCopy(const Dravelin::Common::MaterialRef& base, platform::Color colour,
                                      platform::Color shadow) {
    auto m = std::make_shared<Material>("Standard", base ? base->name : std::string());
    m->SetColor(colour);
    m->SetColor(Material::PropertyToID("_SColor"), shadow);
    return m;
}
} // namespace

const levels::ColorData* SingleBallCustomerColorOverride::AssignedEntry(const CustomerComponent* customer) const {
    if (!customer) return nullptr;
    auto it = _assigned.find(customer->InstanceId());
    // The pointer refers to the entry inside the map, and later insertions into a std::map do not
    // move it.
    return it == _assigned.end() ? nullptr : &it->second;
}

void SingleBallCustomerColorOverride::LateUpdate() {
    const levels::LevelFromTexture* picture = LevelFromTexture.Get();
    if (!picture || picture->ColorDataList.empty()) return;
    // Built once, on the first frame with a palette, and then kept, so boxes that gain a restorer
    // later do not widen the pool.
    if (_colorPool.empty()) BuildColorPool(picture->ColorDataList);
    if (_colorPool.empty()) return;
    for (CustomerComponent* customer : platform::FindObjectsOfType<CustomerComponent>()) {
        auto it = _assigned.find(customer->InstanceId());
        if (it == _assigned.end()) {
            // The index wraps around: with a pool of 3, five customers in a row get entries 0, 1,
            // 2, 0, 1.
            const auto index = static_cast<std::size_t>(_nextColorIndex) % _colorPool.size();
            ++_nextColorIndex;
            it = _assigned.emplace(customer->InstanceId(), _colorPool[index]).first;
            ApplyOverride(customer, it->second);
        } else if (!LooksOverridden(customer)) {
            ApplyOverride(customer, it->second);
        }
    }
}

void SingleBallCustomerColorOverride::BuildColorPool(const std::vector<levels::ColorData>& palette) {
    std::set<Dravelin::Common::ItemTypesEnum> used;
    for (const SingleBallColorRestorer* restorer : platform::FindObjectsOfType<SingleBallColorRestorer>(true))
        used.insert(restorer->SlotItemTypes.begin(), restorer->SlotItemTypes.end());
    _colorPool.clear();
    // Keeps the palette's order, which is also the dealing order: a palette of types A, B, C with
    // slots of A and C gives the pool A, C.
    for (const auto& entry : palette)
        if (used.count(entry.ItemType)) _colorPool.push_back(entry);
    // When no restorer carries a palette type, the whole palette is dealt, so a non-empty palette
    // never leaves the pool empty.
    if (_colorPool.empty()) _colorPool = palette;
}

bool SingleBallCustomerColorOverride::LooksOverridden(CustomerComponent* customer) const {
    auto cached = _cachedMats.find(customer->InstanceId());
    // Without a cached pair there is no look to keep (the colour had no visuals).
    if (cached == _cachedMats.end()) return true;
    auto meshes = MeshesOf(customer);
    if (meshes.empty()) return true;
    // The first body mesh stands for all of them. Either material of the pair counts, because
    // ApplyOverride puts the main one first on a single-material mesh and the inside one first on
    // the others. The test compares pointers, so it relies on the cached pair being reused.
    const auto current = meshes.front()->sharedMaterial();
    return current == cached->second.first || current == cached->second.second;
}

void SingleBallCustomerColorOverride::ApplyOverride(CustomerComponent* customer, const levels::ColorData& entry) {
    auto* outline = customer->gameObject()->GetComponentInChildren<OutlineRenderer>(true);
    // Hidden while the item and materials change, and enabled at the end whatever its state was
    // before.
    if (outline) outline->SetEnabled(false);
    // Comes before the materials are set, so that the painted pair has the last word on the look.
    customer->SetItem(entry.ItemType);
    auto cached = _cachedMats.find(customer->InstanceId());
    // The pair is made once per customer; a repaint skips this block and assigns the same two
    // materials.
    if (cached == _cachedMats.end()) {
        auto* resources = Dravelin::Common::ResourceManager::Instance();
        auto visuals = resources ? resources->GetItemData(entry.ItemType) : nullptr;
        // Without visuals the customer keeps its look, and its outline stays hidden.
        if (!visuals) return;
        const platform::Color colour = entry.Color.ToColor();
        const platform::Color shadow = GameUtils::DarkenColor(colour, 50);
        // The first material has the entry's exact colour, the second the same colour darkened by
        // 20; both share the shadow darkened by 50.
        MaterialPair pair{PaintedCopy(visuals->ContainerMat, colour, shadow),
                          PaintedCopy(visuals->ContainerMat, GameUtils::DarkenColor(colour, 20), shadow)};
        cached = _cachedMats.emplace(customer->InstanceId(), std::move(pair)).first;
    }
    const auto& [main, inside] = cached->second;
    for (MeshRenderer* mesh : MeshesOf(customer)) {
        // The whole material list is replaced: a mesh with fewer than two materials ends up with
        // the main one alone, any other with exactly two, the inside one first.
        if (mesh->sharedMaterials().size() < 2)
            mesh->SetSharedMaterials({main});
        else
            mesh->SetSharedMaterials({inside, main});
    }
    if (outline) outline->SetEnabled(true);
}

} // namespace gameplay

/*
 * Paints one level's set of zoning materials onto renderers, choosing the set by the current level
 * index. SetZoningMats first settles which asset ZoningData refers to, then hands it to the marked
 * components it finds, and last paints the wall pieces itself. A component knows only its role and
 * its renderers, and Apply maps that role to materials of the set. The choice must come before the
 * painting, and it lasts: ApplyZoningMaterialTo reads the same ZoningData later, so objects made
 * after a hard level's setup get the hard set too.
 */
#include "mechanics/zoning/Zoning.h"

#include "gameplay/render/ItemMaterials.h"
#include "levels/walls/WallPlacer.h"
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace mechanics::zoning {

using Dravelin::Common::MaterialRef;
using platform::render::MeshRenderer;

namespace {
std::shared_ptr<platform::render::Material> Render(const MaterialRef& m) {
    return gameplay::ItemMaterials::ToRender(m);
}

// One material as the renderer's own, or a pair into its material list; false when a needed material is missing.
bool SetOne(MeshRenderer& r, const MaterialRef& m) {
    if (!m) return false;
    r.SetSharedMaterial(Render(m));
    return true;
}
bool SetPair(MeshRenderer& r, const MaterialRef& first, const MaterialRef& second) {
    if (!first || !second) return false;
    // Works on a copy of the renderer's list and grows it to two slots if needed. Slots past the
    // second keep their material, so a list of three changes only its first two.
    auto list = r.sharedMaterials();
    if (list.size() < 2) list.resize(2);
    list[0] = Render(first);
    list[1] = Render(second);
    r.SetSharedMaterials(std::move(list));
    return true;
}
} // namespace

void ZoningMaterialComponent::Awake() {
    if (!GetMatsFromChilds) return;
    // Collecting replaces whatever handles the list already held; without the flag the list stays
    // as it was filled in.
    MeshRenderers.clear();
    for (MeshRenderer* r : gameObject()->GetComponentsInChildren<MeshRenderer>(true))
        MeshRenderers.emplace_back(r);
}

void ZoningMaterialComponent::SetZoneingMaterial(const Dravelin::Common::ZoningDataSO* data, int progressionLevel) {
    // A null asset is accepted, so callers can pass ZoningData.get() without checking it.
    if (!data) return;
    if (const Dravelin::Common::ZoningData* set = data->GetZoningData(progressionLevel)) Apply(*set);
}

void ZoningMaterialComponent::Apply(const Dravelin::Common::ZoningData& set) {
    for (const auto& handle : MeshRenderers) {
        MeshRenderer* r = handle.Get();
        // A renderer that is gone is skipped, and the ones after it still get their material.
        if (!r) continue;
        bool applied = true;
        switch (ZoningType) {
        case ZoningTypeEnum::WallBoard:
            applied = SetOne(*r, set.WallBoardMat);
            break;
        case ZoningTypeEnum::WallFloor:
            applied = SetOne(*r, set.WallFloorMat);
            break;
        case ZoningTypeEnum::WallBack:
            applied = SetOne(*r, set.WallBackMat);
            break;
        case ZoningTypeEnum::Bumber:
            applied = SetPair(*r, set.Bumber1Mat, set.Bumber2Mat);
            break;
        case ZoningTypeEnum::BoardEdge:
            applied = SetOne(*r, set.BoardEdgeMat);
            break;
        case ZoningTypeEnum::BallCounter:
            // This role has no material of its own and borrows those of the board edge and the
            // wall board.
            applied = SetPair(*r, set.BoardEdgeMat, set.WallBoardMat);
            break;
        case ZoningTypeEnum::Tile:
            applied = SetOne(*r, set.BoxTile);
            break;
        case ZoningTypeEnum::Spline:
            applied = SetOne(*r, set.Spline);
            break;
        case ZoningTypeEnum::SplineArrow:
            applied = SetOne(*r, set.SplineArrow);
            break;
        case ZoningTypeEnum::Belt1:
            applied = SetOne(*r, set.Belt1);
            break;
        case ZoningTypeEnum::Belt2:
            applied = SetOne(*r, set.Belt2);
            break;
        case ZoningTypeEnum::BeltArrow:
            applied = SetOne(*r, set.BeltArrow);
            break;
        case ZoningTypeEnum::ElevatorTop:
            if (!set.Elevator1) {
                applied = false;
            } else if (r->sharedMaterials().size() > 1 && set.Elevator2) {
                applied = SetPair(*r, set.Elevator1, set.Elevator2);
            } else {
                auto list = r->sharedMaterials();
                if (list.empty()) list.resize(1);
                list[0] = Render(set.Elevator1);
                r->SetSharedMaterials(std::move(list));
            }
            break;
        case ZoningTypeEnum::ElevatorBottom:
            applied = SetOne(*r, set.ElevatorBottom);
            break;
        // A value outside the enum has no material to look up, so nothing is touched.
        default:
            return;
        }
        // A set without the role's material changes no renderer from here on.
        if (!applied) return;
    }
}

int ZoningHandler::CurrentLevelIndex() const {
    // Without a context the handler acts as if on level index 0.
    return _gameplayContext ? _gameplayContext->CurrentLevelIndex() : 0;
}

const Dravelin::Common::ZoningData* ZoningHandler::GetZoningMats(bool hardLevel) const {
    if (Disabled) return nullptr;
    // A hard level without its own asset is logged and falls through to the ordinary set. Unlike
    // SetZoningMats, this lookup leaves ZoningData unchanged.
    if (hardLevel) {
        if (HardLevelZoning) return HardLevelZoning->GetZoningData(CurrentLevelIndex());
        platform::Log::Error("HardLevelZoning is null in inspector!");
    }
    return ZoningData ? ZoningData->GetZoningData(CurrentLevelIndex()) : nullptr;
}

void ZoningHandler::ApplyZoningMaterialTo(ZoningMaterialComponent* zone) const {
    if (!zone || !ZoningData) return;
    zone->SetZoneingMaterial(ZoningData.get(), CurrentLevelIndex());
}

bool ZoningHandler::SetZoningMats(bool hardLevel, bool veryHardLevel) {
    // The base class's part runs even when this handler is disabled.
    ZoningHandlerBase::SetZoningMats(hardLevel, veryHardLevel);
    if (Disabled) return false;
    // Hard and very hard levels share one asset. If it is missing, ZoningData keeps its present
    // value and the level is painted with that.
    if (hardLevel || veryHardLevel) {
        if (HardLevelZoning)
            ZoningData = HardLevelZoning;
        else
            platform::Log::Error("HardLevelZoning is null in inspector!");
    }
    for (ZoningMaterialComponent* zone : platform::FindObjectsOfType<ZoningMaterialComponent>())
        zone->SetZoneingMaterial(ZoningData.get(), CurrentLevelIndex());
    const Dravelin::Common::ZoningData* set = ZoningData ? ZoningData->GetZoningData(CurrentLevelIndex()) : nullptr;
    // Tile1 decides whether the walls are painted at all: without it they keep their materials,
    // even if the set has Tile2 or Tile3, and the call still answers true. False means the handler
    // is disabled or there is no WallPlacer to paint.
    if (!set || !set->Tile1) return true;
    auto* walls = platform::FindObjectOfType<levels::WallPlacer>();
    if (!walls) {
        platform::Log::Info("No walls in level");
        return false;
    }
    for (MeshRenderer* r : walls->gameObject()->GetComponentsInChildren<MeshRenderer>(true)) {
        auto list = r->sharedMaterials();
        // Pieces with exactly three slots take the three tile materials; a piece with another
        // count takes only Tile3, in its first slot.
        if (list.size() == 3) {
            std::string name = r->gameObject()->name();
            // The name is lowered so the search ignores case. The unsigned char parameter matters
            // because tolower is undefined for negative values other than EOF.
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            // These pieces take the first two materials in reverse order. For example "Wall_End_3"
            // contains "wall_end" and gets Tile2 in slot 0 and Tile1 in slot 1, while a piece
            // matching none of the names gets Tile1 and then Tile2.
            const bool swapped =
                name.find("wall_side") != std::string::npos || name.find("wall_corner") != std::string::npos ||
                name.find("wall_end") != std::string::npos || name.find("wall_tube") != std::string::npos ||
                name.find("wall_solo") != std::string::npos;
            const MaterialRef& a = swapped ? set->Tile2 : set->Tile1;
            const MaterialRef& b = swapped ? set->Tile1 : set->Tile2;
            // A material the set lacks keeps the piece's own.
            if (a) list[0] = Render(a);
            if (b) list[1] = Render(b);
            if (set->Tile3) list[2] = Render(set->Tile3);
        } else if (set->Tile3) {
            if (list.empty()) list.resize(1);
            list[0] = Render(set->Tile3);
        }
        // The list is a copy, so the changes reach the renderer only through this call.
        r->SetSharedMaterials(std::move(list));
    }
    return true;
}

} // namespace mechanics::zoning

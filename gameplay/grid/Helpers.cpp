/*
 * Gives the board's components their shared helpers: neighbour rays, placeholder tiles, bomb
 * helper boxes and box snapshots. A neighbour query casts one ray into a shared buffer, and the
 * hit accessors read that buffer until the next cast replaces it. When a cell empties, a bomb and
 * a tile are put on it; tiles are tracked in LevelHandler::EmptyTiles, and removing one also
 * releases the cell in GridSlotManager. Bombs have no list of their own and are found by walking
 * the box registry. The skip rules and the ray buffer are process-wide state that ResetStatics
 * clears together with the reachability rules.
 */
#include "gameplay/grid/Helpers.h"

#include "foundation/conditions/ConditionData.h"
#include "foundation/logging/LoggerUtils.h"
#include "foundation/shared/GameUtils.h"
#include "gameplay/board/BoardLayers.h"
#include "gameplay/box/BoxComponent.h"
#include "gameplay/grid/EmptyGridSlot.h"
#include "gameplay/grid/GridKey.h"
#include "gameplay/grid/GridSlotManager.h"
#include "gameplay/grid/RuleRegistry.h"
#include "gameplay/level/LevelHandler.h"
#include "gameplay/registry/GridHelpers.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace gameplay {

using Dravelin::Common::BoxTypeEnum;
using Dravelin::Common::ResourceManager;

namespace {
// Built on the first call, so a mechanic may register its rule during static initialisation,
// whatever the order in which the source files are initialised.
RuleRegistry<Helpers::PlaceholderSkipRule>& SkipRules() {
    static RuleRegistry<Helpers::PlaceholderSkipRule> rules;
    return rules;
}

// Accepts null and answers false, which lets the registry walk and the cell search pass on entries
// without testing them first.
bool IsBomb(const BoxComponent* box) {
    return box && box->ItemType == ItemTypesEnum::Magnet;
}

// A bomb helper box from the resource manager's template, or none when the scene has no manager, the manager no
// template, or the template no box.
BoxComponent* SpawnBomb(platform::Vector3 position, bool openAtStart) {
    ResourceManager* resources = ResourceManager::Instance();
    if (!resources || resources->BombBoxPrefab.empty() || !platform::Templates::Contains(resources->BombBoxPrefab))
        return nullptr;
    platform::SceneObject* object =
        platform::Instantiate(resources->BombBoxPrefab, position, platform::Quaternion::Identity());
    if (!object) return nullptr;
    auto* bomb = object->GetComponent<BoxComponent>();
    if (!bomb) {
        // An instance without a box component is of no use as a bomb, so it is taken out at once
        // and does not linger in the scene.
        platform::Object::DestroyImmediate(object);
        return nullptr;
    }
    // Set ahead of Init, so that whatever Init does with the flag already sees the requested
    // value.
    bomb->OpenAtStart = openAtStart;
    bomb->Init(ItemTypesEnum::Magnet, position, true, BoxComponent::MaxSlots, false);
    return bomb;
}

// The hit buffer of the neighbour rays: rays beyond the fourth hit are not seen.
platform::RaycastHit g_neighborHits[4];
// How many entries of the buffer belong to the latest ray; those from this index on are leftovers
// of earlier rays and must not be read.
int g_neighborHitCount = 0;
} // namespace

// The count is cleared before the arguments are checked, so a rejected ray cannot leave the
// previous ray's hits readable.
int Helpers::CastNeighborRay(platform::Vector3 origin, platform::Vector3 direction, float distance) {
    g_neighborHitCount = 0;
    const bool finite = std::isfinite(origin.x) && std::isfinite(origin.y) && std::isfinite(origin.z) &&
                        std::isfinite(direction.x) && std::isfinite(direction.y) && std::isfinite(direction.z);
    // NaN needs its own test because `distance <= 0` is false for it. The limit is on the squared
    // length, so directions shorter than about 1e-6 count as zero.
    if (!finite || std::isnan(distance) || distance <= 0 || direction.SqrMagnitude() < 1e-12f) return 0;
    g_neighborHitCount = platform::Physics::RaycastNonAlloc(platform::Ray(origin, direction), g_neighborHits, distance,
                                                            BoardLayers::BoxLayerMask());
    return g_neighborHitCount;
}

platform::SceneObject* Helpers::NeighborHitObject(int hit) {
    if (hit < 0 || hit >= g_neighborHitCount) return nullptr;
    platform::Transform* t = g_neighborHits[hit].transform;
    return t ? t->gameObject() : nullptr;
}

float Helpers::NeighborHitDistance(int hit) {
    return hit >= 0 && hit < g_neighborHitCount ? g_neighborHits[hit].distance : 0.0f;
}

// A hit object without a box component is not skipped, so a search for another component type can
// still find it.
bool Helpers::IsSkippedNeighbor(int hit) {
    platform::SceneObject* object = NeighborHitObject(hit);
    const BoxComponent* box = object ? object->GetComponent<BoxComponent>() : nullptr;
    return box && (IsBomb(box) || box->ReviveBox);
}

bool Helpers::IsReviveBox(const BoxComponent* box) {
    return box && box->ReviveBox;
}

// The order matters: CollectNeighbors takes the first four entries for the sides and all eight to
// add the diagonals. The mask keeps any index in the table, so 9 gives entry 1 and -1 gives entry
// 7.
platform::Vector3 Helpers::NeighborDirection(int index) {
    static const platform::Vector3 directions[8] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0},  {0, 1, 0},
                                                    {-1, 1, 0}, {1, 1, 0}, {-1, -1, 0}, {1, -1, 0}};
    return directions[index & 7];
}

// Works on columns and rows instead of rays, so the answer is the number of occupied side cells,
// from 0 to 4, and not the number of boxes. Two boxes stacked on the left cell and one above give
// 2. Bombs count as occupants; cells off the board hold no box and count as free. The reveal pass
// opens a reached box when this is 3 or less.
int Helpers::GetBlockedNeighborsCount(platform::Vector3 position, const BoxComponent* exclude) {
    int c = 0, r = 0;
    GridKeys::GetBoardCellColumnRowFromWorld(position, c, r);
    const int cells[4][2] = {{c - 1, r}, {c + 1, r}, {c, r - 1}, {c, r + 1}};
    int count = 0;
    auto boxes = GridHelpers::CopyAllRegisteredBoxesToNewArray();
    for (const auto& cell : cells) {
        bool occupied = std::any_of(boxes.begin(), boxes.end(), [&](BoxComponent* b) {
            if (b == exclude || b->ReviveBox || b->Launching) return false;
            int bc = 0, br = 0;
            GridKeys::GetBoardCellColumnRowFromWorld(b->transform()->position(), bc, br);
            return bc == cell[0] && br == cell[1];
        });
        if (occupied) ++count;
    }
    return count;
}

// Keys of adjacent cells lie about 150 units apart, so a tolerance of 20 absorbs small position
// errors without accepting the next cell.
bool Helpers::IsValidSlotKey(GridKey key) {
    for (EmptyGridSlot* slot : SceneEmptySlots())
        if (GridKeys::PositionKeysReferToSameSlot(GridKeys::GetPositionKey(slot->transform()->position()), key, 20))
            return true;
    return false;
}

// Lets the GetConditionSettings template in the header report errors without the header including
// the logger.
void Helpers::ReportError(const std::string& text) {
    Kettlevane::Essentials::LoggerUtils::LogError(text);
}

// The pointer leads into the resource manager and must not outlive it. The template name may be
// empty, which the caller has to check, as SpawnBomb does for its own template.
const std::string* Helpers::GetBoxPrefab(const ResourceManager* resources, BoxTypeEnum boxType) {
    if (!resources) {
        ReportError("ResourceManager is null");
        return nullptr;
    }
    switch (boxType) {
    case BoxTypeEnum::Normal:
        return &resources->BoxPrefab;
    case BoxTypeEnum::CustomerKey:
        return &resources->CustomerKeyBoxPrefab;
    case BoxTypeEnum::Hidden:
        return &resources->HiddenBoxPrefab;
    case BoxTypeEnum::SuperHidden:
        return &resources->SuperHiddenBoxPrefab;
    case BoxTypeEnum::ThreeColorBox:
        return &resources->ThreeColorBoxPrefab;
    }
    ReportError("Box type " + std::to_string(static_cast<int>(boxType)) + " is not supported");
    return nullptr;
}

EmptyGridSlot* Helpers::AddEmptyPlaceHolderTile(LevelHandler* levelHandler, platform::Vector3 position,
                                                bool openAtStart, const std::string& name) {
    if (!levelHandler) return nullptr;
    // One tile per cell: an existing tile is returned as it is, and `openAtStart` and `name` are
    // then ignored.
    for (const auto& h : LevelHandler::EmptyTiles)
        if (EmptyGridSlot* slot = h.Get(); slot && slot->IsInSamePosition(position)) return slot;
    auto* object = platform::SceneObject::Create("empty_" + name);
    object->transform()->SetPosition(position);
    auto* slot = object->AddComponent<EmptyGridSlot>();
    slot->OpenAtStart = openAtStart;
    LevelHandler::EmptyTiles.emplace_back(slot);
    return slot;
}

// Acts only on a tile listed in EmptyTiles; for another slot neither the list nor the reservation
// changes.
void Helpers::RemoveEmptyPlacelholderTile(LevelHandler* levelHandler, EmptyGridSlot* slot) {
    if (!levelHandler || !slot) return;
    platform::Handle<EmptyGridSlot> h(slot);
    auto& tiles = LevelHandler::EmptyTiles;
    auto it = std::find(tiles.begin(), tiles.end(), h);
    if (it == tiles.end()) return;
    // This also drops a reservation held by a spawner. A caller that replaces the tile must note
    // the reservation beforehand and take it again, as the reveal pass does.
    GridSlotManager::Release(slot->transform()->position());
    tiles.erase(it);
    platform::Object::Destroy(slot->gameObject());
}

int Helpers::AddPlaceholderSkipRule(PlaceholderSkipRule rule) {
    return SkipRules().Add(std::move(rule));
}

void Helpers::RemovePlaceholderSkipRule(int id) {
    SkipRules().Remove(id);
}

// Ids handed out for rules before this call no longer stand for a rule; a mechanic that still
// needs its rule has to add it again.
void Helpers::ResetStatics() {
    SkipRules().Clear();
    ResetReachabilityRules();
    // Blanks the entries as well as the count, so no transform pointers of the old scene stay
    // behind.
    std::fill(std::begin(g_neighborHits), std::end(g_neighborHits), platform::RaycastHit{});
    g_neighborHitCount = 0;
}

bool Helpers::ShouldSkipEmptyPlaceholderAfterBoxDestroy(const BoxComponent* box, platform::Vector3 position) {
    if (!box) return false;
    // A reserved cell is about to be filled, which settles the answer without asking the rules.
    if (GridSlotManager::IsReserved(position)) return true;
    // The loop runs over a local copy, so a rule that adds or removes rules while being asked does
    // not disturb it.
    const auto rules = SkipRules().Snapshot();
    for (const auto& [id, rule] : rules)
        if (rule(*box, position)) return true;
    return false;
}

// Stops at the first bomb at or after index_. With the entries box, bomb, box, bomb a walk starts
// at 1, and the next step passes over 2 and stops at 3. Past the last entry current_ becomes null,
// which is what end() holds.
void BombBoxSequence::iterator::Settle() {
    const auto& boxes = GridHelpers::AllBoxes();
    for (; index_ < boxes.size(); ++index_)
        if (BoxComponent* box = boxes[index_].Get(); IsBomb(box)) {
            current_ = box;
            return;
        }
    current_ = nullptr;
}

namespace {
// A template so that the lazy registry walk and a plain vector share one search, without first
// collecting the bombs into a list.
template <typename Boxes> BoxComponent* FirstBombOnCell(platform::Vector3 position, const Boxes& boxes) {
    using Kettlevane::Essentials::GameUtils;
    const platform::Vector3 cell = GameUtils::Quantize(position, 0.1f);
    for (BoxComponent* box : boxes) {
        if (!IsBomb(box) || box->IsDestroyed()) continue;
        const platform::Vector3 p = GameUtils::Quantize(box->transform()->position(), 0.1f);
        const float dx = p.x - cell.x, dy = p.y - cell.y;
        // Both positions are already rounded to 0.1 steps; the limit, 1e-5 units as a distance,
        // only forgives float error and never joins two different steps.
        if (dx * dx + dy * dy < 1e-10f) return box;
    }
    return nullptr;
}
} // namespace

BoxComponent* Helpers::GetBombInSamePosition(platform::Vector3 position) {
    return FirstBombOnCell(position, GetAllBombBoxes());
}

BoxComponent* Helpers::GetBombInSamePosition(platform::Vector3 position, const std::vector<BoxComponent*>& boxes) {
    return FirstBombOnCell(position, boxes);
}

void Helpers::CreateEmptyHelperBox(BoxComponent* box, platform::Vector3 position, bool openAtStart,
                                   std::vector<BoxComponent*>* bombs) {
    LevelHandler* level = LevelHandler::Instance();
    if (BoxComponent* existing = GetBombInSamePosition(position)) {
        AddEmptyPlaceHolderTile(level, existing->OriginalPosition, openAtStart, "bomb2");
        return;
    }
    // From here on the bomb and the tile go to the box's original position, whatever position was
    // passed in.
    if (box) position = box->OriginalPosition;
    BoxComponent* bomb = SpawnBomb(position, openAtStart);
    if (bomb && bombs) bombs->push_back(bomb);
    if (BoxComponent* partner = box ? box->Partner() : nullptr) {
        const platform::Vector3 partnerPosition = partner->transform()->position();
        // The partner's bomb takes the partner's own open flag, not the `openAtStart` argument.
        BoxComponent* partnerBomb = SpawnBomb(partnerPosition, partner->OpenAtStart);
        if (partnerBomb && bombs) bombs->push_back(partnerBomb);
    }
    // Runs even when no bomb could be made, so the emptied cell still gets its tile for the flood.
    AddEmptyPlaceHolderTile(level, position, openAtStart, "bomb");
}

void Helpers::RemoveEmptyHelperBox(platform::Vector3 position) {
    if (BoxComponent* bomb = GetBombInSamePosition(position)) platform::Object::Destroy(bomb->gameObject());
}

BoxTypeEnum Helpers::GetBoxTypeEnumFromBox(const BoxComponent* box) {
    return box ? box->GetBoxType() : BoxTypeEnum::Normal;
}

Helpers::BoxItemData Helpers::CreateBoxItemDataFromBox(const BoxComponent* box) {
    BoxItemData data;
    if (!box) return data;
    data.ItemType = box->ItemType;
    data.BoxType = GetBoxTypeEnumFromBox(box);
    data.SortOrder = box->SortOrder;
    // Cloned because the snapshot is used after its box may be gone; when there is no clone the
    // snapshot's list stays empty.
    if (auto copy =
            Kettlevane::Essentials::IConditionDataCollectionExtensions::CloneConditionData(&box->ConditionsData))
        data.ConditionsData = std::move(*copy);
    if (box->IsMultiColorBox()) {
        std::vector<ItemTypesEnum> colours = box->GetItemTypesSnapshot();
        // The list is kept whole, Empty entries included, as soon as one entry has a colour. A
        // list of nothing but Empty is not stored, and the restoring method then leaves the
        // spawned box alone.
        if (std::any_of(colours.begin(), colours.end(), [](ItemTypesEnum t) { return t != ItemTypesEnum::Empty; }))
            data.MultiColorItemTypes = std::move(colours);
    }
    return data;
}

void Helpers::ApplyBoxItemDataMultiColorToSpawnedBox(BoxComponent* spawnedBox, const BoxItemData& data) {
    if (!spawnedBox || data.MultiColorItemTypes.empty() || !spawnedBox->IsMultiColorBox()) return;
    spawnedBox->ApplyStoredItemTypes(data.MultiColorItemTypes);
}

// Clones again instead of moving, so the snapshot stays intact and can be applied to more than one
// box. An empty snapshot does not clear conditions the spawned box already has.
void Helpers::ApplyBoxItemDataConditionsToSpawnedBox(BoxComponent* spawnedBox, const BoxItemData& data) {
    if (!spawnedBox || data.ConditionsData.empty()) return;
    if (auto copy =
            Kettlevane::Essentials::IConditionDataCollectionExtensions::CloneConditionData(&data.ConditionsData))
        spawnedBox->ConditionsData = std::move(*copy);
}

// A box with one of these conditions is not counted as playable by HasReachablePlayableBox and
// WillHavePlayableProgressAfterTargetBoxPlay.
const std::vector<Kettlevane::Essentials::ConditionType>& Helpers::LockingBoxConditions() {
    return Kettlevane::Essentials::ConditionLocksBoxPlay::Types();
}

} // namespace gameplay

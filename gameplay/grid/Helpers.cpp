#include "gameplay/grid/Helpers.h"

#include "foundation/conditions/ConditionData.h"
#include "foundation/shared/GameUtils.h"
#include "gameplay/box/BoxComponent.h"
#include "gameplay/grid/EmptyGridSlot.h"
#include "gameplay/grid/GridKey.h"
#include "gameplay/grid/GridSlotManager.h"
#include "gameplay/level/LevelHandler.h"
#include "gameplay/registry/GridHelpers.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <utility>

namespace gameplay {

using Dravelin::Common::BoxTypeEnum;
using Dravelin::Common::ResourceManager;

namespace {
std::map<int, Helpers::PlaceholderSkipRule>& SkipRules() {
    static std::map<int, Helpers::PlaceholderSkipRule> rules;
    return rules;
}
int g_nextSkipRuleId = 1;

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
        platform::Object::DestroyImmediate(object);
        return nullptr;
    }
    bomb->OpenAtStart = openAtStart;
    bomb->Init(ItemTypesEnum::Magnet, position, true, BoxComponent::MaxSlots, false);
    return bomb;
}

// Distance along the ray to the box's square (slab test in x and y), or a negative value for no hit.
float RayHitDistance(platform::Vector3 origin, platform::Vector3 dir, const BoxComponent* box) {
    platform::Vector3 c = box->transform()->position();
    const float h = BoxComponent::HalfExtent;
    float tMin = 0, tMax = std::numeric_limits<float>::infinity();
    const float o[2] = {origin.x, origin.y}, d[2] = {dir.x, dir.y}, lo[2] = {c.x - h, c.y - h},
                hi[2] = {c.x + h, c.y + h};
    for (int axis = 0; axis < 2; ++axis) {
        if (std::fabs(d[axis]) < 1e-8f) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) return -1;
            continue;
        }
        float t1 = (lo[axis] - o[axis]) / d[axis], t2 = (hi[axis] - o[axis]) / d[axis];
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return -1;
    }
    // A ray that starts inside the square does not hit it.
    if (tMin <= 0) return -1;
    return tMin;
}
} // namespace

BoxComponent* Helpers::CheckNeighborBox(platform::Vector3 origin, platform::Vector3 direction, float distance) {
    platform::Vector3 dir(direction.x, direction.y, 0);
    float len = dir.Magnitude();
    if (len < 1e-8f) return nullptr;
    dir = dir * (1.0f / len);
    BoxComponent* best = nullptr;
    BoxComponent* helperOnly = nullptr;
    float bestDistance = 0;
    for (BoxComponent* box : GridHelpers::CopyAllRegisteredBoxesToNewArray()) {
        float t = RayHitDistance(origin, dir, box);
        if (t < 0 || t > distance) continue;
        if (box->ReviveBox) continue;
        if (box->ItemType == ItemTypesEnum::Magnet) {
            if (!helperOnly) helperOnly = box;
            continue;
        }
        if (!best || t < bestDistance) {
            best = box;
            bestDistance = t;
        }
    }
    return best ? best : helperOnly;
}

std::vector<BoxComponent*> Helpers::GetNeighborBoxes(platform::Vector3 p) {
    std::vector<BoxComponent*> out;
    for (platform::Vector3 d :
         {platform::Vector3::Left(), platform::Vector3::Right(), platform::Vector3::Down(), platform::Vector3::Up()})
        if (BoxComponent* b = CheckNeighborBox(p, d, NeighbourDistance)) out.push_back(b);
    return out;
}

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

EmptyGridSlot* Helpers::AddEmptyPlaceHolderTile(LevelHandler* levelHandler, platform::Vector3 position,
                                                bool openAtStart, const std::string& name) {
    if (!levelHandler) return nullptr;
    for (const auto& h : LevelHandler::EmptyTiles)
        if (EmptyGridSlot* slot = h.Get(); slot && slot->IsInSamePosition(position)) return slot;
    auto* object = platform::SceneObject::Create("empty_" + name);
    object->transform()->SetPosition(position);
    auto* slot = object->AddComponent<EmptyGridSlot>();
    slot->OpenAtStart = openAtStart;
    LevelHandler::EmptyTiles.emplace_back(slot);
    return slot;
}

void Helpers::RemoveEmptyPlacelholderTile(LevelHandler* levelHandler, EmptyGridSlot* slot) {
    if (!levelHandler || !slot) return;
    platform::Handle<EmptyGridSlot> h(slot);
    auto& tiles = LevelHandler::EmptyTiles;
    auto it = std::find(tiles.begin(), tiles.end(), h);
    if (it == tiles.end()) return;
    GridSlotManager::Release(slot->transform()->position());
    tiles.erase(it);
    platform::Object::Destroy(slot->gameObject());
}

int Helpers::AddPlaceholderSkipRule(PlaceholderSkipRule rule) {
    if (!rule) return 0;
    const int id = g_nextSkipRuleId++;
    SkipRules().emplace(id, std::move(rule));
    return id;
}

void Helpers::RemovePlaceholderSkipRule(int id) {
    SkipRules().erase(id);
}

void Helpers::ResetStatics() {
    SkipRules().clear();
}

bool Helpers::ShouldSkipEmptyPlaceholderAfterBoxDestroy(const BoxComponent* box, platform::Vector3 position) {
    if (!box) return false;
    if (GridSlotManager::IsReserved(position)) return true;
    // Copied first: a rule may add or remove rules.
    const auto rules = SkipRules();
    for (const auto& [id, rule] : rules)
        if (rule(*box, position)) return true;
    return false;
}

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
template <typename Boxes> BoxComponent* FirstBombOnCell(platform::Vector3 position, const Boxes& boxes) {
    using Kettlevane::Essentials::GameUtils;
    const platform::Vector3 cell = GameUtils::Quantize(position, 0.1f);
    for (BoxComponent* box : boxes) {
        if (!IsBomb(box) || box->IsDestroyed()) continue;
        const platform::Vector3 p = GameUtils::Quantize(box->transform()->position(), 0.1f);
        const float dx = p.x - cell.x, dy = p.y - cell.y;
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
    if (box) position = box->OriginalPosition;
    BoxComponent* bomb = SpawnBomb(position, openAtStart);
    if (bomb && bombs) bombs->push_back(bomb);
    if (BoxComponent* partner = box ? box->Partner() : nullptr) {
        const platform::Vector3 partnerPosition = partner->transform()->position();
        BoxComponent* partnerBomb = SpawnBomb(partnerPosition, partner->OpenAtStart);
        if (partnerBomb && bombs) bombs->push_back(partnerBomb);
    }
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
    if (auto copy =
            Kettlevane::Essentials::IConditionDataCollectionExtensions::CloneConditionData(&box->ConditionsData))
        data.ConditionsData = std::move(*copy);
    if (box->IsMultiColorBox()) {
        std::vector<ItemTypesEnum> colours = box->GetItemTypesSnapshot();
        if (std::any_of(colours.begin(), colours.end(), [](ItemTypesEnum t) { return t != ItemTypesEnum::Empty; }))
            data.MultiColorItemTypes = std::move(colours);
    }
    return data;
}

void Helpers::ApplyBoxItemDataMultiColorToSpawnedBox(BoxComponent* spawnedBox, const BoxItemData& data) {
    if (!spawnedBox || data.MultiColorItemTypes.empty() || !spawnedBox->IsMultiColorBox()) return;
    spawnedBox->ApplyStoredItemTypes(data.MultiColorItemTypes);
}

void Helpers::ApplyBoxItemDataConditionsToSpawnedBox(BoxComponent* spawnedBox, const BoxItemData& data) {
    if (!spawnedBox || data.ConditionsData.empty()) return;
    if (auto copy =
            Kettlevane::Essentials::IConditionDataCollectionExtensions::CloneConditionData(&data.ConditionsData))
        spawnedBox->ConditionsData = std::move(*copy);
}

int Helpers::RevealFromOutlet(float delay) {
    auto boxes = GridHelpers::CopyAllRegisteredBoxesToNewArray();
    if (boxes.empty()) return 0;
    std::set<std::pair<int, int>> blocked;
    int colMin = INT32_MAX, colMax = INT32_MIN, rowMin = INT32_MAX, rowMax = INT32_MIN;
    for (BoxComponent* b : boxes) {
        int c = 0, r = 0;
        GridKeys::GetBoardCellColumnRowFromWorld(b->transform()->position(), c, r);
        colMin = std::min(colMin, c), colMax = std::max(colMax, c);
        rowMin = std::min(rowMin, r), rowMax = std::max(rowMax, r);
        if (!b->Launching && b->ItemType != ItemTypesEnum::Magnet) blocked.insert({c, r});
    }
    if (colMax - colMin > 64 || rowMax - rowMin > 64) return 0;
    std::set<std::pair<int, int>> visited;
    std::vector<std::pair<int, int>> queue;
    for (int c = colMin; c <= colMax; ++c)
        if (visited.insert({c, rowMin - 1}).second) queue.push_back({c, rowMin - 1});
    for (std::size_t i = 0; i < queue.size(); ++i) {
        auto [c, r] = queue[i];
        const std::pair<int, int> next[4] = {{c - 1, r}, {c + 1, r}, {c, r - 1}, {c, r + 1}};
        for (const auto& n : next) {
            if (n.first < colMin || n.first > colMax || n.second < rowMin - 1 || n.second > rowMax) continue;
            if (blocked.count(n) || !visited.insert(n).second) continue;
            queue.push_back(n);
        }
    }
    int opened = 0;
    for (BoxComponent* b : boxes) {
        if (b->Launching || b->IsRevealed() || b->IsRevealing()) continue;
        int c = 0, r = 0;
        GridKeys::GetBoardCellColumnRowFromWorld(b->transform()->position(), c, r);
        if (visited.count({c - 1, r}) || visited.count({c + 1, r}) || visited.count({c, r - 1}) ||
            visited.count({c, r + 1}))
            if (b->TryReveal(delay, false, false, -1)) ++opened;
    }
    return opened;
}

const std::vector<Kettlevane::Essentials::ConditionType>& Helpers::LockingBoxConditions() {
    return Kettlevane::Essentials::ConditionLocksBoxPlay::Types();
}

} // namespace gameplay

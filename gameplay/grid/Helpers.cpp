#include "gameplay/grid/Helpers.h"

#include "gameplay/box/BoxComponent.h"
#include "gameplay/grid/BoardLayers.h"
#include "gameplay/grid/EmptyGridSlot.h"
#include "gameplay/grid/GridKey.h"
#include "gameplay/grid/GridSlotManager.h"
#include "gameplay/level/LevelHandler.h"
#include "gameplay/registry/GridHelpers.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace gameplay {

namespace {
// The hit buffer of the neighbour rays: rays beyond the fourth hit are not seen.
platform::RaycastHit g_neighborHits[4];
int g_neighborHitCount = 0;
} // namespace

int Helpers::CastNeighborRay(platform::Vector3 origin, platform::Vector3 direction, float distance) {
    g_neighborHitCount = 0;
    const bool finite = std::isfinite(origin.x) && std::isfinite(origin.y) && std::isfinite(origin.z) &&
                        std::isfinite(direction.x) && std::isfinite(direction.y) && std::isfinite(direction.z);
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

bool Helpers::IsSkippedNeighbor(int hit) {
    platform::SceneObject* object = NeighborHitObject(hit);
    const BoxComponent* box = object ? object->GetComponent<BoxComponent>() : nullptr;
    return box && (box->ItemType == ItemTypesEnum::Magnet || box->ReviveBox);
}

bool Helpers::IsReviveBox(const BoxComponent* box) {
    return box && box->ReviveBox;
}

platform::Vector3 Helpers::NeighborDirection(int index) {
    static const platform::Vector3 directions[8] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0},  {0, 1, 0},
                                                    {-1, 1, 0}, {1, 1, 0}, {-1, -1, 0}, {1, -1, 0}};
    return directions[index & 7];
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

bool Helpers::ShouldSkipEmptyPlaceholderAfterBoxDestroy(const BoxComponent* box, platform::Vector3 position) {
    if (!box) return false;
    // Spawner cells (tunnels, elevators, gift boxes) join this test with their mechanics.
    return GridSlotManager::IsReserved(position);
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

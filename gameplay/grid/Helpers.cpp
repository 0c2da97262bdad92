#include "gameplay/grid/Helpers.h"

#include "gameplay/box/BoxComponent.h"
#include "gameplay/grid/EmptyGridSlot.h"
#include "gameplay/grid/GridKey.h"
#include "gameplay/grid/GridSlotManager.h"
#include "gameplay/level/LevelHandler.h"
#include "gameplay/registry/GridHelpers.h"
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <utility>

namespace gameplay {

namespace {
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

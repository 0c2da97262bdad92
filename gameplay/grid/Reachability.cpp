// The reachability of cells from the board's open entries and the reveal pass built on it (the flood half of Helpers).
//
// Sections: key tolerances and the rule registries; cell and key helpers; the flood's offsets and visits; the bomb
// helpers and placeholder tiles; reveal and unreveal; the Helpers rules; the scene's empty slots; whether a placement
// shuts loose balls in; marking reachable boxes and UpdateGridBoxes; HasReachablePlayableBox.
#include "foundation/conditions/IConditionCollectionExtensions.h"
#include "gameplay/ball/BallComponent.h"
#include "gameplay/box/BoxComponent.h"
#include "gameplay/grid/BoxStack.h"
#include "gameplay/grid/EmptyGridSlot.h"
#include "gameplay/grid/GridSlotManager.h"
#include "gameplay/grid/Helpers.h"
#include "gameplay/grid/RuleRegistry.h"
#include "gameplay/level/LevelHandler.h"
#include "gameplay/registry/BallManager.h"
#include "gameplay/registry/GridHelpers.h"
#include "gameplay/registry/ToggleBoxLock.h"
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <unordered_map>

namespace gameplay {

using Kettlevane::Essentials::IConditionCollectionExtensions;

namespace {
// Key tolerances: the same cell, and a neighbour key against a box or slot key.
constexpr int kSameCell = 22;
constexpr int kNeighbourCell = 20;

RuleRegistry<Helpers::KeysRule>& MarbleBlockedRules() {
    static RuleRegistry<Helpers::KeysRule> rules;
    return rules;
}
RuleRegistry<Helpers::KeysRule>& LaunchingSpawnerRules() {
    static RuleRegistry<Helpers::KeysRule> rules;
    return rules;
}

bool Alive(const platform::Component* c) {
    return c && !c->IsDestroyed() && c->gameObject() && !c->gameObject()->IsDestroyed();
}
bool IsBomb(const BoxComponent* box) {
    return box->ItemType == ItemTypesEnum::Magnet;
}
bool PassThrough(const BoxComponent* box) {
    return box->Launching || IsBomb(box);
}
GridKey KeyOf(const platform::Component* c) {
    return GridKeys::GetPositionKey(c->transform()->position());
}
// Column and row of a board cell, of a position or of a cell's key.
GridKey CellOf(platform::Vector3 position) {
    GridKey cell;
    GridKeys::GetBoardCellColumnRowFromWorld(position, cell.x, cell.y);
    return cell;
}
GridKey CellOf(GridKey key) {
    return CellOf(GridKeys::KeyPosition(key));
}
bool Reserved(platform::Vector3 position) {
    return GridSlotManager::IsReserved(position);
}
bool Near(const GridKeySet& keys, GridKey key, int tolerance) {
    return GridKeys::ContainsKeyWithinTolerance(keys, key, tolerance);
}
bool NextToSlot(const GridKeySet& neighbourKeys, GridKey key) {
    return Near(neighbourKeys, key, kNeighbourCell);
}
bool LocksPlay(BoxComponent* box) {
    return IConditionCollectionExtensions::HasConditionFromList(box, Helpers::LockingBoxConditions());
}

// Each offset leads to the next cell in one of the four directions, give or take one key unit along the step and
// 22 across it.
const std::vector<GridKey>& BfsOffsets() {
    static const std::vector<GridKey> offsets = [] {
        std::vector<GridKey> out;
        for (int d : {149, 150, 151})
            for (int s = -kSameCell; s <= kSameCell; ++s) {
                out.emplace_back(d, s);
                out.emplace_back(-d, s);
                out.emplace_back(s, d);
                out.emplace_back(s, -d);
            }
        return out;
    }();
    return offsets;
}

void ApplyRules(const RuleRegistry<Helpers::KeysRule>& rules, const std::vector<BoxComponent*>& boxes,
                GridKeySet& keys) {
    for (const auto& [id, rule] : rules.Snapshot())
        rule(boxes, keys);
}

void AppendLaunchingSpawnerBlockedSlotKeys(const std::vector<BoxComponent*>& boxes, GridKeySet& keys) {
    ApplyRules(LaunchingSpawnerRules(), boxes, keys);
}

void AppendMarbleReachabilityBlockedKeys(GridKeySet& keys, const std::vector<BoxComponent*>& boxes) {
    for (BoxComponent* box : boxes)
        if (Alive(box) && !PassThrough(box)) keys.insert(KeyOf(box));
    ApplyRules(MarbleBlockedRules(), boxes, keys);
    GridSlotManager::CopyReservedSlotKeysTo(&keys);
    AppendLaunchingSpawnerBlockedSlotKeys(boxes, keys);
}

// Visits one empty slot of the flood: its key is visited, its position queued and the boxes beside it marked.
void VisitSlot(EmptyGridSlot* slot, bool requireOpenAtStart, GridKeySet& visited, Helpers::ReachableBoxes& reachable,
               std::deque<platform::Vector3>& queue, const std::vector<BoxComponent*>& boxes,
               const GridKeySet* launchingKeys) {
    if (!Alive(slot) || (requireOpenAtStart && !slot->OpenAtStart)) return;
    const platform::Vector3 p = slot->transform()->position();
    const GridKey key = GridKeys::GetPositionKey(p);
    if (Reserved(p) || (launchingKeys && launchingKeys->count(key)) || visited.count(key)) return;
    visited.insert(key);
    queue.push_back(p);
    const GridKeySet neighbours = GridKeys::GetNeighbourPositionKeys(p);
    for (BoxComponent* box : boxes)
        if (Alive(box) && !box->ReviveBox && NextToSlot(neighbours, KeyOf(box)))
            Helpers::MarkBoxAsReachable(box, reachable, queue);
}

// Marks every box on the cell of a reached box: boxes stacked on one cell share reachability.
void PropagateReachabilityToColocatedBoxes(Helpers::ReachableBoxes& reachable, const std::vector<BoxComponent*>& boxes,
                                           std::deque<platform::Vector3>& queue) {
    for (bool added = true; added;) {
        added = false;
        const auto snapshot = reachable.Order;
        for (BoxComponent* r : snapshot) {
            if (!Alive(r)) continue;
            const GridKey rk = KeyOf(r);
            for (BoxComponent* b : boxes) {
                if (!Alive(b) || IsBomb(b) || reachable.Contains(b)) continue;
                const GridKey bk = KeyOf(b);
                const bool same = IsBomb(r) ? bk == rk : GridKeys::PositionKeysReferToSameSlot(bk, rk, kSameCell);
                if (!same) continue;
                Helpers::MarkBoxAsReachable(b, reachable, queue);
                added = true;
            }
        }
    }
}

Helpers::ReachableBoxes BuildReachableBoxSet(const std::vector<BoxComponent*>& boxes,
                                             const std::vector<EmptyGridSlot*>& empties,
                                             const std::vector<BoxComponent*>& starts, const GridKeySet& launching) {
    Helpers::ReachableBoxes reachable;
    GridKeySet visited;
    std::deque<platform::Vector3> queue;
    for (BoxComponent* start : starts)
        Helpers::MarkBoxAsReachable(start, reachable, queue);
    for (EmptyGridSlot* slot : empties)
        VisitSlot(slot, true, visited, reachable, queue, boxes, &launching);
    // Bomb closure: a reached bomb helper box carries the reach on to its neighbours.
    for (bool newBomb = true; newBomb;) {
        newBomb = false;
        const auto snapshot = reachable.Order;
        for (BoxComponent* bomb : snapshot) {
            if (!Alive(bomb) || !IsBomb(bomb)) continue;
            for (BoxComponent* n : Helpers::GetNeighborBoxes<BoxComponent>(bomb->transform()->position())) {
                const platform::Vector3 np = n->transform()->position();
                if (Reserved(np) || launching.count(GridKeys::GetPositionKey(np))) continue;
                const bool fresh = !reachable.Contains(n);
                Helpers::MarkBoxAsReachable(n, reachable, queue);
                if (fresh && reachable.Contains(n) && IsBomb(n)) newBomb = true;
            }
        }
    }
    PropagateReachabilityToColocatedBoxes(reachable, boxes, queue);
    while (!queue.empty()) {
        const platform::Vector3 p = queue.front();
        queue.pop_front();
        Helpers::ProcessEmptyNeighbors(p, visited, reachable, queue, &empties, &boxes, &launching);
    }
    PropagateReachabilityToColocatedBoxes(reachable, boxes, queue);
    return reachable;
}

// Every empty cell without a box gets a bomb helper box and a fresh placeholder tile; a cell a box now stands on
// loses its tile and its bomb (with the flag, unless a spawner has reserved it).
void RemoveStaleEmptiesAndBombs(bool removeEmptySlotsWithBoxKey, std::vector<BoxComponent*>& bombs) {
    GridKeySet occupied, moving, met;
    for (BoxComponent* box : GridHelpers::CopyAllRegisteredBoxesToNewArray()) {
        if (IsBomb(box)) continue;
        (box->Launching ? moving : occupied).insert(KeyOf(box));
    }
    LevelHandler* level = LevelHandler::Instance();
    for (EmptyGridSlot* slot : Helpers::SceneEmptySlots()) {
        if (!Alive(slot)) continue;
        const platform::Vector3 p = slot->transform()->position();
        const GridKey key = GridKeys::GetPositionKey(p);
        if (occupied.count(key)) {
            if (!removeEmptySlotsWithBoxKey || Reserved(p)) continue;
            Helpers::RemoveEmptyPlacelholderTile(level, slot);
            if (!met.insert(key).second) continue;
            BoxComponent* bomb = Helpers::GetBombInSamePosition(p, bombs);
            if (!bomb) bomb = Helpers::GetBombInSamePosition(p);
            if (!bomb) continue;
            bombs.erase(std::remove(bombs.begin(), bombs.end(), bomb), bombs.end());
            platform::Object::DestroyImmediate(bomb->gameObject());
        } else if (!moving.count(key)) {
            // Removing the tile releases the cell; a spawner's reservation is carried over to the fresh tile, so
            // that the cell never takes two spawned boxes.
            const bool open = slot->OpenAtStart, reserved = Reserved(p);
            platform::SceneObject* object = slot->gameObject();
            Helpers::RemoveEmptyPlacelholderTile(level, slot);
            Helpers::CreateEmptyHelperBox(nullptr, p, open, &bombs);
            platform::Object::DestroyImmediate(object);
            if (reserved) GridSlotManager::TryReserve(p);
        }
    }
}

void ApplyRevealAndUnreveal(const Helpers::ReachableBoxes& reachable, const std::vector<BoxComponent*>& boxes) {
    for (BoxComponent* box : reachable.Order) {
        if (!Alive(box) || IsBomb(box)) continue;
        box->TryReveal(0, false, false, -1);
        if (BoxComponent* partner = box->Partner()) partner->TryReveal(0, false, false, -1);
    }
    for (BoxComponent* box : boxes) {
        if (!Alive(box) || box->OpenAtStart) continue;
        if (reachable.Contains(box)) {
            if (!IsBomb(box) && !box->CanClick &&
                Helpers::GetBlockedNeighborsCount(box->transform()->position(), box) <= 3)
                box->TryReveal(0, false, false, -1);
            continue;
        }
        BoxComponent* partner = box->Partner();
        if (box->CanClick && (!partner || !reachable.Contains(partner))) box->UnRevealBox();
        box->CanRevealWhenUnlocked = false;
    }
}
} // namespace

bool Helpers::ReachableBoxes::Add(BoxComponent* box) {
    if (!Set.insert(box).second) return false;
    Order.push_back(box);
    return true;
}

int Helpers::AddMarbleBlockedKeysRule(KeysRule rule) {
    return MarbleBlockedRules().Add(std::move(rule));
}

int Helpers::AddLaunchingSpawnerKeysRule(KeysRule rule) {
    return LaunchingSpawnerRules().Add(std::move(rule));
}

bool Helpers::HasMarbleBlockedKeysRules() {
    return !MarbleBlockedRules().Empty();
}

void Helpers::RemoveKeysRule(int id) {
    MarbleBlockedRules().Remove(id);
    LaunchingSpawnerRules().Remove(id);
}

void Helpers::ResetReachabilityRules() {
    MarbleBlockedRules().Clear();
    LaunchingSpawnerRules().Clear();
}

std::vector<EmptyGridSlot*> Helpers::SceneEmptySlots() {
    std::vector<EmptyGridSlot*> out;
    out.reserve(platform::EnabledComponents<EmptyGridSlot>::Count());
    platform::EnabledComponents<EmptyGridSlot>::ForEach([&out](EmptyGridSlot* slot) {
        if (Alive(slot)) out.push_back(slot);
    });
    return out;
}

GridKeySet Helpers::WalkableKeys(const std::vector<BoxComponent*>& boxes, const std::vector<EmptyGridSlot*>& empties,
                                 bool forRollingBalls) {
    GridKeySet blocked;
    if (!forRollingBalls) {
        AppendMarbleReachabilityBlockedKeys(blocked, boxes);
    } else {
        // The cells a launching box's spawner is about to refill close to reveals at once, but balls still roll
        // through them until the spawner holds them. The cells spawners hold are left to the reservations.
        for (BoxComponent* box : boxes)
            if (Alive(box) && !PassThrough(box)) blocked.insert(KeyOf(box));
        ApplyRules(MarbleBlockedRules(), boxes, blocked);
    }
    GridKeySet walkable, held;
    auto add = [&](const platform::Component* c) {
        const platform::Vector3 p = c->transform()->position();
        const GridKey key = GridKeys::GetPositionKey(p);
        if (blocked.count(key)) return;
        (Reserved(p) ? held : walkable).insert(key);
    };
    for (EmptyGridSlot* slot : empties)
        if (Alive(slot)) add(slot);
    for (BoxComponent* box : boxes)
        if (Alive(box) && PassThrough(box)) add(box);
    if (!forRollingBalls) return walkable;
    // The balls of a box always find their way out of its cell, also while a spawner holds the cell for the next
    // box (the spawner waits for them before it puts that box down).
    for (BoxComponent* box : boxes)
        if (Alive(box) && box->Launching) walkable.insert(KeyOf(box));
    for (const GridKey& key : GridSlotManager::ReservedKeys()) {
        if (BoxStack::CellHoldsLooseBall(GridKeys::KeyPosition(key))) walkable.insert(key);
    }
    // Nor is a loose ball ever shut in by a held cell: a held cell on its only way out stays open until it has left.
    for (auto it = held.begin(); it != held.end();)
        it = walkable.count(*it) ? held.erase(it) : std::next(it);
    if (!held.empty())
        for (const GridKey& key : CellsOnlyWayOutOfLooseBalls(walkable, held, boxes, empties))
            walkable.insert(key);
    return walkable;
}

bool Helpers::WouldShutInLooseBalls(const std::vector<platform::Vector3>& cells) {
    const std::vector<BoxComponent*> boxes = GridHelpers::CopyAllRegisteredBoxesToNewArray();
    const std::vector<EmptyGridSlot*> empties = SceneEmptySlots();
    GridKeySet open = WalkableKeys(boxes, empties, true), closing;
    for (const platform::Vector3& cell : cells) {
        const GridKey key = GridKeys::GetPositionKey(cell);
        open.erase(key);
        closing.insert(key);
    }
    return !CellsOnlyWayOutOfLooseBalls(open, closing, boxes, empties).empty();
}

GridKeySet Helpers::CellsOnlyWayOutOfLooseBalls(const GridKeySet& open, const GridKeySet& closing,
                                                const std::vector<BoxComponent*>& boxes,
                                                const std::vector<EmptyGridSlot*>& empties) {
    GridKeySet needed;
    // Where balls are still to leave the board: the cells of loose balls and of launching boxes.
    std::vector<GridKey> sources;
    if (BallManager* balls = BallManager::Instance())
        for (BallComponent* ball : balls->AllBalls())
            if (ball && !ball->IsDestroyed() && ball->IsLoose() && !ball->Flying() && ball->HeldByRules <= 0 &&
                ball->gameObject()->activeInHierarchy())
                sources.push_back(CellOf(ball->transform()->position()));
    for (BoxComponent* box : boxes)
        if (Alive(box) && box->Launching && !IsBomb(box)) sources.push_back(CellOf(box->transform()->position()));
    // The balls in a closing cell itself are not shut in by it: they leave it before it closes.
    GridKeySet closingCells;
    for (const GridKey& key : closing)
        closingCells.insert(CellOf(key));
    sources.erase(std::remove_if(sources.begin(), sources.end(), [&](GridKey c) { return closingCells.count(c) > 0; }),
                  sources.end());
    if (sources.empty()) return needed;
    // Balls leave the board down through its bottom row, into the channel under it.
    int bottom = std::numeric_limits<int>::max();
    for (BoxComponent* box : boxes)
        if (Alive(box)) bottom = std::min(bottom, CellOf(box->transform()->position()).y);
    for (EmptyGridSlot* slot : empties)
        if (Alive(slot)) bottom = std::min(bottom, CellOf(slot->transform()->position()).y);
    // A flood from the bottom row up through the open cells, where passing a closing cell costs one: every cell
    // learns the fewest closing cells on its way out, and by which neighbour.
    struct Node {
        GridKey key;
        bool closing = false;
        int cost = std::numeric_limits<int>::max();
        GridKey next;
    };
    std::unordered_map<GridKey, Node> nodes;
    for (const GridKey& key : open)
        nodes[CellOf(key)].key = key;
    for (const GridKey& key : closing) {
        Node& node = nodes[CellOf(key)];
        node.key = key;
        node.closing = true;
    }
    std::vector<GridKey> exits;
    for (const auto& [cell, node] : nodes)
        if (cell.y == bottom) exits.push_back(cell);
    std::sort(exits.begin(), exits.end(), [](GridKey a, GridKey b) { return a.x < b.x; });
    std::deque<GridKey> queue;
    for (const GridKey& cell : exits) {
        Node& node = nodes[cell];
        node.cost = node.closing ? 1 : 0;
        node.next = cell;
        node.closing ? queue.push_back(cell) : queue.push_front(cell);
    }
    while (!queue.empty()) {
        const GridKey cell = queue.front();
        queue.pop_front();
        const int cost = nodes[cell].cost;
        for (const GridKey step : {GridKey(0, 1), GridKey(-1, 0), GridKey(1, 0), GridKey(0, -1)}) {
            auto it = nodes.find(GridKey(cell.x + step.x, cell.y + step.y));
            if (it == nodes.end()) continue;
            Node& n = it->second;
            const int through = cost + (n.closing ? 1 : 0);
            if (through >= n.cost) continue;
            n.cost = through;
            n.next = cell;
            n.closing ? queue.push_back(it->first) : queue.push_front(it->first);
        }
    }
    // The closing cells on the way out of every ball that has no other.
    for (GridKey cell : sources) {
        auto it = nodes.find(cell);
        if (it == nodes.end() || it->second.cost == 0 || it->second.cost == std::numeric_limits<int>::max()) continue;
        for (std::size_t steps = 0; steps < nodes.size(); ++steps) {
            const Node& node = nodes[cell];
            if (node.closing && !needed.insert(node.key).second) break;
            if (node.next == cell) break;
            cell = node.next;
        }
    }
    return needed;
}

bool Helpers::IsPositionReachableFromStart(platform::Vector3 target, const std::vector<BoxComponent*>* boxesIn,
                                           const std::vector<EmptyGridSlot*>* emptiesIn) {
    const std::vector<BoxComponent*> boxes = boxesIn ? *boxesIn : GridHelpers::CopyAllRegisteredBoxesToNewArray();
    const std::vector<EmptyGridSlot*> empties = emptiesIn ? *emptiesIn : SceneEmptySlots();
    const GridKey t = GridKeys::GetPositionKey(target);
    for (BoxComponent* box : boxes)
        if (Alive(box) && box->OpenAtStart && !PassThrough(box) &&
            GridKeys::PositionKeysReferToSameSlot(KeyOf(box), t, kSameCell))
            return true;
    GridKeySet blocked;
    AppendMarbleReachabilityBlockedKeys(blocked, boxes);
    const GridKeySet walkable = WalkableKeys(boxes, empties);
    GridKeySet visited;
    std::deque<GridKey> queue;
    auto seed = [&](const platform::Component* c) {
        const GridKey key = KeyOf(c);
        if (walkable.count(key) && visited.insert(key).second) queue.push_back(key);
    };
    for (EmptyGridSlot* slot : empties)
        if (Alive(slot) && slot->OpenAtStart) seed(slot);
    for (BoxComponent* box : boxes)
        if (Alive(box) && box->OpenAtStart && PassThrough(box)) seed(box);
    if (queue.empty()) return false;
    while (!queue.empty()) {
        const GridKey k = queue.front();
        queue.pop_front();
        for (const GridKey& o : BfsOffsets()) {
            const GridKey next(k.x + o.x, k.y + o.y);
            if (walkable.count(next) && visited.insert(next).second) queue.push_back(next);
        }
    }
    if (Near(walkable, t, kSameCell)) return Near(visited, t, kSameCell);
    if (Near(blocked, t, kSameCell)) {
        for (const GridKey& n : GridKeys::GetNeighbourPositionKeys(target))
            if (Near(visited, n, kSameCell)) return true;
        return false;
    }
    return false;
}

void Helpers::MarkBoxAsReachable(BoxComponent* box, ReachableBoxes& reachable, std::deque<platform::Vector3>& queue) {
    if (!Alive(box) || !reachable.Add(box)) return;
    const platform::Vector3 p = box->transform()->position();
    if (box->OpenAtStart && !Reserved(p)) queue.push_back(p);
}

void Helpers::ProcessEmptyNeighbors(platform::Vector3 position, GridKeySet& visited, ReachableBoxes& reachable,
                                    std::deque<platform::Vector3>& queue, const std::vector<EmptyGridSlot*>* empties,
                                    const std::vector<BoxComponent*>* boxes, const GridKeySet* launchingSpawnerKeys) {
    const std::vector<EmptyGridSlot*> ownEmpties = empties ? std::vector<EmptyGridSlot*>{} : SceneEmptySlots();
    const std::vector<BoxComponent*> ownBoxes =
        boxes ? std::vector<BoxComponent*>{} : GridHelpers::CopyAllRegisteredBoxesToNewArray();
    const auto& slots = empties ? *empties : ownEmpties;
    const auto& list = boxes ? *boxes : ownBoxes;
    const GridKeySet neighbours = GridKeys::GetNeighbourPositionKeys(position);
    for (EmptyGridSlot* slot : slots)
        if (Alive(slot) && NextToSlot(neighbours, KeyOf(slot)))
            VisitSlot(slot, false, visited, reachable, queue, list, launchingSpawnerKeys);
}

void Helpers::UpdateGridBoxes() {
    std::vector<BoxComponent*> bombs(GetAllBombBoxes().begin(), GetAllBombBoxes().end());
    UpdateGridBoxes(true, &bombs);
}

void Helpers::UpdateGridBoxes(bool removeEmptySlotsWithBoxKey, const std::vector<BoxComponent*>* bombBoxes) {
    std::vector<BoxComponent*> working = bombBoxes ? *bombBoxes : std::vector<BoxComponent*>{};
    RemoveStaleEmptiesAndBombs(removeEmptySlotsWithBoxKey, working);
    std::vector<BoxComponent*> boxes;
    GridHelpers::CopyAllRegisteredBoxesTo(&boxes);
    // Revive boxes stand off the board, open from the start: the pass neither floods from them nor closes them.
    boxes.erase(std::remove_if(boxes.begin(), boxes.end(), [](BoxComponent* b) { return b && b->ReviveBox; }),
                boxes.end());
    const std::vector<EmptyGridSlot*> empties = SceneEmptySlots();
    std::vector<BoxComponent*> starts;
    for (BoxComponent* box : boxes)
        if (box->OpenAtStart) starts.push_back(box);
    const bool openSlot = std::any_of(empties.begin(), empties.end(), [](EmptyGridSlot* s) { return s->OpenAtStart; });
    if (starts.empty() && !openSlot) {
        platform::Log::Warning(
            "No OpenAtStart boxes and no EmptyGridSlot with OpenAtStart \xE2\x80\x94 skipping reachability rebuild.");
        return;
    }
    GridKeySet launching;
    AppendLaunchingSpawnerBlockedSlotKeys(boxes, launching);
    ReachableBoxes reachable = BuildReachableBoxSet(boxes, empties, starts, launching);
    std::vector<BoxComponent*> unreachable;
    for (BoxComponent* box : reachable.Order)
        if (Alive(box) && !IsBomb(box) && !IsPositionReachableFromStart(box->transform()->position(), &boxes, &empties))
            unreachable.push_back(box);
    for (BoxComponent* box : unreachable) {
        reachable.Set.erase(box);
        reachable.Order.erase(std::remove(reachable.Order.begin(), reachable.Order.end(), box), reachable.Order.end());
    }
    ApplyRevealAndUnreveal(reachable, boxes);
}

bool Helpers::HasReachablePlayableBox(BoxComponent* box) {
    if (!Alive(box)) return false;
    std::unordered_set<const BoxComponent*> visited;
    std::deque<BoxComponent*> queue{box};
    while (!queue.empty()) {
        BoxComponent* b = queue.front();
        queue.pop_front();
        if (!visited.insert(b).second) continue;
        if (b->BallCount > 0 && !b->Launching && !LocksPlay(b) && b->IsLocked <= 0) return true;
        for (BoxComponent* n : GetNeighborBoxes<BoxComponent>(b->transform()->position()))
            if (Alive(n) && !visited.count(n) && n->BallCount > 0 && !n->Launching) queue.push_back(n);
    }
    return false;
}

bool Helpers::WillHavePlayableProgressAfterTargetBoxPlay(BoxComponent* playedBox, const BoxComponent* leaveOut,
                                                         bool countResidualLaunch) {
    if (!Alive(playedBox)) return false;
    // A spawner that the played box sets off brings the next box to play.
    GridKeySet spawnerKeys;
    AppendLaunchingSpawnerBlockedSlotKeys({playedBox}, spawnerKeys);
    if (!spawnerKeys.empty()) return true;
    const platform::Vector3 p = playedBox->transform()->position();
    for (platform::Vector3 direction :
         {platform::Vector3::Left(), platform::Vector3::Right(), platform::Vector3::Down(), platform::Vector3::Up()}) {
        BoxComponent* n = CheckNeighborBox<BoxComponent>(p, direction, NeighbourDistance);
        if (!n || n == leaveOut || n->BallCount <= 0 || IsBomb(n) || n->ReviveBox || LocksPlay(n)) continue;
        if (IToggleBoxLock::IsLocked(n)) continue;
        return true;
    }
    return countResidualLaunch && playedBox->Launching && playedBox->BallCount > 0 && !LocksPlay(playedBox);
}

} // namespace gameplay

#include "gameplay/board/BoardCollision.h"

#include "foundation/messaging/MessageBusStatic.h"
#include "gameplay/ball/BallComponent.h"
#include "gameplay/board/BoardLayers.h"
#include "gameplay/box/BoxComponent.h"
#include "gameplay/dock/DockHandler.h"
#include "gameplay/grid/EmptyGridSlot.h"
#include "gameplay/grid/GridKey.h"
#include "gameplay/grid/GridSlotManager.h"
#include "gameplay/grid/Helpers.h"
#include "gameplay/level/LevelHandler.h"
#include "gameplay/registry/BallManager.h"
#include "gameplay/registry/GridHelpers.h"
#include "levels/builder/LevelBuilder.h"
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/OwnerIds.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace gameplay {

namespace ge = Kettlevane::Essentials::GameEvents;
using Kettlevane::Essentials::MessageBusStatic;
using platform::Vector2;

namespace {
// Boards larger than this are not a level; their geometry is not built.
constexpr int kMaxCells = 64;

Vector2 CellCentre(int column, int row) {
    return GridKeys::CellCenter(column, row).xy();
}

void CellOf(Vector2 p, int& column, int& row) {
    GridKeys::GetBoardCellColumnRowFromWorld({p.x, p.y, 0}, column, row);
}

bool Live(const platform::Component* c) {
    return c && !c->IsDestroyed() && c->gameObject() && !c->gameObject()->IsDestroyed();
}
} // namespace

BoardCollision* BoardCollision::Install() {
    if (BoardCollision* existing = Instance()) return existing;
    auto* object = platform::SceneObject::Create("BoardCollision");
    return object->AddComponent<BoardCollision>();
}

void BoardCollision::Awake() {
    if (!Instance()) BecomeInstance(this);
    BoardLayers::Configure();
    MessageBusStatic::Bus().Bind<ge::LevelInitialized>(this, &BoardCollision::OnLevelInitialized);
    bound_ = true;
}

void BoardCollision::OnDestroy() {
    if (bound_) MessageBusStatic::Bus().UnBind<ge::LevelInitialized>(this, &BoardCollision::OnLevelInitialized);
    bound_ = false;
}

void BoardCollision::OnLevelInitialized(const ge::LevelInitialized&) {
    Rebuild();
}

void BoardCollision::Rebuild() {
    GridHelpers::CopyAllRegisteredBoxesTo(&boxes_);
    DockHandler* dock = DockHandler::Instance();
    if (boxes_.empty() || !dock) return;
    // The level grid's columns (the drawn side walls stand beside them) and rows from the bottom one up to the
    // highest box; boxes outside the grid widen it.
    Grid g;
    g.colMin = 0;
    g.colMax = levels::LevelBuilder::GridColumns() - 1;
    g.rowMin = g.rowMax = 0;
    auto widen = [&g](Vector2 p) {
        int c = 0, r = 0;
        CellOf(p, c, r);
        g.colMin = std::min(g.colMin, c), g.colMax = std::max(g.colMax, c);
        g.rowMin = std::min(g.rowMin, r), g.rowMax = std::max(g.rowMax, r);
    };
    // Revive boxes stand off the board.
    for (BoxComponent* box : boxes_)
        if (!box->ReviveBox) widen(box->transform()->position().xy());
    // The level's empty slots are board cells too (the open entries along the bottom row, as a rule).
    for (EmptyGridSlot* slot : Helpers::SceneEmptySlots())
        widen(slot->transform()->position().xy());
    if (g.colMax - g.colMin >= kMaxCells || g.rowMax - g.rowMin >= kMaxCells) return;
    // Which way the rows run in the world is read from the cell centres, not assumed.
    g.downStep = CellCentre(g.colMin, g.rowMin + 1).y < CellCentre(g.colMin, g.rowMin).y ? 1 : -1;
    const int bottomRow = g.downStep > 0 ? g.rowMax : g.rowMin;
    const int topRow = g.downStep > 0 ? g.rowMin : g.rowMax;
    g.outletRow = bottomRow + g.downStep;
    g.rowMin = std::min(g.rowMin, g.outletRow);
    g.rowMax = std::max(g.rowMax, g.outletRow);
    grid_ = g;

    const float half = CellSize * 0.5f;
    const float a = CellCentre(g.colMin, bottomRow).x, b = CellCentre(g.colMax, bottomRow).x;
    const float left = std::min(a, b) - half, right = std::max(a, b) + half;
    const float bottom = CellCentre(g.colMin, bottomRow).y - half;
    const float top = CellCentre(g.colMin, topRow).y + half;
    // The dock's entry lies in the channel under the board, its mouth inside the side walls: a dock whose loop
    // starts beside a narrow board has its entry moved in under the board's outer column.
    entry_ = dock->EntryPosition().xy();
    const float inside =
        std::clamp(entry_.x, std::min(left + MouthHalfWidth, right), std::max(right - MouthHalfWidth, left));
    if (inside != entry_.x) {
        dock->EntryOffset.x += inside - entry_.x;
        dock->PlaceEntryTrigger();
        entry_ = dock->EntryPosition().xy();
    }
    // The channel runs under the whole board (and under the entry's mouth, should a board be narrower than it).
    floorY_ = std::min(bottom - ChannelHeight, entry_.y - FloorBelowEntry);
    const float wallLeft = std::min(left, entry_.x - MouthHalfWidth);
    const float wallRight = std::max(right, entry_.x + MouthHalfWidth);
    const Vector2 points[] = {{left, top},         {left, bottom},       {wallLeft, bottom},
                              {wallLeft, floorY_}, {wallRight, floorY_}, {wallRight, bottom},
                              {right, bottom},     {right, top},         {left, top}};
    chain_.clear();
    for (Vector2 p : points)
        if (chain_.empty() || (p - chain_.back()).SqrMagnitude() > 1e-4f) chain_.push_back(p);

    platform::EdgeCollider2D* walls = walls_.Get();
    if (!walls) {
        auto* object = platform::SceneObject::Create("BoardWalls", transform());
        object->SetLayer(BoardLayers::BoardCollider);
        walls = object->AddComponent<platform::EdgeCollider2D>();
        walls->SetFriction(0);
        walls_ = platform::Handle<platform::EdgeCollider2D>(walls);
    }
    // The chain is in world points: the walls' object sits at the world origin.
    walls->transform()->SetPosition({0, 0, 0});
    walls->SetPoints(chain_);

    // One static collider per cell of the board, switched on while the cell is closed.
    for (auto& h : cellColliders_)
        if (platform::BoxCollider2D* old = h.Get()) platform::Object::DestroyImmediate(old->gameObject());
    cellColliders_.assign(static_cast<std::size_t>(g.Width() * g.Height()), {});
    for (int r = g.rowMin; r <= g.rowMax; ++r)
        for (int c = g.colMin; c <= g.colMax; ++c) {
            if (InOutlet(r)) continue;
            auto* object = platform::SceneObject::Create("CellCollider", walls->transform());
            const Vector2 centre = CellCentre(c, r);
            object->transform()->SetPosition({centre.x, centre.y, 0});
            object->SetLayer(BoardLayers::BoardCollider);
            auto* collider = object->AddComponent<platform::BoxCollider2D>();
            collider->SetSize({CellSize, CellSize});
            collider->SetFriction(0);
            cellColliders_[static_cast<std::size_t>(g.Index(c, r))] =
                platform::Handle<platform::BoxCollider2D>(collider);
        }
    built_ = true;
    lastBlocked_.clear();
    SyncCells();
    RefreshFlow();
}

platform::BoxCollider2D* BoardCollision::CellCollider(int column, int row) const {
    if (!built_ || !grid_.Contains(column, row)) return nullptr;
    const auto i = static_cast<std::size_t>(grid_.Index(column, row));
    return i < cellColliders_.size() ? cellColliders_[i].Get() : nullptr;
}

platform::BoxCollider2D* BoardCollision::CellColliderOf(const BoxComponent* box) const {
    if (!box) return nullptr;
    int c = 0, r = 0;
    CellOf(box->transform()->position().xy(), c, r);
    return CellCollider(c, r);
}

bool BoardCollision::IsOpenCell(int column, int row) const {
    if (!built_ || !grid_.Contains(column, row)) return false;
    const auto i = static_cast<std::size_t>(grid_.Index(column, row));
    return i < blocked_.size() && !blocked_[i];
}

void BoardCollision::Bounds(int& colMin, int& colMax, int& rowMin, int& rowMax) const {
    colMin = grid_.colMin, colMax = grid_.colMax, rowMin = grid_.rowMin, rowMax = grid_.rowMax;
}

void BoardCollision::SyncCells() {
    const Grid& g = grid_;
    GridHelpers::CopyAllRegisteredBoxesTo(&boxes_);
    const GridKeySet open = Helpers::WalkableKeys(boxes_, Helpers::SceneEmptySlots(), true);
    // Every cell of the board is closed but those the flood may pass; the outlet row is the open channel.
    blocked_.assign(static_cast<std::size_t>(g.Width() * g.Height()), 1);
    for (int c = g.colMin; c <= g.colMax; ++c)
        blocked_[static_cast<std::size_t>(g.Index(c, g.outletRow))] = 0;
    for (const GridKey& key : open) {
        int c = 0, r = 0;
        CellOf(GridKeys::KeyPosition(key).xy(), c, r);
        if (g.Contains(c, r)) blocked_[static_cast<std::size_t>(g.Index(c, r))] = 0;
    }
    for (std::size_t i = 0; i < cellColliders_.size(); ++i)
        if (platform::BoxCollider2D* collider = cellColliders_[i].Get())
            if (collider->enabled() != (blocked_[i] != 0)) collider->SetEnabled(blocked_[i] != 0);
}

void BoardCollision::RefreshFlow() {
    const Grid& g = grid_;
    const std::size_t cells = static_cast<std::size_t>(g.Width() * g.Height());
    if (blocked_ == lastBlocked_ && distance_.size() == cells) return;
    lastBlocked_ = blocked_;
    distance_.assign(cells, -1);
    queue_.clear();
    for (int c = g.colMin; c <= g.colMax; ++c) {
        const int i = g.Index(c, g.outletRow);
        distance_[static_cast<std::size_t>(i)] = 0;
        queue_.push_back(i);
    }
    for (std::size_t k = 0; k < queue_.size(); ++k) {
        const int i = queue_[k];
        const int c = g.colMin + i % g.Width(), r = g.rowMin + i / g.Width();
        const int next[4][2] = {{c, r - g.downStep}, {c - 1, r}, {c + 1, r}, {c, r + g.downStep}};
        for (const auto& n : next) {
            if (!g.Contains(n[0], n[1]) || InOutlet(n[1])) continue;
            const auto j = static_cast<std::size_t>(g.Index(n[0], n[1]));
            if (blocked_[j] || distance_[j] >= 0) continue;
            distance_[j] = distance_[static_cast<std::size_t>(i)] + 1;
            queue_.push_back(static_cast<int>(j));
        }
    }
}

std::vector<platform::Vector3> BoardCollision::OffBoardSpots(int count) const {
    std::vector<platform::Vector3> spots;
    if (!built_ || count <= 0 || chain_.empty()) return spots;
    float left = chain_.front().x, right = left;
    for (Vector2 p : chain_)
        left = std::min(left, p.x), right = std::max(right, p.x);
    // In the channel under the board, behind the balls rolling along it (they pass in front of the boxes).
    const float bottom = CellCentre(grid_.colMin, grid_.outletRow - grid_.downStep).y - CellSize * 0.5f;
    const float y = (floorY_ + bottom) * 0.5f;
    const float centre =
        (CellCentre(grid_.colMin, grid_.outletRow).x + CellCentre(grid_.colMax, grid_.outletRow).x) * 0.5f;
    for (int i = 0; i < count; ++i) {
        const float x = centre + (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * OffBoardSpotSpacing;
        spots.push_back({x, y, 0});
    }
    return spots;
}

platform::Vector3 BoardCollision::ChannelSpawnPoint(platform::Vector3 near) const {
    if (!built_ || chain_.empty()) return near;
    float left = chain_.front().x, right = left;
    for (Vector2 p : chain_)
        left = std::min(left, p.x), right = std::max(right, p.x);
    const float margin = BallComponent::Radius + 0.05f;
    return {std::clamp(near.x, left + margin, std::max(left + margin, right - margin)), floorY_ + margin, near.z};
}

int BoardCollision::FlowDistance(int column, int row) {
    if (!built_ || !grid_.Contains(column, row)) return -1;
    const auto i = static_cast<std::size_t>(grid_.Index(column, row));
    return i < distance_.size() ? distance_[i] : -1;
}

bool BoardCollision::InOutlet(int row) const {
    return (row - grid_.outletRow) * grid_.downStep >= 0;
}

Vector2 BoardCollision::SteerTarget(Vector2 position, bool& reachable) {
    reachable = true;
    if (!built_) {
        DockHandler* dock = DockHandler::Instance();
        return dock ? dock->EntryPosition().xy() : position;
    }
    int c = 0, r = 0;
    CellOf(position, c, r);
    if (InOutlet(r)) return ChannelTarget(position);
    // Beside or above the board: back to the nearest cell of it.
    const int cc = std::clamp(c, grid_.colMin, grid_.colMax), rc = std::clamp(r, grid_.rowMin, grid_.rowMax);
    const int d = FlowDistance(cc, rc);
    if ((cc != c || rc != r) && d >= 0) return CellCentre(cc, rc);
    // Towards the outlet first, then sideways, then away from it.
    const int next[4][2] = {{cc, rc + grid_.downStep}, {cc - 1, rc}, {cc + 1, rc}, {cc, rc - grid_.downStep}};
    if (d > 0) {
        for (const auto& n : next)
            if (FlowDistance(n[0], n[1]) == d - 1) return CellCentre(n[0], n[1]);
    }
    // Pushed into a closed cell or cut off from the outlet: into a neighbour that has a way, when there is one.
    int best = -1;
    Vector2 target = CellCentre(cc, rc);
    for (const auto& n : next) {
        const int nd = FlowDistance(n[0], n[1]);
        if (nd >= 0 && (best < 0 || nd < best)) {
            best = nd;
            target = CellCentre(n[0], n[1]);
        }
    }
    reachable = best >= 0;
    return target;
}

Vector2 BoardCollision::ChannelTarget(Vector2 position) const {
    // The entry may lie higher than a ball fits under the closed cells beside it. Steered straight at it, balls on
    // the floor push up and sideways into those coming down from the open cells, and both wedge against the corner
    // of the next closed cell. So the channel leads along its floor and only in the entry's mouth up to the entry,
    // no higher than a ball fits under the board.
    const float low = floorY_ + BallComponent::Radius;
    const float high = std::max(low, floorY_ + ChannelHeight - BallComponent::Radius);
    if (std::fabs(position.x - entry_.x) <= MouthHalfWidth) return {entry_.x, std::clamp(entry_.y, low, high)};
    return {entry_.x, low};
}

void BoardCollision::FixedUpdate() {
    BallManager* registry = BallManager::Instance();
    if (!registry) return;
    const auto& loose = registry->GetBallsInPlayNonAlloc();
    if (!built_ && !loose.empty()) Rebuild();
    rolling_.clear();
    for (BallComponent* ball : loose)
        // A ball a rule holds (a cannon's, a dock lock key's) is the rule's to move, not the board's to roll.
        if (Live(ball) && ball->IsLoose() && !ball->Flying() && ball->HeldByRules <= 0) rolling_.push_back(ball);
    // The cells are re-read when the board changed. Where loose balls lie counts only while a spawner holds cells
    // (a held cell stays open to the balls it would shut in) or a mechanic closes cells by its own rule: then they
    // are re-read on every step that balls roll.
    const std::uint64_t signature = BoardSignature();
    const bool followsBalls = !GridSlotManager::ReservedKeys().empty() || Helpers::HasMarbleBlockedKeysRules();
    if (built_ && (signature != syncedSignature_ || (followsBalls && !rolling_.empty()))) {
        SyncCells();
        RefreshFlow();
        syncedSignature_ = signature;
    }
    if (rolling_.empty()) return;
    Meter(rolling_);
    const float dt = platform::Time::fixedDeltaTime();
    // The wedged balls of this step (see Steer): the balls round them let go with them.
    wedged_.clear();
    for (BallComponent* ball : rolling_)
        if (ball->Roll.Released && ball->Roll.StuckSeconds >= UnwedgeAfterSeconds && Wedged(ball))
            wedged_.push_back(ball->transform()->position().xy());
    for (BallComponent* ball : rolling_)
        if (ball->Roll.Released) Steer(ball, dt);
}

bool BoardCollision::Wedged(const BallComponent* ball) const {
    const Vector2 p = ball->transform()->position().xy();
    int column = 0, row = 0;
    CellOf(p, column, row);
    return InOutlet(row) && p.y > floorY_ + ChannelHeight - BallComponent::Radius + 0.05f;
}

std::uint64_t BoardCollision::BoardSignature() {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    // Everything the open cells follow from but the loose balls: each box, whether it is gone, launching or a bomb
    // and its cell; each empty slot and its cell; the held cells.
    std::size_t index = 0;
    auto place = [&](const platform::Component* c) {
        const GridKey key = PlacedKey(c, index++);
        mix(static_cast<std::uint32_t>(key.x));
        mix(static_cast<std::uint32_t>(key.y));
    };
    for (const auto& handle : GridHelpers::AllBoxes()) {
        const BoxComponent* box = handle.Get();
        mix(reinterpret_cast<std::uintptr_t>(box));
        if (!box) continue;
        mix((box->Launching ? 1u : 0u) | (box->IsDestroyed() ? 2u : 0u));
        mix(static_cast<std::uint32_t>(box->ItemType));
        place(box);
    }
    platform::EnabledComponents<EmptyGridSlot>::ForEach([&](const EmptyGridSlot* slot) {
        if (!Live(slot)) return;
        mix(reinterpret_cast<std::uintptr_t>(slot));
        place(slot);
    });
    mix(GridSlotManager::ReservedKeys().size());
    mix(LevelHandler::EmptyTiles.size());
    return h;
}

GridKey BoardCollision::PlacedKey(const platform::Component* c, std::size_t index) {
    if (index >= placedKeys_.size()) placedKeys_.resize(index + 1);
    PlacedKeyEntry& e = placedKeys_[index];
    const platform::Transform* t = c->transform();
    if (e.component != c || !t->UnchangedSince(e.at)) {
        e.component = c;
        e.at = platform::Transform::ChangeCount();
        e.key = GridKeys::GetPositionKey(t->position());
    }
    return e.key;
}

void BoardCollision::Meter(const std::vector<BallComponent*>& loose) {
    released_.clear();
    for (BallComponent* ball : loose)
        if (ball->Roll.Released) released_.push_back(ball);
    for (BallComponent* ball : loose) {
        if (ball->Roll.Released) continue;
        const Vector2 p = ball->transform()->position().xy();
        const bool clear = std::none_of(released_.begin(), released_.end(), [&](BallComponent* other) {
            return (other->transform()->position().xy() - p).SqrMagnitude() < SpawnClearance * SpawnClearance;
        });
        if (!clear) {
            // Waiting in its slot: touching nothing, moved by nothing.
            ball->SetWaiting(true);
            continue;
        }
        ball->Roll.Released = true;
        ball->SetWaiting(false);
        released_.push_back(ball);
    }
}

void BoardCollision::Steer(BallComponent* ball, float dt) {
    platform::Rigidbody2D* body = ball->RB();
    if (!body || ball->Kinematic() || !body->simulated()) return;
    // Balls never spin: one size and one look whatever they touched.
    if (body->angularVelocity() != 0) body->SetAngularVelocity(0);
    if (body->rotation() != 0) body->SetRotation(0);
    DockHandler* dock = DockHandler::Instance();
    const Vector2 p = ball->transform()->position().xy();
    BallComponent::RollState& s = ball->Roll;
    bool reachable = true;
    const Vector2 target = SteerTarget(p, reachable);
    const bool pending = dock && dock->IsPending(ball);
    const float distance = (target - p).Magnitude();
    if (pending) {
        s.StuckSeconds = 0;
        s.SinceGainSeconds = 0;
        s.HasTarget = false;
    } else if (!s.HasTarget || (s.Target - target).SqrMagnitude() > 1e-4f) {
        s.Target = target;
        s.HasTarget = true;
        s.BestDistance = distance;
        s.SinceGainSeconds = 0;
    } else if (distance < s.BestDistance - ProgressEpsilon) {
        // A gain that took longer than the window is a creep (a ball pressed against a corner by the heap behind it
        // slides a hair at a time): it does not count as progress, or such a ball would never be seen as wedged.
        s.StuckSeconds = s.SinceGainSeconds <= ProgressWindowSeconds ? 0.0f : s.StuckSeconds + dt;
        s.BestDistance = distance;
        s.SinceGainSeconds = 0;
    } else {
        s.StuckSeconds += dt;
        s.SinceGainSeconds += dt;
    }
    // A ball that sits higher in the channel than its ceiling (it came down from the open cell above) can wedge
    // against the corner of the next closed cell and the ball under it, pressed there by the balls above and behind
    // it; pushing harder only wedges them tighter, and the heap above may leave it no way back up. So for a moment of
    // every cycle (the same moment for every ball) stuck balls let go: the balls under and behind a wedged one back
    // away from the entry, the wedged one drops to the floor in front of them, and the others stop pressing.
    const bool nearWedge = std::any_of(wedged_.begin(), wedged_.end(),
                                       [&](Vector2 w) { return (w - p).SqrMagnitude() < LetGoRadius * LetGoRadius; });
    // A ball in the channel lower than a wedged one and farther from the entry is what holds it: it backs away.
    const bool holdsWedge = std::any_of(wedged_.begin(), wedged_.end(), [&](Vector2 w) {
        return p.y < w.y - BallComponent::Radius * 0.5f && std::fabs(p.x - entry_.x) > std::fabs(w.x - entry_.x) &&
               std::fabs(p.x - w.x) < LetGoRadius;
    });
    if ((s.StuckSeconds >= UnwedgeAfterSeconds || nearWedge || holdsWedge) &&
        std::fmod(static_cast<float>(platform::Time::time()), UnwedgeCycleSeconds) < UnwedgeUpSeconds) {
        const bool wedged = s.StuckSeconds >= UnwedgeAfterSeconds && Wedged(ball);
        const float away = p.x >= entry_.x ? 1.0f : -1.0f;
        const Vector2 desired =
            wedged ? Vector2{0, -RollSpeed} : (holdsWedge ? Vector2{away * RollSpeed * 0.5f, 0} : Vector2{});
        const Vector2 v = body->velocity();
        body->SetVelocity(v + (desired - v) * std::min(1.0f, SteerRate * dt));
        return;
    }
    float speed = RollSpeed, rate = SteerRate;
    if (s.StuckSeconds >= BoostAfterSeconds) {
        speed *= 1.6f;
        rate *= 2.0f;
    }
    const Vector2 to = target - p;
    const float length = to.Magnitude();
    int column = 0, row = 0;
    CellOf(p, column, row);
    const bool toEntry = built_ && InOutlet(row);
    // Balls settle at the entry: slower the nearer they are, and waiting balls come to rest there.
    if (toEntry) speed = std::min(speed, (pending ? 0.0f : 1.5f) + 4.0f * length);
    const Vector2 desired = length > 1e-4f ? to * (speed / length) : Vector2{};
    const Vector2 v = body->velocity();
    body->SetVelocity(v + (desired - v) * std::min(1.0f, rate * dt));
}

} // namespace gameplay

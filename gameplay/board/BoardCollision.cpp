#include "gameplay/board/BoardCollision.h"

#include "foundation/messaging/MessageBusStatic.h"
#include "gameplay/ball/BallComponent.h"
#include "gameplay/board/BoardLayers.h"
#include "gameplay/box/BoxComponent.h"
#include "gameplay/dock/DockHandler.h"
#include "gameplay/grid/GridKey.h"
#include "gameplay/registry/BallManager.h"
#include "gameplay/registry/GridHelpers.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/OwnerIds.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <climits>

namespace gameplay {

namespace ge = Kettlevane::Essentials::GameEvents;
using Kettlevane::Essentials::MessageBusStatic;
using platform::Vector2;

namespace {
// Boards larger than this are not a level; their geometry is not built.
constexpr int kMaxCells = 64;

bool BlocksBalls(const BoxComponent* box) {
    return !box->IsDestroyed() && !box->Launching && box->ItemType != ItemTypesEnum::Magnet;
}

Vector2 CellCentre(int column, int row) {
    return GridKeys::CellCenter(column, row).xy();
}

void CellOf(Vector2 p, int& column, int& row) {
    GridKeys::GetBoardCellColumnRowFromWorld({p.x, p.y, 0}, column, row);
}
} // namespace

BoardCollision* BoardCollision::Install() {
    if (BoardCollision* existing = Instance()) return existing;
    auto* object = platform::SceneObject::Create("BoardCollision");
    return object->AddComponent<BoardCollision>();
}

void BoardCollision::Awake() {
    if (!current_.Alive()) current_ = platform::Handle<BoardCollision>(this);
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
    Grid g;
    g.colMin = g.rowMin = INT_MAX;
    g.colMax = g.rowMax = INT_MIN;
    for (BoxComponent* box : boxes_) {
        int c = 0, r = 0;
        CellOf(box->transform()->position().xy(), c, r);
        g.colMin = std::min(g.colMin, c), g.colMax = std::max(g.colMax, c);
        g.rowMin = std::min(g.rowMin, r), g.rowMax = std::max(g.rowMax, r);
    }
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
    const float top = CellCentre(g.colMin, topRow).y + half + CellSize;
    entry_ = dock->EntryPosition().xy();
    const float channel = bottom - ChannelHeight;
    const float floorY = std::min(channel, entry_.y - FloorBelowEntry);
    const float mouthLeft = entry_.x - MouthHalfWidth, mouthRight = entry_.x + MouthHalfWidth;
    const float wallLeft = std::min(left, mouthLeft), wallRight = std::max(right, mouthRight);
    const Vector2 points[] = {{wallLeft, top},        {wallLeft, channel},  {mouthLeft, floorY},
                              {mouthRight, floorY},    {wallRight, channel}, {wallRight, top}};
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
    built_ = true;
    lastBlocked_.clear();
    SyncBoxColliders();
    RefreshFlow();
}

platform::BoxCollider2D* BoardCollision::CellColliderOf(const BoxComponent* box) const {
    auto it = cellColliders_.find(platform::physics::PackOwner(box));
    return it == cellColliders_.end() ? nullptr : it->second.Get();
}

void BoardCollision::SyncBoxColliders() {
    GridHelpers::CopyAllRegisteredBoxesTo(&boxes_);
    for (BoxComponent* box : boxes_) {
        const std::uint64_t key = platform::physics::PackOwner(box);
        platform::BoxCollider2D* collider = nullptr;
        if (auto it = cellColliders_.find(key); it != cellColliders_.end()) collider = it->second.Get();
        const bool blocks = BlocksBalls(box);
        if (!collider) {
            if (!blocks) continue;
            // A child of the box, so it moves with the box and goes with it.
            auto* object = platform::SceneObject::Create("CellCollider", box->transform());
            object->transform()->SetLocalPosition({0, 0, 0});
            object->SetLayer(BoardLayers::BoardCollider);
            collider = object->AddComponent<platform::BoxCollider2D>();
            collider->SetSize({CellSize, CellSize});
            collider->SetFriction(0);
            cellColliders_[key] = platform::Handle<platform::BoxCollider2D>(collider);
        }
        if (collider->enabled() != blocks) collider->SetEnabled(blocks);
    }
    std::erase_if(cellColliders_, [](const auto& entry) { return !entry.second.Alive(); });
}

void BoardCollision::RefreshFlow() {
    const Grid& g = grid_;
    const std::size_t cells = static_cast<std::size_t>(g.Width() * g.Height());
    blocked_.assign(cells, 0);
    for (BoxComponent* box : boxes_) {
        if (!BlocksBalls(box)) continue;
        int c = 0, r = 0;
        CellOf(box->transform()->position().xy(), c, r);
        if (g.Contains(c, r)) blocked_[static_cast<std::size_t>(g.Index(c, r))] = 1;
    }
    if (blocked_ == lastBlocked_ && distance_.size() == cells) return;
    lastBlocked_ = blocked_;
    distance_.assign(cells, -1);
    queue_.clear();
    for (int c = g.colMin; c <= g.colMax; ++c) {
        const int i = g.Index(c, g.outletRow);
        if (blocked_[static_cast<std::size_t>(i)]) continue;
        distance_[static_cast<std::size_t>(i)] = 0;
        queue_.push_back(i);
    }
    for (std::size_t k = 0; k < queue_.size(); ++k) {
        const int i = queue_[k];
        const int c = g.colMin + i % g.Width(), r = g.rowMin + i / g.Width();
        const int next[4][2] = {{c, r - g.downStep}, {c - 1, r}, {c + 1, r}, {c, r + g.downStep}};
        for (const auto& n : next) {
            if (!g.Contains(n[0], n[1])) continue;
            const auto j = static_cast<std::size_t>(g.Index(n[0], n[1]));
            if (blocked_[j] || distance_[j] >= 0) continue;
            distance_[j] = distance_[static_cast<std::size_t>(i)] + 1;
            queue_.push_back(static_cast<int>(j));
        }
    }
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
    if (InOutlet(r)) return entry_;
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
    // In a blocked cell or cut off from the outlet: out into a neighbour that has a way, when there is one.
    int best = -1;
    Vector2 target = entry_;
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

void BoardCollision::FixedUpdate() {
    BallManager* registry = BallManager::Instance();
    if (!registry) return;
    const auto& loose = registry->GetBallsInPlayNonAlloc();
    if (!built_ && !loose.empty()) Rebuild();
    if (built_) {
        SyncBoxColliders();
        RefreshFlow();
    }
    const float dt = platform::Time::fixedDeltaTime();
    for (BallComponent* ball : registry->GetBallsInPlayNonAlloc())
        if (ball && !ball->IsDestroyed() && ball->IsLoose()) Steer(ball, dt);
}

void BoardCollision::Steer(BallComponent* ball, float dt) {
    platform::Rigidbody2D* body = ball->RB();
    if (!body || ball->Kinematic() || ball->Flying() || !body->simulated()) return;
    DockHandler* dock = DockHandler::Instance();
    const Vector2 p = ball->transform()->position().xy();
    BallComponent::RollState& s = ball->Roll;
    bool reachable = true;
    Vector2 target = s.Ghost ? (built_ ? entry_ : dock ? dock->EntryPosition().xy() : p) : SteerTarget(p, reachable);
    const bool pending = dock && dock->IsPending(ball);
    const float distance = (target - p).Magnitude();
    if (pending) {
        s.StuckSeconds = 0;
        s.HasTarget = false;
    } else if (!s.HasTarget || (s.Target - target).SqrMagnitude() > 1e-4f) {
        s.Target = target;
        s.HasTarget = true;
        s.BestDistance = distance;
    } else if (distance < s.BestDistance - ProgressEpsilon) {
        s.BestDistance = distance;
        s.StuckSeconds = 0;
    } else {
        s.StuckSeconds += dt;
    }
    if (!s.Ghost && !pending && (!reachable || s.StuckSeconds >= GhostAfterSeconds)) {
        // The last resort: roll straight through everything into the dock entry.
        s.Ghost = true;
        s.StuckSeconds = 0;
        ball->SetLayer(BoardLayers::GhostBall);
        target = built_ ? entry_ : target;
    }
    float speed = RollSpeed, rate = SteerRate;
    if (s.StuckSeconds >= BoostAfterSeconds) {
        speed *= 1.6f;
        rate *= 2.0f;
    }
    const Vector2 to = target - p;
    const float length = to.Magnitude();
    const bool toEntry = (target - entry_).SqrMagnitude() < 1e-6f;
    // Balls settle at the entry: slower the nearer they are, and waiting balls come to rest there.
    if (toEntry) speed = std::min(speed, (pending ? 0.0f : 1.5f) + 4.0f * length);
    const Vector2 desired = length > 1e-4f ? to * (speed / length) : Vector2{};
    const Vector2 v = body->velocity();
    body->SetVelocity(v + (desired - v) * std::min(1.0f, rate * dt));
}

} // namespace gameplay

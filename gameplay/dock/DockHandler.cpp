// Sections: helpers (smoothing, handle lists); set-up (Awake, Start, the entry trigger, the spots); the balls on the
// dock and the pending ones; admitting a ball (Update, Admit, free spots, ProcessPendingBall); moving the line
// (FixedUpdate, leader and followers, the speed override); reordering and removing; pre-placed balls and locked spots.

#include "gameplay/dock/DockHandler.h"

#include "foundation/logging/DelegateExtentions.h"
#include "foundation/messaging/GameEvents.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "gameplay/ball/BallComponent.h"
#include "gameplay/dock/DockEntryTrigger.h"
#include "gameplay/dock/DockLoop.h"
#include "gameplay/dock/LightweightSplineFollower.h"
#include "gameplay/feedback/HapticsManager.h"
#include "gameplay/level/LevelHandler.h"
#include "gameplay/registry/BallFactory.h"
#include "gameplay/registry/BallManager.h"
#include "gameplay/render/ItemMaterials.h"
#include "levels/board/BoardComponents.h"
#include "levels/loader/LevelLoader.h"
#include "levels/resources/ResourceManager.h"
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/MeshRenderer.h"
#include "platform/sdk/TolmicBrask.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace gameplay {

namespace ge = Kettlevane::Essentials::GameEvents;
using Kettlevane::Essentials::MessageBusStatic;

namespace {
constexpr float kAdmissionTweenSeconds = 0.09f;
// Fraction of the loop at which an admitted ball joins it. Loop positions run from 0 to 1 and
// wrap, and EntryPosition is derived from the same point.
constexpr double kAdmissionPercent = 0.04;
constexpr float kOverlapRadius = 0.1f;

double SmoothLerp(double current, double target, float rate, float dt) {
    double t = std::clamp(static_cast<double>(dt * rate), 0.0, 1.0);
    return current + (target - current) * t;
}

// Keeps the list's order but drops dead handles, so the result can be shorter than the list and
// its indices need not match.
template <typename T> void ResolveInto(const std::vector<platform::Handle<T>>& list, std::vector<T*>& out) {
    out.clear();
    out.reserve(list.size());
    for (const auto& h : list)
        if (T* p = h.Get()) out.push_back(p);
}
template <typename T> std::vector<T*> Resolve(const std::vector<platform::Handle<T>>& list) {
    std::vector<T*> out;
    ResolveInto(list, out);
    return out;
}
} // namespace

// Only the first dock becomes the instance; a later one still binds to the bus and works on its
// own lists.
void DockHandler::Awake() {
    if (!Instance()) BecomeInstance(this);
    BoardLayers::Configure();
    auto& bus = MessageBusStatic::Bus();
    bus.Bind<ge::LevelInitialized>(this, &DockHandler::OnLevelInitialized);
    levelBound_ = true;
    if (platform::SceneObject* blocker = BallBlocker.Get()) blocker->SetActive(false);
}

// The flag is recorded even when there is no blocker object, because Admit and RemoveFromDock
// decide by the flag and not by the object.
void DockHandler::SetBlocker(bool shown) {
    ballBlockerShown_ = shown;
    if (platform::SceneObject* blocker = BallBlocker.Get(); blocker && blocker->activeSelf() != shown)
        blocker->SetActive(shown);
}

void DockHandler::OnLevelInitialized(const ge::LevelInitialized&) {
    level_ = platform::Handle<LevelHandler>(LevelHandler::Instance());
    // The level may have brought its own loop since the first frame.
    PlaceEntryTrigger();
}

void DockHandler::Start() {
    PlaceEntryTrigger();
    AddDockSpots();
}

// Can be called repeatedly: the trigger object is built once, or again if it was destroyed, and
// otherwise only moved to the current entry position.
void DockHandler::PlaceEntryTrigger() {
    platform::SceneObject* entry = entryTrigger_.Get();
    if (!entry) {
        entry = platform::SceneObject::Create("Entry", transform());
        entry->SetLayer(BoardLayers::DockEntry);
        auto* collider = entry->AddComponent<platform::BoxCollider2D>();
        collider->SetIsTrigger(true);
        collider->SetSize(EntrySize);
        entry->AddComponent<DockEntryTrigger>()->Init(this);
        entryTrigger_ = platform::Handle<platform::SceneObject>(entry);
    }
    entry->transform()->SetPosition(EntryPosition());
}

platform::SceneObject* DockHandler::EntryTrigger() const {
    return entryTrigger_.Get();
}

bool DockHandler::IsPending(const BallComponent* ball) const {
    return std::any_of(pendingBalls_.begin(), pendingBalls_.end(), [ball](const auto& h) { return h.Get() == ball; });
}

// A ball still in flight is refused here and picked up by a later stay report once it has landed.
void DockHandler::OnEntryEnter(platform::Collider2D* other) {
    BallComponent* ball = BallComponent::FromCollider(other);
    if (ball && ball->IsLoose() && !ball->Flying()) AddToDock(ball);
}

// Only the waiting list is touched, so a ball that leaves the area because it was admitted stays
// on the dock.
void DockHandler::OnEntryExit(platform::Collider2D* other) {
    if (BallComponent* ball = BallComponent::FromCollider(other)) RemovePendingBall(ball);
}

void DockHandler::OnDestroy() {
    // The landing callback in ProcessPendingBall checks this flag, as a ball may still be flying
    // when the dock goes.
    dockDestroyed_ = true;
    if (levelBound_) MessageBusStatic::Bus().UnBind<ge::LevelInitialized>(this, &DockHandler::OnLevelInitialized);
}

// Searched on each call and not cached, so a loop that is created later is found. The result is
// null while there is none.
DockLoop* DockHandler::Loop() const {
    // The loop is on the dock itself or on the loop object its spline spawner created under it.
    return gameObject()->GetComponentInChildren<DockLoop>();
}

// Lies EntryOffset away from the point where balls join the loop. Without a loop the dock's own
// position serves as the base.
platform::Vector3 DockHandler::EntryPosition() const {
    DockLoop* loop = Loop();
    platform::Vector3 start = loop ? loop->PositionAt(kAdmissionPercent) : transform()->position();
    return start + EntryOffset;
}

void DockHandler::AddDockSpots() {
    DockLoop* loop = Loop();
    if (!loop) {
        platform::Log::Error("!! Dock loop not found on the dock !!");
        return;
    }
    if (DockSpotPrefab.empty()) return;
    auto* loader = platform::FindObjectOfType<levels::LevelLoader>();
    if (!loader) {
        platform::Log::Error("!! LevelLoader not found in scene !!");
        return;
    }
    // Places alternate in threes between the dark and the light look, starting dark.
    Dravelin::Common::MaterialRef light, dark;
    if (auto* resources = Dravelin::Common::ResourceManager::Instance()) {
        light = resources->DockSpotLight;
        dark = resources->DockSpotDark;
    }
    // The zone's slot materials, when the level's set has them.
    if (const auto* zoning = platform::FindObjectOfType<levels::board::ZoningHandlerBase>()) {
        // Slot1 decides for both looks: when it is set, the pair replaces the default materials
        // together.
        if (const Dravelin::Common::ZoningData* set = zoning->CurrentZoningSet(loader->IsHardLevel);
            set && set->Slot1) {
            light = set->Slot1;
            dark = set->Slot2;
        }
    } else {
        platform::Log::Error("!! ZoningHandler not found in scene !!");
    }
    Dravelin::Common::MaterialRef current = light;
    for (int i = 0; i < MaxBallsInDock; ++i) {
        // Starts from light and flips at i = 0, so places 0 to 2 are dark, 3 to 5 light, 6 to 8
        // dark. FindNearestSpot relies on the same grouping by three.
        if (i % 3 == 0) current = current == light ? dark : light;
        platform::SceneObject* spot = platform::Instantiate(DockSpotPrefab, transform(), false);
        if (!spot) {
            platform::Log::Error("[DockHandler] dock place template '" + DockSpotPrefab + "' is not registered");
            return;
        }
        auto* follower = spot->AddComponent<LightweightSplineFollower>();
        // Places are spaced like the balls: with the default offset of 0.0275, place 2 is given
        // 0.055 and place 29 is given 0.7975.
        follower->Initialize(loop, DockSpotSpeed, MinimumBallOffset * i);
        if (auto* renderer = spot->GetComponentInChildren<platform::render::MeshRenderer>(true))
            if (auto material = ItemMaterials::ToRender(current)) renderer->SetSharedMaterial(material);
        spot->SetName("Spot_" + std::to_string(i));
        // Places must be appended in creation order, since FindNearestSpot picks them by index.
        spots_.emplace_back(follower);
    }
}

std::vector<BallComponent*> DockHandler::GetBalls() const {
    return Resolve(balls_);
}

void DockHandler::GetBalls(std::vector<BallComponent*>& out) const {
    ResolveInto(balls_, out);
}

std::vector<BallComponent*> DockHandler::GetPendingBalls() const {
    return Resolve(pendingBalls_);
}

void DockHandler::RemovePendingBall(BallComponent* ball) {
    platform::Handle<BallComponent> h(ball);
    pendingBalls_.erase(std::remove(pendingBalls_.begin(), pendingBalls_.end(), h), pendingBalls_.end());
}

// Puts the ball on the waiting list only; Admit moves it to the loop later. A ball already waiting
// or riding is ignored, which makes the repeated stay reports harmless. Capacity is not checked
// here, so more balls can wait than the dock has room for.
void DockHandler::AddToDock(BallComponent* ball) {
    if (!ball || ball->IsDestroyed()) return;
    platform::Handle<BallComponent> h(ball);
    if (std::find(balls_.begin(), balls_.end(), h) != balls_.end()) return;
    if (std::find(pendingBalls_.begin(), pendingBalls_.end(), h) != pendingBalls_.end()) return;
    ball->StopMotion();
    pendingBalls_.push_back(h);
}

bool DockHandler::TryEnqueueLooseBallForDock(BallComponent* ball) {
    if (!ball || ball->IsDestroyed() || ball->InCustomer) return false;
    platform::Handle<BallComponent> h(ball);
    if (std::find(balls_.begin(), balls_.end(), h) != balls_.end()) return false;
    if (std::find(pendingBalls_.begin(), pendingBalls_.end(), h) != pendingBalls_.end()) return false;
    // Waiting balls count as taken room. With a maximum of 30, 28 riding and 2 waiting refuse the
    // ball, while 28 and 1 accept it.
    if (static_cast<int>(balls_.size() + pendingBalls_.size()) >= MaxBallsInDock) return false;
    AddToDock(ball);
    return true;
}

void DockHandler::ReturnLooseBall(BallComponent* ball) {
    if (!ball || ball->IsDestroyed()) return;
    ball->ComingFromMagnet = false;
    // Not a new ball waiting in its box's slot: it rolls at once.
    ball->Roll.Released = true;
    ball->SetWaiting(false);
    ball->StopMotion();
    ball->SetColliderEnabled(true);
    ball->SetKinematic(false);
    ball->transform()->SetPosition(EntryPosition());
    // The result is ignored on purpose of order: the ball already stands at the centre of the
    // entry trigger with its collider on, so if the dock is full now, a later trigger report can
    // still queue it.
    TryEnqueueLooseBallForDock(ball);
}

void DockHandler::Update() {
    Admit();
}

// Admits at most one ball per call. The blocked state is recomputed only when a ball is waiting,
// the delay has run out and the dock is below its maximum; otherwise it stays as it was.
void DockHandler::Admit() {
    if (!isRunning_) return;
    // Runs down even while nothing waits, so a ball that arrives after a pause is not delayed.
    // With a delay of 0.05 and frames of 0.016 s, the next admission comes on the fourth frame.
    addBallTimer_ = std::max(0.0f, addBallTimer_ - platform::Time::deltaTime());
    // Dead handles have to go first: the sort below reads each ball's transform without checking
    // it.
    pendingBalls_.erase(
        std::remove_if(pendingBalls_.begin(), pendingBalls_.end(), [](const auto& h) { return !h.Alive(); }),
        pendingBalls_.end());
    if (static_cast<int>(balls_.size()) >= MaxBallsInDock || pendingBalls_.empty() || addBallTimer_ > 0) return;
    bool found = FindFreeSpot();
    blocked = !found;
    if (ballBlockerShown_ != blocked) SetBlocker(blocked);
    if (blocked) return;
    // The lowest ball goes first; balls at equal height keep their order of arrival.
    if (pendingBalls_.size() > 1)
        std::stable_sort(pendingBalls_.begin(), pendingBalls_.end(), [](const auto& a, const auto& b) {
            return a->transform()->position().y < b->transform()->position().y;
        });
    BallComponent* ball = pendingBalls_.front().Get();
    // Taken off the waiting list before ProcessPendingBall puts it on the dock's list, so that it
    // is not on both.
    pendingBalls_.erase(pendingBalls_.begin());
    ProcessPendingBall(ball);
    addBallTimer_ = AddBallDelay;
}

// Tests in the board plane, ignoring z, with both radii added up. A ball still flying in has no
// loop position yet and does not count.
bool DockHandler::LoopBallNear(platform::Vector3 position, const BallComponent* b) {
    constexpr float reach = kOverlapRadius + BallComponent::Radius;
    if (!b->HasLoopPosition() || !b->ColliderEnabled()) return false;
    const platform::Vector3 d = b->transform()->position() - position;
    return d.x * d.x + d.y * d.y < reach * reach;
}

bool DockHandler::LoopBallNear(platform::Vector3 position) const {
    for (const auto& h : balls_)
        if (const BallComponent* b = h.Get(); b && LoopBallNear(position, b)) return true;
    return false;
}

// Looks for a place near the start of the loop with no ball on it, and takes the one furthest
// along. While the speed override is on the window is wider: with places at 0.004 and 0.0315, the
// normal window of 0.0275 sees only the first, and the wide one of 0.035 prefers the second if it
// is free.
bool DockHandler::FindFreeSpot() {
    freeSpot_.Reset();
    const float window = speedOverrideEnabled_ ? 0.035f : 0.0275f;
    LightweightSplineFollower* best = nullptr;
    for (const auto& h : spots_) {
        LightweightSplineFollower* spot = h.Get();
        if (!spot || static_cast<float>(spot->GetPercent()) > window) continue;
        if (LoopBallNear(spot->transform()->position())) continue;
        if (!best || spot->GetPercent() > best->GetPercent()) best = spot;
    }
    freeSpot_ = platform::Handle<LightweightSplineFollower>(best);
    return best != nullptr;
}

// Needs a successful FindFreeSpot beforehand. The place found only grants the admission: the ball
// flies to the fixed admission point, not to the place itself.
void DockHandler::ProcessPendingBall(BallComponent* ball) {
    if (!freeSpot_.Alive() || !ball) return;
    // Listed before it lands, so that balls in flight already count towards MaxBallsInDock.
    balls_.emplace_back(ball);
    const float dt = platform::Time::deltaTime();
    ball->CurrentSpeed = balls_.size() > 1 ? BallSpeed : BallSpeed * dt;
    ball->InDock = true;
    ball->SetKinematic(true);
    if (static_cast<int>(balls_.size()) >= MaxBallsInDock) {
        SetBlocker(true);
        blocked = true;
    }
    Kettlevane::Essentials::DelegateExtentions::InvokeSafe(BallEnteredDock, ball);
    if (HapticsManager* haptics = HapticsManager::Instance()) haptics->OnItemDrop();
    DockLoop* loop = Loop();
    platform::Vector3 target = loop ? loop->PositionAt(kAdmissionPercent) : ball->transform()->position();
    platform::Handle<BallComponent> hb(ball);
    platform::Handle<DockHandler> self(this);
    // Ball and dock are captured as handles because either can be destroyed during the flight; the
    // callback then does nothing.
    ball->FlyTo(target, kAdmissionTweenSeconds, 0, platform::Ease::Linear, false, [hb, self]() {
        DockHandler* dock = self.Get();
        BallComponent* b = hb.Get();
        if (!dock || dock->dockDestroyed_ || !b) return;
        b->SetToDock(dock->Loop(), kAdmissionPercent);
        b->SetLayer(dock->DockBallLayer);
        // Only now does the ball have a real loop position, so the list is sorted again to put it
        // behind the right ball.
        if (dock->balls_.size() > 1) dock->ReOrderList(false);
    });
    if (balls_.size() == 1) SetLeadingBall(0);
}

void DockHandler::FixedUpdate() {
    if (!isRunning_ || balls_.empty()) return;
    const float dt = platform::Time::fixedDeltaTime();
    CheckAndEnableSpeedOverride(dt);
    const std::size_t count = balls_.size();
    // Front to back, so each follower measures its gap to a ball that has already moved in this
    // step. The size is tested again on each pass in case a move shortens the list.
    for (std::size_t i = 0; i < count && i < balls_.size(); ++i) {
        BallComponent* b = balls_[i].Get();
        if (!b) continue;
        if (i == 0)
            MoveLeader(b, dt);
        else if (BallComponent* a = balls_[i - 1].Get())
            MoveFollower(b, a, dt);
    }
}

// Without a lock the leader moves by its own step until a place comes within 0.01 ahead of it;
// from then on it copies that place's position each step and its own speed no longer matters.
void DockHandler::MoveLeader(BallComponent* b, float dt) {
    double step;
    if (speedOverrideEnabled_) {
        step = SmoothLerp(b->CurrentSpeed, (BallMaxSpeed + DockSpotBallFastSpeedAddition) * dt, 20, dt);
        b->CurrentSpeed = step;
    } else {
        step = static_cast<double>(BallSpeed * dt);
    }
    if (LightweightSplineFollower* lock = spotLock_.Get()) {
        b->SetPosition(lock->GetPercent());
        return;
    }
    double p = b->GetPosition();
    if (b->HasLoopPosition() && p < b->GetNextPosition(step)) {
        LightweightSplineFollower* s = FindNearestSpot(p);
        if (s) {
            // With the ball at 0.100, a place at 0.108 is caught at once, while one at 0.115
            // leaves the ball moving freely.
            if (CalculateForwardDistance(p, s->GetPercent()) < 0.01) {
                spotLock_ = platform::Handle<LightweightSplineFollower>(s);
                b->SetPosition(s->GetPercent());
                return;
            }
            spotLock_.Reset();
        }
    }
    b->Move(step);
}

void DockHandler::MoveFollower(BallComponent* b, BallComponent* a, float dt) {
    const double p = b->GetPosition();
    const double ahead = a->GetPosition();
    // Whether this ball touches the ball ahead (one of the dock's balls); only a ball that moves on freely asks.
    auto touching = [&]() { return b->ColliderEnabled() && LoopBallNear(b->transform()->position(), a); };
    // Sets the ball exactly one offset behind the ball ahead, wrapping over the loop's start: with
    // the ball ahead at 0.01 and an offset of 0.0275, it lands at 0.9825.
    auto snap = [&]() {
        double q = ahead - MinimumBallOffset;
        if (q < 0) q += 1;
        b->SetPosition(q);
    };
    const double gap = CalculateForwardDistance(p, ahead);
    // Close enough to the right spacing, the ball is pinned and needs no speed. With the default
    // offset this covers gaps between 0.0225 and 0.0325.
    if (std::fabs(gap - MinimumBallOffset) < 0.005) return snap();
    double step;
    if (speedOverrideEnabled_)
        step = SmoothLerp(b->CurrentSpeed, (BallMaxSpeed + DockSpotBallFastSpeedAddition) * dt, 20, dt);
    else if (gap > MinimumBallOffset)
        step = SmoothLerp(b->CurrentSpeed, BallMaxSpeed * dt, 20, dt);
    else
        step = static_cast<double>(BallSpeed * dt);
    b->CurrentSpeed = step;
    const double next = b->GetNextPosition(step);
    // A step that would reach or pass the ball ahead snaps instead, so balls never overtake one another.
    if (step < gap && CalculateForwardDistance(next, ahead) >= MinimumBallOffset) {
        // While the two balls still touch, the ball advances by a tenth of its step only, and
        // CurrentSpeed keeps the full value.
        b->Move(touching() ? step * 0.1 : step);
        return;
    }
    snap();
}

// Considers the last place of each group of three (2, 5, 8 and so on) and only those at or beyond
// percent, without wrapping: near the loop's end the result can be null until the ball has passed
// the start.
LightweightSplineFollower* DockHandler::FindNearestSpot(double percent) const {
    LightweightSplineFollower* best = nullptr;
    double bestDistance = 0;
    for (std::size_t i = 2; i < spots_.size(); i += 3) {
        LightweightSplineFollower* s = spots_[i].Get();
        if (!s || s->GetPercent() < percent) continue;
        double d = CalculateForwardDistance(percent, s->GetPercent());
        if (!best || d < bestDistance) {
            best = s;
            bestDistance = d;
        }
    }
    return best;
}

// Speeds up the end of a level: when no boxes are left, and by default no balls are in play
// either, for a total of 0.5 s, the places run faster and the time scale is raised. Boxes reset
// the count, whereas balls in play only pause it. A missing level counts as one without boxes.
void DockHandler::CheckAndEnableSpeedOverride(float dt) {
    if (speedOverrideEnabled_ && timescaleOverrideEnabled_) return;
    LevelHandler* level = level_.Get();
    if (level && level->GetBoxesCount() > 0) {
        speedUpTimer_ = 0;
        return;
    }
    if (!EnableSpeedOverrideImmediatelyWhenNoBoxes)
        if (BallManager* registry = BallManager::Instance())
            if (!registry->GetBallsInPlayNonAlloc().empty()) return;
    // Held-condition count kept here: the frame the condition first holds counts, where a platform delay would count
    // from the next frame and change the time scale (and every stored replay) a frame later.
    speedUpTimer_ += dt;
    if (speedUpTimer_ < 0.5f) return;
    speedOverrideEnabled_ = timescaleOverrideEnabled_ = true;
    for (const auto& h : spots_)
        if (LightweightSplineFollower* s = h.Get())
            s->SetFollowSpeed(s->followSpeed() * DockSpotSpeedOverrideMultiplier);
    platform::Time::SetTimeScale(OverrideTimeScale);
}

// Sorts the balls by how far each lies behind the first one, which therefore stays in front. With
// the first at 0.10, balls at 0.95 and 0.05 lie 0.15 and 0.05 behind, giving 0.10, 0.05, 0.95.
// Reversing beforehand makes the former last ball the reference.
void DockHandler::ReOrderList(bool backwards) {
    if (balls_.size() < 2) return;
    std::vector<platform::Handle<BallComponent>> copy = balls_;
    if (backwards) std::reverse(copy.begin(), copy.end());
    BallComponent* refBall = copy.front().Get();
    const double reference = refBall ? refBall->GetPosition() : 0.0;
    // Stable, so that balls still flying in (all at position 0) keep their admission order.
    std::stable_sort(copy.begin(), copy.end(), [reference](const auto& x, const auto& y) {
        // Real distances do not exceed 1, so the value 2 moves dead handles to the end.
        double dx = x.Alive() ? CalculateBackwardDistance(reference, x->GetPosition()) : 2.0;
        double dy = y.Alive() ? CalculateBackwardDistance(reference, y->GetPosition()) : 2.0;
        return dx < dy;
    });
    balls_ = std::move(copy);
}

// Rotates the list so that the chosen ball comes first, keeping the cyclic order. Indices outside
// the range wrap: -1 among five balls selects index 4.
void DockHandler::SetLeadingBall(int newLeadingIndex) {
    if (balls_.empty()) return;
    const int n = static_cast<int>(balls_.size());
    if (newLeadingIndex != 0) {
        int start = ((newLeadingIndex % n) + n) % n;
        std::rotate(balls_.begin(), balls_.begin() + start, balls_.end());
    }
    // The leader is the front of the list; FixedUpdate relies on this and treats index 0 as the
    // leader.
    leadingBallIndex_ = 0;
}

void DockHandler::RemoveFromDock(BallComponent* ball) {
    if (!ball) return;
    // Cleared even when the ball is not on the list, so it no longer counts as riding the loop.
    ball->ClearLoopPosition();
    platform::Handle<BallComponent> h(ball);
    auto it = std::find(balls_.begin(), balls_.end(), h);
    if (it != balls_.end()) {
        const int i = static_cast<int>(it - balls_.begin());
        const int count = static_cast<int>(balls_.size());
        if (i == leadingBallIndex_) {
            // The lock belonged to the old leader. Were it kept, the next leader would jump to
            // that place instead of finding its own.
            spotLock_.Reset();
            if (count == 1) {
                balls_.clear();
                leadingBallIndex_ = 0;
            } else {
                balls_.erase(it);
                const int v = (i + 1) % count;
                // The erase has shifted the later balls down by one. With four balls and the
                // leader at 0, v is 1, and the ball that was second now sits at index 0.
                SetLeadingBall(i < v ? v - 1 : v);
            }
        } else {
            balls_.erase(it);
            if (i < leadingBallIndex_) --leadingBallIndex_;
        }
    }
    if (static_cast<int>(balls_.size()) < MaxBallsInDock && ballBlockerShown_) SetBlocker(false);
}

// Places the ball on the loop at once, without flight or waiting. It neither sorts the list nor
// looks for duplicates, so callers must add the balls furthest along first.
void DockHandler::AddPrePlacedBallToDock(BallComponent* ball, int index, bool /*last*/) {
    if (!ball) return;
    balls_.emplace_back(ball);
    ball->InDock = true;
    ball->CurrentSpeed = BallSpeed * platform::Time::deltaTime();
    ball->SetKinematic(true);
    if (static_cast<int>(balls_.size()) >= MaxBallsInDock) {
        SetBlocker(true);
        blocked = true;
    }
    // Slightly wider than the riding distance: with the defaults, index 2 lands at 2 * 0.0285 +
    // 0.005 = 0.062.
    const double spacing = MinimumBallOffset + static_cast<double>(0.001f);
    ball->SetToDock(Loop(), spacing * index + static_cast<double>(0.005f));
    ball->SetLayer(DockBallLayer);
    Kettlevane::Essentials::DelegateExtentions::InvokeSafe(BallEnteredDock, ball);
}

void DockHandler::AddLockedSpots(int count) {
    if (count > MaxBallsInDock) count = MaxBallsInDock;
    for (int i = 0; i < count; ++i) {
        BallComponent* ball = BallFactory::CreateDockLock(transform()->position());
        if (!ball) continue;
        ball->Init(ItemTypesEnum::Color1_Red);
        // Counts down so that the first lock is the furthest along and leads. Three locks land at
        // about 0.062, 0.0335 and 0.005.
        AddPrePlacedBallToDock(ball, count - 1 - i);
        // Assigned after the placement, so BallEnteredDock has already been raised by then.
        ball->ItemType = ItemTypesEnum::DockLock;
        lockedSpots_.emplace_back(ball->gameObject());
    }
    SetLeadingBall(0);
}

// Takes the oldest locks first and detaches them from the dock. They are returned, not destroyed,
// so the caller decides what becomes of them. A lock that no longer exists still uses up one of
// the count.
std::vector<platform::SceneObject*> DockHandler::RemoveLockedSpots(int count) {
    std::vector<platform::SceneObject*> out;
    while (count-- > 0 && !lockedSpots_.empty()) {
        platform::SceneObject* lock = lockedSpots_.front().Get();
        lockedSpots_.erase(lockedSpots_.begin());
        if (!lock) continue;
        if (auto* ball = lock->GetComponent<BallComponent>()) RemoveFromDock(ball);
        out.push_back(lock);
    }
    return out;
}

void DockHandler::SetSpeedOverride(bool enabled) {
    if (!platform::sdk::TolmicBrask::IsDebugAccessGranted()) {
        platform::Log::Warning("[DockHandler] speed override needs debug access");
        return;
    }
    // Zero means not recorded yet. Both speeds below derive from this stored value, so repeated
    // switching does not multiply the speed again: with the defaults it changes between 5 and 6.
    if (tmpOrgSpeed_ == 0) tmpOrgSpeed_ = DockSpotSpeed;
    platform::Log::Info(std::string("debug enable speed override: ") + (enabled ? "True" : "False"));
    speedOverrideEnabled_ = enabled;
    for (const auto& h : spots_)
        if (LightweightSplineFollower* s = h.Get())
            s->SetFollowSpeed(enabled ? tmpOrgSpeed_ * DockSpotSpeedOverrideMultiplier : tmpOrgSpeed_);
}

} // namespace gameplay

/*
 * Multiplies the balls that fall below the gate's line. The rule registered in Awake puts the
 * balls created by the boxes in Boxes on BallsToMultiply, and Update hands each one that has
 * crossed to a routine, Multiply or MagnetExtras. Both routines record their new balls in _balls
 * and in GateCopies, which Multiply consults to refuse a ball. Multiply gets its animation and
 * sound through a capped queue, while MagnetExtras triggers them directly.
 */
#include "mechanics/gate/GateComponent.h"

#include "foundation/logging/LoggerUtils.h"
#include "gameplay/customers/CustomerComponent.h"
#include "gameplay/customers/CustomerManager.h"
#include "gameplay/feedback/SoundManager.h"
#include "gameplay/grid/BoxStack.h"
#include "gameplay/level/LevelHandler.h"
#include "gameplay/registry/BallFactory.h"
#include "gameplay/registry/BallManager.h"
#include "gameplay/registry/BallSupply.h"
#include "levels/resources/ItemTypeNames.h"
#include "mechanics/tunnel/TunnelComponent.h"
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/TextMesh.h"
#include "platform/text/Format.h"

#include <algorithm>

namespace mechanics {

using namespace gameplay;
using platform::RoutineWait;

void GateCopies::Settle() {
    LevelHandler* level = LevelHandler::Instance();
    const int id = level ? level->InstanceId() : 0;
    // Add, Contains and Count come through here first, so ids from an earlier level are dropped
    // before they can be matched. Without a level handler the id is 0.
    if (id != levelId_) {
        ids_.clear();
        levelId_ = id;
    }
}

void GateCopies::Add(const BallComponent* ball) {
    Settle();
    if (ball) ids_.insert(ball->InstanceId());
}

bool GateCopies::Contains(const BallComponent* ball) {
    Settle();
    return ball && ids_.count(ball->InstanceId()) > 0;
}

std::size_t GateCopies::Count() {
    Settle();
    return ids_.size();
}

void GateCopies::Clear() {
    ids_.clear();
    levelId_ = 0;
}

void GateComponent::Awake() {
    gameplay::BallSupply::Declare();
    if (platform::render::TextMesh* text = Text.Get())
        text->text = platform::Format("x{0}", Multiplier * SecondMultiplier);
    // The hook is static and each gate sets the same function. DealCountOf searches the gates
    // itself, so it does not matter which gate woke last.
    LevelHandler::CustomerDealCount = &GateComponent::DealCountOf;
    // The balls of the gate's boxes are recorded as their box makes them.
    ballRule_ = BoxComponent::AddBallCreatedRule([this](BoxComponent& box, BallComponent& ball) {
        // Each gate registers its own rule, so this runs once per gate for a new ball. The search
        // stops at the first gate holding the box, and only that gate's own run adds the ball: a
        // box held by two gates feeds just one of them.
        for (GateComponent* gate : platform::FindObjectsOfType<GateComponent>())
            if (gate->HoldsBox(&box)) {
                if (gate == this) BallsToMultiply.emplace_back(&ball);
                return;
            }
    });
    if (SetUpBoxesAtStart) SetUpBoxes();
}

void GateComponent::Start() {
    if (platform::render::TextMesh* text = Text.Get())
        text->text = platform::Format("x{0}", Multiplier * SecondMultiplier);
}

void GateComponent::OnDestroy() {
    gameplay::BallSupply::Withdraw();
    // The rule captures this gate by pointer, so it has to be removed before the gate is gone.
    BoxComponent::RemoveBallCreatedRule(ballRule_);
}

void GateComponent::SetUpBoxes() {
    // Boxes is rebuilt from nothing, which also drops those added through AddBox, while Tunnels is
    // kept and only gains the ones it lacks. Without a box collider on the gate, Boxes stays
    // empty.
    Boxes.clear();
    auto* own = gameObject()->GetComponent<platform::BoxCollider>();
    if (!own) return;
    const platform::Bounds bounds = own->bounds();
    const platform::Vector3 extents = bounds.extents;
    // The z extent of 100 replaces the collider's own depth, so boxes lying in front of or behind
    // the gate are found too.
    for (platform::Collider* c :
         platform::Physics::OverlapBox(bounds.center, {extents.x, extents.y, 100}, transform()->rotation())) {
        if (!c || c == own || !dynamic_cast<platform::BoxCollider*>(c)) continue;
        platform::SceneObject* object = c->gameObject();
        if (auto* box = object->GetComponent<BoxComponent>()) AddBox(box);
        if (auto* tunnel = object->GetComponent<TunnelComponent>()) {
            platform::Handle<TunnelComponent> h(tunnel);
            if (std::find(Tunnels.begin(), Tunnels.end(), h) == Tunnels.end()) Tunnels.push_back(h);
        }
    }
}

void GateComponent::AddBox(BoxComponent* box) {
    if (!box || HoldsBox(box)) return;
    Boxes.emplace_back(box);
}

bool GateComponent::HoldsBox(const BoxComponent* box) const {
    return box && std::any_of(Boxes.begin(), Boxes.end(), [box](const auto& h) { return h.Get() == box; });
}

bool GateComponent::HoldsTunnel(const TunnelComponent* tunnel) const {
    return tunnel && std::any_of(Tunnels.begin(), Tunnels.end(), [tunnel](const auto& h) { return h.Get() == tunnel; });
}

// A box in a gate whose Multiplier is 0 or less counts zero times, while a box no gate holds
// counts once.
int GateComponent::DealCountOf(const BoxComponent& box) {
    for (GateComponent* gate : platform::FindObjectsOfType<GateComponent>())
        if (gate->HoldsBox(&box)) return std::max(0, gate->Multiplier);
    return 1;
}

std::vector<float> GateComponent::CopyXs(float ballX) const {
    const int n = std::max(0, Multiplier);
    const float centre = DoNotCenterBalls ? ballX : transform()->position().x;
    // With a Multiplier of 3, a BallOffset of 0.5 and a centre of 2, left is 2 - 0.5 * 2 * 0.5 =
    // 1.5 and the row is 1.5, 2, 2.5. A Multiplier of 0 or less gives an empty row.
    const float left = centre - BallOffset * static_cast<float>(n - 1) * 0.5f;
    std::vector<float> xs;
    for (int i = 0; i < n; ++i)
        xs.push_back(left + BallOffset * static_cast<float>(i));
    return xs;
}

std::vector<BallComponent*> GateComponent::Copies() const {
    std::vector<BallComponent*> out;
    for (const auto& h : _balls)
        if (BallComponent* b = h.Get(); b && !b->IsDestroyed()) out.push_back(b);
    return out;
}

void GateComponent::Update() {
    const float line = transform()->position().y;
    // Going from the back keeps the indices still to be visited valid when an entry is erased.
    for (std::size_t i = BallsToMultiply.size(); i-- > 0;) {
        BallComponent* ball = BallsToMultiply[i].Get();
        // Entries of destroyed balls stay (they are skipped).
        if (!ball || ball->IsDestroyed()) continue;
        // A ball another rule took away is not multiplied; one a rule holds (a revive) waits.
        if (ball->RemovedByRule) {
            BallsToMultiply.erase(BallsToMultiply.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (ball->HeldByRules > 0 || ball->transform()->position().y >= line) continue;
        if (ball->ComingFromMagnet)
            SpawnFromMagnet(ball, 0);
        else
            SpawnWithDelay(ball, 0);
        BallsToMultiply.erase(BallsToMultiply.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void GateComponent::SpawnWithDelay(BallComponent* ball, float delay) {
    // The routine gets a handle, since the ball may be destroyed during the delay.
    platform::StartRoutine(this, Multiply(platform::Handle<BallComponent>(ball), delay));
}

void GateComponent::SpawnFromMagnet(BallComponent* ball, float) {
    platform::StartRoutine(this, MagnetExtras(platform::Handle<BallComponent>(ball)));
}

platform::Routine GateComponent::Multiply(platform::Handle<BallComponent> handle, float delay) {
    if (delay > 0) co_yield RoutineWait::Seconds(delay);
    BallComponent* ball = handle.Get();
    if (!ball || ball->IsDestroyed()) co_return;
    // A ball this gate made itself is refused in any case; one made by another gate is refused
    // only with DoNotMultiplyAgain set.
    if (std::any_of(_balls.begin(), _balls.end(), [ball](const auto& h) { return h.Get() == ball; })) co_return;
    if (DoNotMultiplyAgain && GateCopies::Contains(ball)) co_return;
    const platform::Vector3 gate = transform()->position();
    const std::vector<float> xs = CopyXs(ball->transform()->position().x);
    // Colour, row and height are read before the first wave, because later waves run without
    // touching the ball again.
    const ItemTypesEnum colour = ball->ItemType;
    const float y = gate.y - CopyDrop;
    // The ball leaves play (and waits aside) while the waves come out; it goes after the last one. The copies stand
    // in for it: the gate takes it out of play at once.
    ball->gameObject()->SetActive(false);
    // With a Delay of 0.1 and a SecondMultiplier of 3 the ball goes after 0.1 * 3 + 0.05 = 0.35
    // seconds, while the last wave is due at 0.2.
    BallManager::RemoveBall(ball, Delay * static_cast<float>(std::max(SecondMultiplier, 0)) + 0.05f);
    const float leftmost = xs.empty() ? gate.x : xs.front();
    // The hidden ball is parked one offset to the right of the last copy: for the row 1.5, 2, 2.5
    // that is 1.5 + 0.5 * 3 = 3.
    ball->transform()->SetPosition({leftmost + BallOffset * static_cast<float>(xs.size()), y, gate.z});
    QueueAnimation();
    for (int wave = 0; wave < SecondMultiplier; ++wave) {
        for (float x : xs) {
            BallComponent* copy = BallFactory::CreateBall({x, y, gate.z});
            copy->Init(colour);
            copy->transform()->SetPosition({x, y, gate.z});
            _balls.emplace_back(copy);
            // Recorded before the wave yields, so a gate the copy reaches later can already
            // recognise it.
            GateCopies::Add(copy);
        }
        co_yield RoutineWait::Seconds(Delay);
    }
}

platform::Routine GateComponent::MagnetExtras(platform::Handle<BallComponent> handle) {
    co_yield RoutineWait::NextFrame();
    BallComponent* ball = handle.Get();
    if (!ball) co_return;
    const ItemTypesEnum colour = ball->ItemType;
    BoxStack::FireTrigger(gameObject(), "Activate");
    CustomerManager* customers = platform::FindObjectOfType<CustomerManager>();
    const platform::Vector3 at = transform()->position();
    // The magnet ball itself counts as one, so a Multiplier of 3 makes 2 extras. The customer is
    // searched anew for each, as the one before may have taken its last ball.
    for (int i = 0; i < Multiplier - 1; ++i) {
        // The customer is looked up first: without one no ball is made (none is left standing at the gate).
        CustomerComponent* customer = customers ? customers->GetNearestCustomer(colour, at, false) : nullptr;
        if (!customer) {
            platform::Log::Warning("No customer found for type: " + Dravelin::Common::ItemTypeName(colour));
            co_return;
        }
        BallComponent* extra = BallFactory::CreateBall(at);
        extra->Init(colour);
        extra->transform()->SetPosition(at);
        _balls.emplace_back(extra);
        GateCopies::Add(extra);
        // Kinematic and without a collider, the extra neither falls nor pushes other balls on its
        // way to the customer.
        extra->SetKinematic(true);
        extra->SetColliderEnabled(false);
        extra->ComingFromMagnet = true;
        customer->OpenCustomer(true);
        extra->EnableOutline(true);
        // An extra the customer refuses has nowhere to go, so it is taken out at once.
        if (!customer->AddBall(extra, 0.5f, false)) BallManager::RemoveBall(extra);
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayGateMultiplySound();
    }
}

void GateComponent::QueueAnimation() {
    // With maxsounds at 3, a fourth request while three are pending changes nothing, so many balls
    // crossing together do not leave a long tail of sounds.
    numbOfAnim = std::min(numbOfAnim + 1, maxsounds);
    if (!animating) platform::StartRoutine(this, AnimateAndSound());
}

platform::Routine GateComponent::AnimateAndSound() {
    while (numbOfAnim > 0) {
        animating = true;
        BoxStack::FireTrigger(gameObject(), "Activate");
        ++animationsPlayed_;
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayGateMultiplySound();
        co_yield RoutineWait::Seconds(SoundInterval);
        // When more are pending, the loop sets animating again without a yield in between, so
        // QueueAnimation does not see the gap and start another routine.
        animating = false;
        --numbOfAnim;
    }
}

} // namespace mechanics

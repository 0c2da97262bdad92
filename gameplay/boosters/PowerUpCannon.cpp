/*
 * Runs the cannon booster as a chain of routines started by a single launch call. The launch does
 * its checks first, then blocks the controls and collects handles to the free dock balls. One
 * routine flies them into the hopper and hands over to a second, which orders the customers and
 * runs the shooting pass, at first for free customers and then, if balls are left, for held ones.
 * The passes share the list of remaining balls and a counter of delivered ones, and the run ends
 * by giving the controls back.
 */
#include "gameplay/boosters/PowerUpCannon.h"

#include "foundation/conditions/IConditionCollectionExtensions.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "gameplay/ball/BallComponent.h"
#include "gameplay/controls/Controls.h"
#include "gameplay/customers/CustomerComponent.h"
#include "gameplay/customers/CustomerManager.h"
#include "gameplay/dock/DockHandler.h"
#include "gameplay/feedback/HapticsManager.h"
#include "gameplay/feedback/SoundManager.h"
#include "gameplay/registry/BallManager.h"
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/render/Animator.h"
#include "platform/tween/TweenExtensions.h"

#include <algorithm>

namespace gameplay {

using namespace Kettlevane::Essentials;
namespace ge = Kettlevane::Essentials::GameEvents;
using platform::RoutineWait;

void PowerUpCannon::Awake() {
    MessageBusStatic::Bus().Bind<ge::LevelInitialized>(this, &PowerUpCannon::OnLevelInitialized);
}

// An early lookup whose result may be ignored, because Launch repeats it and refuses to start
// while something is missing.
void PowerUpCannon::Start() {
    services_.FindMissing();
}

void PowerUpCannon::OnDestroy() {
    MessageBusStatic::Bus().UnBind<ge::LevelInitialized>(this, &PowerUpCannon::OnLevelInitialized);
    // The scene is going away: the run stops where it is.
}

void PowerUpCannon::OnLevelInitialized(const ge::LevelInitialized&) {
    services_.TakeLevel();
}

// Uses the same filter as the gathering in Launch, so the two must change together. Only the dock
// is needed here, so missing customers or controls don't matter.
bool PowerUpCannon::HasUsableBalls() {
    if (!services_.dock.Alive())
        services_.dock = platform::Handle<DockHandler>(platform::FindObjectOfType<DockHandler>());
    DockHandler* dock = services_.dock.Get();
    if (!dock) return false;
    for (BallComponent* ball : dock->GetBalls())
        if (ball && !ball->InCustomer && ball->ItemType != ItemTypesEnum::DockLock) return true;
    return false;
}

// Everything that can fail comes before powerUpInUse_ is set and the controls are disabled, so a
// refused launch leaves nothing to undo.
bool PowerUpCannon::Launch() {
    if (powerUpInUse_) return false;
    if (!services_.FindMissing()) return false;
    // A cannon that is still alive is used again instead of making a second one.
    if (!_cannon.Alive()) {
        if (CannonPrefab.empty() || !platform::Templates::Contains(CannonPrefab)) {
            platform::Log::Error("[PowerUpCannon] the cannon template '" + CannonPrefab + "' is not registered");
            return false;
        }
        platform::Vector3 at = CannonPosition.Alive() ? CannonPosition->position() : transform()->position();
        _cannon = platform::Handle<platform::SceneObject>(
            platform::Instantiate(CannonPrefab, at, platform::Quaternion::Identity()));
    }
    // The barrel is checked before any ball is gathered: a cannon without one could never shoot them.
    platform::Transform* barrel = _cannon->transform()->Find(BarrelPath);
    if (!barrel) {
        platform::Log::Error(std::string("[PowerUpCannon] the cannon template has no barrel at ") + BarrelPath);
        platform::Object::Destroy(_cannon.Get());
        _cannon.Reset();
        return false;
    }
    cylinder_ = platform::Handle<platform::Transform>(barrel);
    platform::Transform* shoot = barrel->Find(ShootPointName);
    // Without a shoot point the balls leave from the barrel's own position.
    shootPoint_ = platform::Handle<platform::Transform>(shoot ? shoot : barrel);
    powerUpInUse_ = true;
    disable_ = services_.controls->AcquireDisable();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayCannonAppearSound();
    // Handles, not pointers: the routines wait between steps, and a ball may be destroyed
    // meanwhile.
    BallHandles freeBalls;
    for (BallComponent* ball : services_.dock->GetBalls())
        if (ball && !ball->InCustomer && ball->ItemType != ItemTypesEnum::DockLock) freeBalls.emplace_back(ball);
    platform::StartRoutine(this, MoveBallsToCannon(std::move(freeBalls)));
    return true;
}

// The list is taken by value so that it lives in the routine's frame after Launch has returned.
platform::Routine PowerUpCannon::MoveBallsToCannon(BallHandles freeBalls) {
    if (HapticsManager* haptics = HapticsManager::Instance()) haptics->OnBoosterCannon();
    co_yield RoutineWait::Seconds(0.4);
    launchBalls_.clear();
    bool first = true;
    const platform::Vector3 centre =
        BallsCenterPosition.Alive() ? BallsCenterPosition->position() : transform()->position();
    for (const auto& h : freeBalls) {
        BallComponent* ball = h.Get();
        // Checked again because time has passed since Launch gathered the balls.
        if (!ball || ball->InCustomer) continue;
        if (ball->InDock) {
            if (DockHandler* dock = services_.dock.Get()) dock->RemoveFromDock(ball);
            ball->InDock = false;
        }
        // In the cannon it is the cannon's: it flies and rests in the hopper, touching nothing, steered by nothing.
        ball->StopMotion();
        ball->SetKinematic(true);
        ball->SetColliderEnabled(false);
        // A count, not a flag: this hold is taken off again when a customer accepts the ball.
        ++ball->HeldByRules;
        launchBalls_.push_back(h);
        ball->EnableOutline(false);
        // Each ball rests at a random point within 1.4 units of the centre, after first passing a
        // point 3 units above it.
        const platform::Vector3 rest = centre + platform::Random::insideUnitSphere() * 1.4f;
        const platform::Vector3 above = centre + platform::Vector3(0, 3, 0);
        platform::Handle<platform::SceneObject> cannon = _cannon;
        // The callbacks run after this loop has moved on, so they capture handles by value and
        // look the ball up again on landing.
        ball->FlyTo(above, 0.2f, 0, platform::Ease::OutQuad, false, [h, rest, cannon]() {
            BallComponent* b = h.Get();
            if (!b) return;
            b->FlyTo(rest, 0.2f, 0, platform::Ease::OutQuad, false, [h, cannon]() {
                BallComponent* landed = h.Get();
                platform::SceneObject* c = cannon.Get();
                // A ball that a customer has taken meanwhile must not be attached to the cannon.
                // The child counts are checked because GetChild(0) needs a child to return.
                if (!landed || !c || landed->InCustomer || c->transform()->childCount() == 0) return;
                platform::Transform* body = c->transform()->GetChild(0);
                if (body->childCount() == 0) return;
                landed->transform()->SetParent(body->GetChild(0), true);
            });
        });
        // The next ball starts before this one has landed, so the flights overlap.
        co_yield RoutineWait::Seconds(0.02);
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayBoosterShuffleBall(true, first);
        first = false;
    }
    co_yield RoutineWait::Seconds(0.2);
    if (SoundManager* sound = SoundManager::Instance()) sound->ResetPitch();
    co_yield LaunchBalls();
}

// Goes row by row across the lanes. With lane 0 holding A, B and lane 2 holding C, the order is A,
// C, B. Shorter lanes drop out early and empty slots are skipped.
std::vector<CustomerComponent*>
PowerUpCannon::CustomerOrder(const std::map<int, std::vector<CustomerComponent*>>& slots) {
    std::size_t rows = 0;
    for (const auto& [lane, list] : slots)
        rows = std::max(rows, list.size());
    std::vector<CustomerComponent*> order;
    // The map keeps its lanes in ascending index order.
    for (std::size_t row = 0; row < rows; ++row)
        for (const auto& [lane, list] : slots)
            if (row < list.size() && list[row]) order.push_back(list[row]);
    return order;
}

platform::Routine PowerUpCannon::LaunchBalls() {
    co_yield RoutineWait::Seconds(0.3);
    std::vector<CustomerComponent*> ordered;
    if (CustomerManager* manager = services_.customers.Get()) ordered = CustomerOrder(manager->GetSlots());
    // launchBalls_ stays whole as the total to compare countHolder_ with, while entries of this
    // copy are cleared as balls are delivered.
    ballsRemaining_ = launchBalls_;
    countHolder_ = 0;
    // If the cannon is gone, the run ends here without announcing the power-up as used, but still
    // through EndRun so that the controls come back.
    if (!_cannon.Alive() || !cylinder_.Alive()) {
        EndRun();
        co_return;
    }
    // Customers are sorted into the two groups once, before the first shot, and keep their serving
    // order within each group.
    CustomerHandles free, blocked;
    for (CustomerComponent* c : ordered) {
        const bool held = IConditionCollectionExtensions::HasConditionFromList(c, c->ConditionsThatPreventAddingBalls);
        (held ? blocked : free).emplace_back(c);
    }
    co_yield ShootBallsIntoCustomers(std::move(free), false);
    // The second pass is skipped once every ball is delivered, so no obstacle is broken for
    // nothing. With 10 balls and 7 delivered it runs for the other 3.
    if (countHolder_ < static_cast<int>(launchBalls_.size()))
        co_yield ShootBallsIntoCustomers(std::move(blocked), true);
    MessageBusStatic::Bus().Send(ge::PowerUpUsed{ge::PowerUpTypeEnum::Cannon});
    if (_cannon.Alive()) {
        co_yield RoutineWait::Seconds(0.2);
        FireTrigger("Disappear");
        co_yield RoutineWait::Seconds(0.5);
        // Balls no customer took leave with the cannon, also those still on their way into its hopper.
        for (const auto& h : ballsRemaining_)
            if (BallComponent* b = h.Get(); b && !b->InCustomer) BallManager::RemoveBall(b);
        if (_cannon.Alive()) platform::Object::Destroy(_cannon.Get());
        _cannon.Reset();
    }
    co_yield RoutineWait::Seconds(0.5);
    EndRun();
}

platform::Routine PowerUpCannon::ShootBallsIntoCustomers(CustomerHandles customers, bool forceBreakConditions) {
    // Finds the first remaining ball of the customer's type; the list's size stands for "none".
    auto nextBall = [this](const CustomerComponent* customer) -> std::size_t {
        for (std::size_t i = 0; i < ballsRemaining_.size(); ++i)
            if (BallComponent* b = ballsRemaining_[i].Get(); b && !b->InCustomer && b->ItemType == customer->ItemType)
                return i;
        return ballsRemaining_.size();
    };
    for (const auto& hc : customers) {
        CustomerComponent* customer = hc.Get();
        // The match is tested before any obstacle is broken, so a held customer without a fitting
        // ball keeps its ice or crate.
        if (!customer || customer->IsFull() || nextBall(customer) == ballsRemaining_.size()) continue;
        if (forceBreakConditions) {
            customer->ForceBreakBlockingConditions();
            customer->OpenCustomer(true);
        }
        // The handle is read again on each round because the wait at the loop's end gives the
        // customer time to disappear.
        while ((customer = hc.Get()) && customer->FreeSlotCount() >= 1) {
            const std::size_t i = nextBall(customer);
            if (i == ballsRemaining_.size()) break;
            BallComponent* ball = ballsRemaining_[i].Get();
            ball->InDock = false;
            if (platform::Transform* shoot = shootPoint_.Get()) ball->transform()->SetPosition(shoot->position());
            customer->PrepareForIncomingBallDelivery(ball, false, forceBreakConditions);
            // A refused ball stays in ballsRemaining_ and isn't counted, so it's still there for a
            // later customer or for the final removal.
            if (!customer->AddBall(ball, 0.25f, forceBreakConditions)) break;
            if (ball->HeldByRules > 0) --ball->HeldByRules;
            FireTrigger("Shoot");
            ball->EnableOutline(true);
            ++countHolder_;
            // Cleared, not erased: the final clean-up passes over empty handles and removes just
            // the balls nobody took.
            ballsRemaining_[i].Reset();
            customer->Reveal();
            if (platform::Transform* barrel = cylinder_.Get()) {
                platform::Vector3 angles = barrel->localEulerAngles();
                // Turns the barrel by -10 per unit of sideways distance: a customer 2 units to the
                // positive x side gives a y angle of -20.
                angles.y = (customer->transform()->position().x - barrel->position().x) * -10.0f;
                platform::TweenExtensions::DOLocalRotate(barrel, angles, 0.035f).SetEase(platform::Ease::OutQuad);
            }
            co_yield RoutineWait::Seconds(0.075);
        }
        if (countHolder_ >= static_cast<int>(launchBalls_.size())) break;
    }
}

void PowerUpCannon::FireTrigger(const char* trigger) {
    if (platform::SceneObject* cannon = _cannon.Get())
        if (auto* animator = cannon->GetComponent<platform::render::Animator>()) animator->SetTrigger(trigger);
}

// Both exits of LaunchBalls come through here; skipping it would leave the controls disabled and
// block every later launch.
void PowerUpCannon::EndRun() {
    disable_.Release();
    powerUpInUse_ = false;
    launchBalls_.clear();
    ballsRemaining_.clear();
}

} // namespace gameplay

/*
 * Runs one customer's life in its lane: opening, taking balls, unlocking, and its link to a
 * partner. Three states are kept apart: opened_ records a proper opening, LidOpen is what views
 * show, and IsLocked with IsUnlocking bars balls. Opening paths end in OpenCustomerBoxAnimation,
 * which also takes the connection visuals down, so the partner link has to be live until then.
 * Balls reserve a seat in currentCapacity_ at once and count in seated_ only on landing. Changes
 * of look are announced through OnLookChanged, and delayed steps reach the customer through
 * handles.
 */
#include "gameplay/customers/CustomerComponent.h"

#include "foundation/conditions/IConditionCollectionExtensions.h"
#include "foundation/contracts/HealthConditionController.h"
#include "foundation/logging/LoggerUtils.h"
#include "gameplay/ball/BallComponent.h"
#include "gameplay/customers/CustomerConnectorBase.h"
#include "gameplay/customers/CustomerManager.h"
#include "gameplay/dock/DockHandler.h"
#include "gameplay/feedback/HapticsManager.h"
#include "gameplay/feedback/SoundManager.h"
#include "platform/core/Find.h"
#include "levels/resources/ResourceManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"
#include "platform/render/Animator.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenExtensions.h"

#include <algorithm>

namespace gameplay {

using namespace Kettlevane::Essentials;

// Seats are 0.42 apart along x with seat 1 at the origin: seat 0 lies at -0.42, seat 2 at 0.42 and
// seat 4 at 1.26.
platform::Vector3 CustomerComponent::SeatLocalPosition(int seat) {
    return {static_cast<float>(seat - 1) * 0.42f, 0, 0};
}

CustomerManager* CustomerComponent::Manager() const {
    return CustomerManager::Instance();
}

void CustomerComponent::OnDestroy() {
    IConditionCollectionExtensions::CleanupConditions(this);
    moveTween_.Complete();
    delays_.Clear();
    // Only a rod that is still a child is destroyed here; one that RemoveConnector has detached is
    // left alone.
    if (platform::SceneObject* rod = connector_.Get())
        if (rod->transform()->parent() == transform()) platform::Object::Destroy(rod);
}

bool CustomerComponent::HasPreventingCondition(const std::vector<ConditionType>& kinds,
                                               bool treatCompletingAsCompleted) const {
    // The cast is needed because Conditions() is not const.
    auto* self = const_cast<CustomerComponent*>(this);
    return IConditionCollectionExtensions::HasConditionFromList(self, kinds, false, treatCompletingAsCompleted);
}

bool CustomerComponent::CanAddBall(const BallComponent* ball, bool treatCompletingAsCompleted) const {
    if (currentCapacity_ >= Capacity) return false;
    if (HasPreventingCondition(ConditionsThatPreventAddingBalls, treatCompletingAsCompleted)) return false;
    if (!ball || ball->InCustomer) return false;
    if (ball->ItemType != ItemType) return false;
    if (IsLocked || IsUnlocking) return false;
    // The question goes to the partner, whose answer covers both customers as long as the link is
    // set on both sides. With no manager it is false, so a connected customer then refuses balls.
    if (CustomerComponent* partner = ConnectedCustomer.Get())
        if (!partner->IsConnectedCustomersFrontRow()) return false;
    return true;
}

// The same gate as CanAddBall without the ball and its colour, so true here does not promise that
// a given ball will be accepted. A change to the rules for locks, conditions or partners belongs
// in both.
bool CustomerComponent::IsCustomerAvailable() const {
    if (currentCapacity_ >= Capacity) return false;
    if (HasPreventingCondition(ConditionsThatPreventAddingBalls, false)) return false;
    if (IsLocked || IsUnlocking) return false;
    if (CustomerComponent* partner = ConnectedCustomer.Get())
        if (!partner->IsConnectedCustomersFrontRow()) return false;
    return true;
}

bool CustomerComponent::AddBall(BallComponent* ball, float moveSpeed, bool treatCompletingAsCompleted) {
    if (!CanAddBall(ball, treatCompletingAsCompleted)) return false;
    // HandleReveal can open a lone customer's lid without clearing IsHidden, so the first ball may
    // be what reveals the colour.
    if (IsHidden) Reveal();
    // The seat is reserved before the flight, so balls added in quick succession get different
    // seats and cannot overfill the customer. The first ball makes this 1 and flies to seat 0.
    ++currentCapacity_;
    ball->InCustomer = true;
    // Taken, it is neither on the dock nor waiting at its entry any more.
    if (DockHandler* dock = DockHandler::Instance()) {
        dock->RemoveFromDock(ball);
        dock->RemovePendingBall(ball);
    }
    ball->StopMotion();
    platform::Transform* seat = transform();
    // The seat position is in the customer's own space, so the ball becomes its child before the
    // flight starts.
    ball->transform()->SetParent(seat, true);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayBallToCustomerSound();
    platform::Handle<BallComponent> hb(ball);
    platform::Handle<CustomerComponent> self(this);
    ball->FlyTo(SeatLocalPosition(currentCapacity_ - 1), moveSpeed, 0.1f, platform::Ease::OutQuad, true, [hb, self]() {
        BallComponent* b = hb.Get();
        // A ball destroyed in flight is never counted in seated_, though its reserved seat stays
        // taken.
        if (!b) return;
        if (HapticsManager* haptics = HapticsManager::Instance()) haptics->OnItemDrop2();
        platform::Object::Destroy(b->gameObject());
        // The seat shows the ball from now on.
        if (CustomerComponent* c = self.Get()) {
            ++c->seated_;
            c->OnLookChanged.Raise();
        }
    });
    // Finishing is triggered when the last seat is reserved, while that ball may still be flying;
    // SeatedCount can lag behind IsFull here.
    if (currentCapacity_ == Capacity)
        if (CustomerManager* manager = Manager()) manager->FinishCustomer(this, moveSpeed);
    return true;
}

void CustomerComponent::ForceBreakBlockingConditions() {
    for (ConditionType kind : ConditionsThatPreventAddingBalls) {
        ICondition* found = nullptr;
        // A condition that is not a HealthConditionController is passed over and goes on blocking.
        if (IConditionCollectionExtensions::HasCondition(this, kind, found, false, false) && found)
            if (auto* health = dynamic_cast<HealthConditionController*>(found)) health->CompleteEarly();
    }
}

void CustomerComponent::PrepareForIncomingBallDelivery(BallComponent* ball, bool applyForceBreakAndOpenCustomer,
                                                       bool treatCompletingAsCompleted) {
    if (!ball) return;
    // Read before the forced opening below, so the end of the method can tell whether that call
    // opened the customer.
    const bool wasOpened = opened_;
    if (applyForceBreakAndOpenCustomer) {
        ForceBreakBlockingConditions();
        OpenCustomer(true);
    }
    if (!CanAddBall(ball, treatCompletingAsCompleted)) {
        if (IsLocked) {
            UnlockCustomer();
            // UnlockCustomer clears the lock only after 0.5 seconds; clearing it here lets the
            // delivery go ahead without that wait.
            IsLocked = false;
        } else if (CustomerComponent* partner = ConnectedCustomer.Get()) {
            // The visuals come down through the live link, so both ends are reset only after this
            // call.
            partner->OpenConnectedCustomers();
            partner->ConnectedCustomer.Reset();
            ConnectedCustomer.Reset();
        }
    }
    if (applyForceBreakAndOpenCustomer) {
        // Skipped only when OpenCustomer has just opened the customer and so already played the
        // animation. One that was open before gets it again, as does one that is still not marked
        // opened.
        if (!(!wasOpened && opened_)) OpenCustomerBoxAnimation();
    } else if (!wasOpened) {
        OpenCustomerBoxAnimation();
    }
}

void CustomerComponent::CloseCustomer() {
    // Without this, a later OpenCustomer would take the customer for open and return early.
    opened_ = false;
    CloseLid();
    SetBallsVisibility(false);
}

void CustomerComponent::SetBallsVisibility(bool visible) {
    // The seated balls are the customer's ball children while their seat flight runs.
    for (BallComponent* ball : gameObject()->GetComponentsInChildren<BallComponent>(true))
        ball->gameObject()->SetActive(visible);
}

void CustomerComponent::Init(ItemTypesEnum itemType, int customerNr, int laneIndex) {
    SetItem(itemType);
    TrayNr = customerNr;
    LaneIndex = laneIndex;
    // The first customer starts with its lid up, without sound. opened_ is not set, so a later
    // OpenCustomer still does the full opening. The lock has to be set before Init, since
    // SetLocked does not lower a raised lid.
    if (customerNr == 1 && !IsLocked) {
        IsUnlocking = false;
        LastTrigger = "Open";
        LidOpen = true;
    }
    OnLookChanged.Raise();
}

void CustomerComponent::SetHidden() {
    IsHidden = true;
    OnLookChanged.Raise();
}

void CustomerComponent::Reveal() {
    if (!IsHidden) return;
    IsHidden = false;
    OnLookChanged.Raise();
}

void CustomerComponent::SetLocked() {
    IsLocked = true;
    RequiresKeyToUnlock = true;
    if (platform::SceneObject* lock = Lock.Get())
        lock->SetActive(true);
    else
        LoggerUtils::LogError("CustomerComponent: Lock not found, customer: " + gameObject()->name());
    OnLookChanged.Raise();
}

bool CustomerComponent::TryClaimUnlockByKey() {
    if (!IsLocked || IsUnlocking || !RequiresKeyToUnlock) return false;
    // The claim stops a second key from taking the same customer and makes CanAddBall refuse
    // balls. It lasts until the delayed step of UnlockCustomer clears it.
    IsUnlocking = true;
    return true;
}

// Plays the unlocking on a timeline: the padlock's animation at once, the effect at 0.33 seconds,
// then at 0.5 seconds the padlock goes and the customer opens. IsLocked stays true until that last
// step unless the caller clears it. The steps sit in delays_, so destroying the customer cancels
// them.
void CustomerComponent::UnlockCustomer() {
    platform::Handle<CustomerComponent> self(this);
    if (platform::SceneObject* lock = Lock.Get()) {
        if (auto* animator = lock->GetComponent<platform::render::Animator>()) animator->SetBool("Unlock", true);
        platform::Object::Destroy(lock, 0.5f);
    }
    delays_.Schedule(0.33f, [self]() {
        CustomerComponent* c = self.Get();
        if (!c) return;
        if (platform::SceneObject* fx = c->LockFX.Get()) {
            // Detached so that the effect plays out its 2 seconds wherever the customer goes.
            fx->transform()->SetParent(nullptr, true);
            fx->SetActive(true);
            platform::Object::Destroy(fx, 2.0f);
        }
    });
    delays_.Schedule(0.5f, [self]() {
        CustomerComponent* c = self.Get();
        if (!c) return;
        c->IsUnlocking = false;
        c->IsLocked = false;
        c->OpenCustomer(false);
    });
}

// Links two customers both ways, but only this one gets the rod and its updater. The lane must
// already hold the partner, and both colours must be set, because each ornament copies the other's
// ItemType now and does not follow later changes. A bad lane or index logs an error and links
// nothing.
void CustomerComponent::SetConnected(int connectedLane, int connectedIndex) {
    CustomerManager* manager = Manager();
    if (!manager) return;
    if (connectedLane < 0 || connectedLane >= manager->LaneCount()) {
        LoggerUtils::LogError("Invalid connectedLane: " + std::to_string(connectedLane) +
                              " >= " + std::to_string(manager->LaneCount()));
        return;
    }
    auto lane = manager->GetCustomersInLane(connectedLane);
    if (connectedIndex < 0 || connectedIndex >= static_cast<int>(lane.size()) || !lane[connectedIndex]) {
        LoggerUtils::LogError("Invalid connectedIndex: " + std::to_string(connectedIndex) +
                              " >= " + std::to_string(lane.size()));
        return;
    }
    CustomerComponent* partner = lane[static_cast<std::size_t>(connectedIndex)];
    ConnectedCustomer = platform::Handle<CustomerComponent>(partner);
    partner->ConnectedCustomer = platform::Handle<CustomerComponent>(this);
    ActivateConnectedLock(partner->ItemType);
    partner->ActivateConnectedLock(ItemType);
    const auto* resources = Dravelin::Common::ResourceManager::Instance();
    // With no usable template the link still works; it just has no rod.
    if (resources && !resources->CustomerConnectorPrefab.empty() &&
        platform::Templates::Contains(resources->CustomerConnectorPrefab))
        if (platform::SceneObject* rod = platform::Instantiate(resources->CustomerConnectorPrefab, transform(), false))
            connector_ = rod->GetHandle();
    auto* updater = gameObject()->AddComponent<CustomerConnectorUpdater>();
    updater->Initialize(this);
    connectorUpdater_ = platform::Handle<CustomerConnectorUpdater>(updater);
    UpdateConnector();
}

void CustomerComponent::ActivateConnectedLock(ItemTypesEnum itemType) {
    ConnectedLockType = itemType;
    if (platform::SceneObject* ornament = ConnectedLock.Get()) ornament->SetActive(true);
    OnLookChanged.Raise();
}

void CustomerComponent::UpdateConnector() {
    platform::SceneObject* rod = connector_.Get();
    CustomerComponent* partner = ConnectedCustomer.Get();
    if (!rod || !partner) return;
    auto* shape = rod->GetComponent<CustomerConnectorBase>();
    // The rod runs between the two ornaments while they are on their customers, else from each customer's right.
    auto anchor = [](const CustomerComponent* c) {
        const platform::SceneObject* ornament = c->ConnectedLock.Get();
        if (ornament && ornament->transform()->parent() == c->transform()) return ornament->transform()->position();
        return c->transform()->position() + c->transform()->right();
    };
    const platform::Vector3 from = anchor(this);
    const platform::Vector3 to = anchor(partner);
    rod->transform()->SetPosition(from);
    if (shape) shape->CalculateConnectorLengthAndRotation(rod, from, to, transform()->up() * -1.0f);
}

void CustomerComponent::RemoveConnector() {
    // Each customer does this once, and the flag is never reset.
    if (connectorRemoved_) return;
    connectorRemoved_ = true;
    if (CustomerConnectorUpdater* updater = connectorUpdater_.Get()) platform::Object::Destroy(updater);
    connectorUpdater_.Reset();
    platform::SceneObject* ornament = ConnectedLock.Get();
    if (!ornament) return;
    ornament->transform()->SetParent(nullptr, true);
    // The partner is found through the link, so callers must run this before resetting
    // ConnectedCustomer.
    if (CustomerComponent* partner = ConnectedCustomer.Get()) {
        platform::SceneObject* partnerOrnament = partner->ConnectedLock.Get();
        if (partnerOrnament) partnerOrnament->transform()->SetParent(nullptr, true);
        if (platform::SceneObject* rod = partner->connector_.Get()) rod->transform()->SetParent(nullptr, true);
        if (platform::SceneObject* rod = connector_.Get()) rod->transform()->SetParent(nullptr, true);
        // The rod hangs on whichever customer made the link, so either end may hold it.
        platform::SceneObject* rod = connector_.Alive() ? connector_.Get() : partner->connector_.Get();
        if (rod) {
            // The animation owns the ornaments and the rod from now on: neither customer plays it again.
            ConnectedLock.Reset();
            partner->ConnectedLock.Reset();
            connector_.Reset();
            partner->connector_.Reset();
            partner->connectorRemoved_ = true;
            if (CustomerConnectorUpdater* updater = partner->connectorUpdater_.Get())
                platform::Object::Destroy(updater);
            if (auto* animation = rod->GetComponent<CustomerConnectorBase>())
                animation->PlayConnectionAnimation(ornament, partnerOrnament, rod);
            else {
                // Already detached, with the handles to them reset, these pieces have no other
                // owner left to remove them.
                platform::Object::Destroy(rod);
                platform::Object::Destroy(ornament);
                if (partnerOrnament) platform::Object::Destroy(partnerOrnament);
            }
            return;
        }
    }
    if (platform::SceneObject* rod = connector_.Get()) rod->transform()->SetParent(nullptr, true);
}

// Without a partner the answer is true wherever the customer stands, so it does not prove that a
// lone customer is at the front.
bool CustomerComponent::IsConnectedCustomersFrontRow() const {
    CustomerComponent* partner = ConnectedCustomer.Get();
    if (!partner) return true;
    CustomerManager* manager = Manager();
    if (!manager) return false;
    return manager->IsCustomerInFirstPosition(this) && manager->IsCustomerInFirstPosition(partner);
}

void CustomerComponent::OpenCustomer(bool forceOpen) {
    if (forceOpen) {
        // Taken before the event, so nothing a listener does changes the decision below. Ice stops
        // the opening itself, but the lock and the link are removed all the same.
        bool iced = HasPreventingCondition(ConditionsThatPreventOpening, false);
        if (CustomerManager* manager = Manager()) manager->OnCustomerForceOpen.Raise(this);
        if (IsLocked) {
            UnlockCustomer();
            IsLocked = false;
        }
        if (CustomerComponent* partner = ConnectedCustomer.Get()) {
            OpenConnectedCustomers();
            partner->ConnectedCustomer.Reset();
            // From here the customer counts as unconnected. If OpenConnectedCustomers has opened
            // it, the opened_ check below returns and the sound is not played twice.
            ConnectedCustomer.Reset();
        }
        if (iced) return;
    }
    if (IsLocked) return;
    if (!ConnectedCustomer.Alive()) {
        if (HasPreventingCondition(ConditionsThatPreventOpening, false) || opened_) return;
        opened_ = true;
        Reveal();
        OpenCustomerBoxAnimation();
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayCustomerRevealSound();
        return;
    }
    // A connected customer whose partner is not yet at the front stays shut; nothing is queued, so
    // a later call has to open it.
    if (IsConnectedCustomersFrontRow()) OpenConnectedCustomers();
}

// Opens whichever of the two is neither open nor iced, so ice on one does not hold back the other.
// The sound plays once for the pair, and not at all when neither opens. The front row is not
// checked here; callers decide that.
void CustomerComponent::OpenConnectedCustomers() {
    bool partnerOpened = false;
    if (CustomerComponent* partner = ConnectedCustomer.Get();
        partner && !partner->opened_ && !partner->HasPreventingCondition(ConditionsThatPreventOpening, false)) {
        partner->opened_ = true;
        partner->Reveal();
        partner->OpenCustomerBoxAnimation();
        partnerOpened = true;
    }
    if (opened_ || HasPreventingCondition(ConditionsThatPreventOpening, false)) {
        if (!partnerOpened) return;
    } else {
        opened_ = true;
        Reveal();
        OpenCustomerBoxAnimation();
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayCustomerRevealSound();
}

void CustomerComponent::OpenCustomerBoxAnimation() {
    // Checked again because HandleReveal and ForceRemoveConnector come here without testing for
    // ice. The method leaves opened_ alone, so callers that need it set must do so themselves.
    if (HasPreventingCondition(ConditionsThatPreventOpening, false)) return;
    RemoveConnector();
    LastTrigger = "Open";
    LidOpen = true;
    OnLookChanged.Raise();
}

void CustomerComponent::ForceRemoveConnector() {
    CustomerComponent* partner = ConnectedCustomer.Get();
    if (!partner) return;
    RemoveConnector();
    // Only the partner's lid opens; this customer's lid and the link itself stay as they are.
    partner->OpenCustomerBoxAnimation();
}

void CustomerComponent::MoveToPosition(platform::Vector3 pos, bool autoReveal) {
    platform::Handle<CustomerComponent> self(this);
    TweenTo(pos, 0.15f, 0.02f, platform::Ease::InCubic);
    // Attached after TweenTo, which replaces moveTween_; set earlier, it would belong to the
    // killed tween.
    moveTween_.OnComplete([self, autoReveal]() {
        if (CustomerComponent* c = self.Get()) c->HandleReveal(autoReveal);
    });
}

void CustomerComponent::TweenTo(platform::Vector3 pos, float duration, float delay, platform::Ease ease) {
    moveTween_.Kill();
    moveTween_ = platform::TweenExtensions::DOMove(transform(), pos, duration).SetDelay(delay).SetEase(ease);
}

// Runs on arrival. A connected pair is opened and marked as such, while a lone customer only has
// its lid raised, without opened_, Reveal or the sound. The haptic plays whether or not anything
// opens.
void CustomerComponent::HandleReveal(bool autoReveal) {
    if (autoReveal && !IsLocked && IsConnectedCustomersFrontRow()) {
        if (ConnectedCustomer.Alive())
            OpenConnectedCustomers();
        else
            OpenCustomerBoxAnimation();
    }
    if (HapticsManager* haptics = HapticsManager::Instance()) haptics->OnItemPickUp();
}

} // namespace gameplay

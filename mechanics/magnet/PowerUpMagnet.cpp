/*
 * Drives the magnet from the button press to the emptied box. Launch disables the controls and
 * opens the closed boxes it may take, Update turns a tap into Choose, and Choose starts
 * SendBallsToCustomers, which spreads the balls over time and ends in EndUse. Cancel leaves the
 * wait instead; both ways close the other temporarily opened boxes and lead to ReleaseControls.
 * The flags waitForInput_, magneting_ and canceling_ tell the phases apart, and ended_ lets one
 * use end only once. Delayed steps go through handles, since the magnet or a box may be gone by
 * then.
 */
#include "mechanics/magnet/PowerUpMagnet.h"

#include "foundation/conditions/IConditionCollectionExtensions.h"
#include "foundation/events/EventsBridge.h"
#include "foundation/messaging/GameEvents.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "gameplay/ball/BallComponent.h"
#include "gameplay/box/BoxComponent.h"
#include "gameplay/customers/CustomerComponent.h"
#include "gameplay/customers/CustomerManager.h"
#include "gameplay/grid/Helpers.h"
#include "gameplay/level/IBoxEventSource.h"
#include "gameplay/level/LevelHandler.h"
#include "gameplay/registry/BallFactory.h"
#include "gameplay/registry/BallManager.h"
#include "levels/resources/ItemTypeNames.h"
#include "foundation/logging/LoggerUtils.h"
#include "gameplay/registry/GridHelpers.h"
#include "gameplay/registry/TessaloopConditionsExtensions.h"
#include "gameplay/registry/ToggleBoxLock.h"
#include "gameplay/tunnel/CenterTunnelComponent.h"
#include "mechanics/hidden/HiddenBoxComponent.h"
#include "mechanics/tunnel/TunnelComponent.h"
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/time/Time.h"

namespace mechanics {

using namespace Kettlevane::Essentials;
namespace ge = Kettlevane::Essentials::GameEvents;
using gameplay::BoxComponent;

bool PowerUpMagnet::IsToggleBoxLockedForMagnet(BoxComponent* box) {
    return gameplay::IToggleBoxLock::IsLocked(box);
}

bool PowerUpMagnet::IsEligible(BoxComponent* box) {
    if (!box || box->IsDestroyed() || box->IsLocked > 0 || IsToggleBoxLockedForMagnet(box)) return false;
    if (IConditionCollectionExtensions::HasCondition(box, ConditionType::IceBox)) return false;
    return !IConditionCollectionExtensions::HasCondition(box, ConditionType::RemovablePillar);
}

// The controls found are cached, and searched for again once their handle is dead. The result may
// be null: Launch then goes on without a disable token, and Update finds no hit.
gameplay::Controls* PowerUpMagnet::FindControls() {
    if (!controls_.Alive())
        if (auto* controls = platform::FindObjectOfType<gameplay::Controls>())
            controls_ = platform::Handle<gameplay::Controls>(controls);
    return controls_.Get();
}

bool PowerUpMagnet::Press() {
    if (waitForInput_ && !magneting_ && !canceling_) {
        Cancel();
        return true;
    }
    return Launch();
}

bool PowerUpMagnet::Launch() {
    // An earlier use that has not fully ended refuses a new one: powerUpInUse_ falls first, in
    // EndUse, but magneting_ holds until ReleaseControls, ReleaseDelay later.
    if (closingTimer_ > 0 || powerUpInUse_ || magneting_ || canceling_) return false;
    powerUpInUse_ = true;
    ended_ = false;
    if (gameplay::Controls* controls = FindControls()) disable_ = controls->AcquireDisable();
    tempOpen_.clear();
    alreadyOpen_.clear();
    gameplay::LevelHandler* level = gameplay::LevelHandler::Instance();
    const std::vector<BoxComponent*> boxes =
        level ? level->GetActualBoxes() : gameplay::GridHelpers::CopyAllRegisteredBoxesToNewArray();
    for (BoxComponent* box : boxes) {
        if (!IsEligible(box) || box->ItemType == ItemTypesEnum::Magnet) continue;
        // Boxes already open are only remembered, because EndUse reveals the neighbours of the
        // chosen box just when it stands in this list. One opened here for the moment goes to
        // tempOpen_ and must be closed again.
        if (box->CanClick || box->IsRevealing()) {
            alreadyOpen_.emplace_back(box);
        } else {
            box->OnMagnetEnabled();
            tempOpen_.emplace_back(box);
        }
    }
    waitForInput_ = true;
    MessageBusStatic::Bus().Send(ge::PowerUpActivated{ge::PowerUpTypeEnum::Magnet});
    return true;
}

// powerUpInUse_ drops at once, but the controls stay disabled for ClosingTime, while canceling_
// and closingTimer_ keep Launch from starting again. PowerUpUsed is not sent.
void PowerUpMagnet::Cancel() {
    waitForInput_ = false;
    canceling_ = true;
    closingTimer_ = ClosingTime;
    powerUpInUse_ = false;
    platform::Handle<PowerUpMagnet> self(this);
    delays_.Schedule(ClosingTime, [self]() {
        if (PowerUpMagnet* magnet = self.Get()) magnet->ReleaseControls();
    });
    for (const auto& h : tempOpen_)
        if (BoxComponent* box = h.Get()) box->OnMagnetDisabled();
    tempOpen_.clear();
}

void PowerUpMagnet::ReleaseControls() {
    disable_.Release();
    canceling_ = false;
    magneting_ = false;
}

void PowerUpMagnet::Update() {
    if (closingTimer_ > 0) {
        closingTimer_ -= platform::Time::deltaTime();
        if (closingTimer_ <= 0) {
            closingTimer_ = 0;
            if (canceling_) ReleaseControls();
        }
        // While the closing time runs no tap is read, not even in the frame in which it ends.
        return;
    }
    if (canceling_ || !waitForInput_ || !platform::input::Input::GetMouseButtonDown(0)) return;
    // The controls are disabled during the wait, so the tap is read from the input here and the
    // controls only answer what lies under it.
    gameplay::Controls* controls = FindControls();
    platform::Collider* hit = controls ? controls->TestHit() : nullptr;
    if (!hit) return;
    Choose(hit->gameObject()->GetComponent<BoxComponent>());
}

void PowerUpMagnet::Choose(BoxComponent* box) {
    if (!waitForInput_ || canceling_ || !box || IsToggleBoxLockedForMagnet(box) || !box->CanClick) return;
    // A box already on its way (launching or spawning) cannot be emptied: the tap is ignored and the magnet waits.
    if (box->Launching || box->IsSpawning) return;
    // What EndUse needs is noted before the sending, which may bring the tunnel's next box and so
    // change the answer of IsLastBox.
    chosen_ = platform::Handle<BoxComponent>(box);
    chosenPosition_ = box->transform()->position();
    auto* tunnel = dynamic_cast<TunnelComponent*>(box->Tunnel());
    sideTunnel_ = platform::Handle<TunnelComponent>(tunnel);
    fromSideTunnel_ = tunnel != nullptr;
    lastOfTunnel_ = tunnel && tunnel->IsLastBox();
    if (dynamic_cast<HiddenBoxComponent*>(box) || dynamic_cast<SuperHiddenBoxComponent*>(box))
        box->TryReveal(0, true, false, -1);
    if (platform::SceneObject* indicator = box->MagnetIndicator.Get()) indicator->SetActive(false);
    // Set before the sending, because a refused one ends at once in EndUse(false), which clears
    // magneting_ again.
    magneting_ = true;
    waitForInput_ = false;
    platform::Handle<PowerUpMagnet> self(this);
    if (!SendBallsToCustomers(box, [self]() {
            if (PowerUpMagnet* magnet = self.Get()) magnet->EndUse(true);
        }))
        EndUse(false);
}

void PowerUpMagnet::EndUse(bool used) {
    // A box and its partner share one callback, so this may be called twice; the first call does
    // the work.
    if (ended_) return;
    ended_ = true;
    BoxComponent* box = chosen_.Get();
    // A box a side tunnel will replace leaves no helper box, and reveals nothing while the tunnel holds boxes.
    const bool tunnelGoesOn = fromSideTunnel_ && !lastOfTunnel_;
    TunnelComponent* tunnel = sideTunnel_.Get();
    if (used && box && !tunnelGoesOn) {
        gameplay::Helpers::CreateEmptyHelperBox(box, chosenPosition_, box->OpenAtStart);
        if (gameplay::Helpers::IsPositionReachableFromStart(chosenPosition_))
            if (BoxComponent* bomb = gameplay::Helpers::GetBombInSamePosition(chosenPosition_))
                bomb->TryReveal(0, false, false, -1);
    }
    for (const auto& h : tempOpen_)
        if (BoxComponent* other = h.Get(); other && other != box) other->OnMagnetDisabled();
    tempOpen_.clear();
    // Only a box that was open before the magnet was fired reveals its neighbours. For a side
    // tunnel's box the tunnel must also be empty by now, or gone.
    if (used && box && (!fromSideTunnel_ || !tunnel || tunnel->IsEmpty()))
        for (const auto& h : alreadyOpen_)
            if (h.Get() == box) box->RevealNearBoxes();
    if (used && box) {
        // The centre tunnels beside the box throw into its cell at once: the diagonal ones first, else the direct.
        for (gameplay::CenterTunnelComponent* centre : gameplay::CenterTunnelComponent::TunnelsActivatedBy(*box))
            centre->ForceActivateImmediately(box);
    }
    powerUpInUse_ = false;
    if (used) MessageBusStatic::Bus().Send(ge::PowerUpUsed{ge::PowerUpTypeEnum::Magnet});
    if (!used) {
        // A sending that never started: nothing was used; the controls come back at once.
        ReleaseControls();
        return;
    }
    platform::Handle<PowerUpMagnet> self(this);
    delays_.Schedule(ReleaseDelay, [self]() {
        if (PowerUpMagnet* magnet = self.Get()) magnet->ReleaseControls();
    });
}

bool PowerUpMagnet::SendBallsToCustomers(BoxComponent* box, std::function<void()> done) {
    if (!box || box->Launching || box->IsSpawning) return false;
    // Launching marks the box as taken: a second call for it is refused, and the partner's own
    // call does not schedule this box back.
    box->Launching = true;
    box->InteractionStartedFromMagnetPowerUp = true;
    EventsBridge::Raise<gameplay::IBoxEventSource>(
        [](gameplay::IBoxEventSource & s) -> auto& { return s.OnBoxInteracted(); }, box);
    if (gameplay::LevelHandler* level = gameplay::LevelHandler::Instance()) level->RemoveBox(box);
    MessageBusStatic::Bus().Send(ge::BoxActivated{box, false, false});
    // The locks it is the key of open and the pins it holds go, as when it is tapped.
    box->OpenBlockers();
    // A side tunnel that feeds the box's cell brings its next box, as after a tap; the cell then gets no placeholder.
    const bool boxFromTunnelAdded = !box->HandleTunnelBox();
    const float start = std::max(0.0f, box->PreSendBallsDelaySeconds());
    platform::Handle<BoxComponent> held(box);
    platform::Handle<PowerUpMagnet> self(this);
    // The balls leave one after another. With a start of 0 and nine balls, the last goes at 8 *
    // 0.025 = 0.2 s and finish is 0.225 s, one interval later.
    for (int i = 0; i < box->BallCount; ++i)
        delays_.Schedule(start + BallInterval * static_cast<float>(i), [self, held, i]() {
            PowerUpMagnet* magnet = self.Get();
            if (BoxComponent* b = held.Get(); magnet && b) magnet->SendOneBall(b, i);
        });
    const float finish = start + BallInterval * static_cast<float>(box->BallCount);
    // The partner follows after its own delay with the same callback. If it cannot start by then,
    // its refusal is ignored, as this box's finish still calls done.
    if (BoxComponent* partner = box->Partner(); partner && !partner->Launching)
        delays_.Schedule(BoxComponent::PartnerDelaySeconds,
                         [self, partner = platform::Handle<BoxComponent>(partner), done]() {
                             PowerUpMagnet* magnet = self.Get();
                             if (BoxComponent* p = partner.Get(); magnet && p) magnet->SendBallsToCustomers(p, done);
                         });
    // done runs before DestroyBox because EndUse still reads the box: its OpenAtStart, its
    // neighbours and the centre tunnels beside it.
    delays_.Schedule(finish, [held, done, boxFromTunnelAdded]() {
        if (done) done();
        if (BoxComponent* b = held.Get()) b->DestroyBox(BoxComponent::DestroyDelaySeconds, boxFromTunnelAdded);
    });
    return true;
}

void PowerUpMagnet::SendOneBall(BoxComponent* box, int slot) {
    platform::Vector3 at = box->transform()->TransformPoint(BoxComponent::SlotLocalPosition(slot));
    if (gameplay::LevelHandler* level = gameplay::LevelHandler::Instance()) at = at + level->BallSpawnOffset();
    // A condition of the box may make the slot's ball itself (a blocker ball), as when the box is tapped.
    gameplay::BallComponent* ball = nullptr;
    if (!gameplay::TessaloopConditionsExtensions::TryOverrideBallSpawn(box, slot, ball, at)) {
        ball = gameplay::BallFactory::CreateBall(at);
        if (ball) ball->Init(box->GetItemTypeForSlotIndex(slot));
    }
    // Without a ball, whether from the override or from the factory, nothing flies and the slot
    // keeps its look.
    if (!ball) return;
    // It flies: nothing on its way may push it or be pushed by it.
    ball->ComingFromMagnet = true;
    ball->SetKinematic(true);
    ball->SetColliderEnabled(false);
    // The gates record the balls of their boxes (and give a magnet ball its copies straight to customers).
    BoxComponent::NotifyBallCreated(*box, *ball);
    box->ShowSlot(slot, false);
    // This comes last because the delivery may remove the ball, which must not be touched
    // afterwards.
    DeliverMagnetBall(ball, box->transform()->position());
}

// The ball ends either with a customer or removed, so after false the caller must not use it. The
// ball passed in must not be null.
bool PowerUpMagnet::DeliverMagnetBall(gameplay::BallComponent* ball, platform::Vector3 from) {
    auto* customers = gameplay::CustomerManager::Instance();
    if (!customers) customers = platform::FindObjectOfType<gameplay::CustomerManager>();
    const ItemTypesEnum colour = ball->ItemType;
    // A free customer of the colour first; else one held by an obstacle, whose obstacle then breaks.
    gameplay::CustomerComponent* customer = customers ? customers->GetNearestCustomer(colour, from, true) : nullptr;
    const bool held = !customer;
    if (held && customers) customer = customers->GetNearestCustomer(colour, from, false);
    if (!customer) {
        LoggerUtils::Log(std::string("No customer found for type: ") + Dravelin::Common::ItemTypeName(colour));
        gameplay::BallManager::RemoveBall(ball);
        return false;
    }
    // The free seats are checked before the obstacle is broken, so a full customer keeps its
    // obstacle. No other customer is tried then, and the ball is removed.
    if (customer->FreeSlotCount() >= 1) {
        if (held) customer->ForceBreakBlockingConditions();
        customer->OpenCustomer(true);
        ball->EnableOutline(true);
        if (customer->AddBall(ball, SeatFlightSeconds, true)) return true;
    }
    gameplay::BallManager::RemoveBall(ball);
    return false;
}

} // namespace mechanics

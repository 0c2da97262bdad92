// The played half of BoxComponent: the tap, the launch timeline, ball creation and the removal of the box.
#include "foundation/conditions/IConditionCollectionExtensions.h"
#include "foundation/contracts/IInteractable.h"
#include "foundation/events/EventsBridge.h"
#include "foundation/messaging/GameEvents.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "gameplay/ball/BallComponent.h"
#include "gameplay/board/BoardCollision.h"
#include "gameplay/box/BoxComponent.h"
#include "gameplay/customers/CustomerLockKeyComponent.h"
#include "gameplay/customers/CustomerManager.h"
#include "gameplay/dock/DockLockKeyComponent.h"
#include "gameplay/feedback/HapticsManager.h"
#include "gameplay/feedback/SoundManager.h"
#include "gameplay/grid/EmptyGridSlot.h"
#include "gameplay/grid/Helpers.h"
#include "gameplay/grid/RuleRegistry.h"
#include "gameplay/level/IBoxEventSource.h"
#include "gameplay/level/LevelHandler.h"
#include "gameplay/registry/BallFactory.h"
#include "gameplay/registry/TessaloopConditionsExtensions.h"
#include "gameplay/tunnel/CenterTunnelComponent.h"
#include "gameplay/ui/BoardFullHintScreen.h"
#include "platform/core/SceneObject.h"

#include <algorithm>

namespace gameplay {

using namespace Kettlevane::Essentials;
namespace ge = Kettlevane::Essentials::GameEvents;

// Taps that cannot launch end in one of three ways: an empty, magnet or still spawning box ignores
// them silently, an unclickable box plays the refusal sound and calls CantClick(false), and a full
// board does the same with CantClick(true) and adds the popup. Only what is left reaches
// LaunchBallsFromBox.
void BoxComponent::Interact(const platform::Vector3&) {
    if (ItemType == ItemTypesEnum::Empty || ItemType == ItemTypesEnum::Magnet || IsSpawning) return;
    SoundManager* sound = SoundManager::Instance();
    if (!CanClick) {
        if (sound) sound->PlayBoxCantTapSound();
        CantClick(false);
        return;
    }
    LevelHandler* level = LevelHandler::Instance();
    // The limit is tested against the balls already in play, without this box's own: at MaxBalls -
    // 1 a tap still launches the whole box, at MaxBalls it is refused.
    if (level && level->GetBallsInPlay() >= level->MaxBalls) {
        if (sound) sound->PlayBoxCantTapSound();
        CantClick(true);
        if (BoardFullHintScreen* ui = BoardFullHintScreen::Instance()) ui->ShowBoardFullPopup(transform()->position());
        return;
    }
    if (sound) sound->PlayBoxTapSound();
    LaunchBallsFromBox({});
}

// Launching is set before anything else happens, so a second call while the timeline runs returns
// at the guard. That guard also ends the exchange between linked boxes: A schedules B, B launches
// and schedules its own partner, and if that is A, the call stops there.
void BoxComponent::LaunchBallsFromBox(std::function<void()> shootCompleted) {
    if (Launching || IsSpawning) return;
    Launching = true;
    InteractionStartedFromMagnetPowerUp = false;
    EventsBridge::Raise<IBoxEventSource>(
        [](IBoxEventSource & s) -> auto& { return s.OnBoxInteracted(); }, this);
    LevelHandler* level = LevelHandler::Instance();
    if (level) ++level->MovesUsed;
    if (BoxComponent* connected = Partner()) {
        platform::Handle<BoxComponent> partner(connected);
        // The callback is copied here and moved away further down, so this block has to stay above
        // StartLaunchRoutine. Both boxes of a pair get the callback, and each runs it at the end
        // of its own timeline.
        delays_.Schedule(PartnerDelaySeconds, [partner, shootCompleted]() {
            if (BoxComponent* p = partner.Get()) p->LaunchBallsFromBox(shootCompleted);
        });
    }
    OpenBlockers();
    StartLaunchRoutine(std::move(shootCompleted));
}

void BoxComponent::OpenBlockers() {
    // Copies: opening a lock or completing a pin may change the lists.
    const auto locks = BoxLockOpener;
    for (const auto& h : locks)
        if (levels::board::BoxLockComponentBase* lock = h.Get()) lock->Open();
    const auto pins = BlockingPins;
    // A pin that is gone, or that is not an ICondition, is passed over.
    for (const auto& h : pins)
        if (auto* pin = dynamic_cast<ICondition*>(h.Get())) pin->Complete();
}

// Does the immediate work first (leaving the level, revealing neighbours, sending BoxActivated)
// and then schedules the rest on delays_. The scheduled steps hold a handle instead of this, so a
// step whose box is gone does nothing.
void BoxComponent::StartLaunchRoutine(std::function<void()> shootCompleted) {
    if (LevelHandler* level = LevelHandler::Instance()) level->RemoveBox(this);
    const bool sideTunnelDispenseStarted = RevealNearBoxes();
    platform::Handle<BoxComponent> self(this);
    // The trigger's delay grows with the ball count and runs from now, not from the first ball: 9
    // balls give 9 * 0.0275 = 0.2475 seconds.
    delays_.Schedule(static_cast<float>(BallCount) * 0.0275f, [self]() {
        if (BoxComponent* b = self.Get()) b->FireTrigger("EmptyOut");
    });
    // Sent after RevealNearBoxes, so the second flag, which is true when linked feeders have
    // nothing left, is worked out after any dispense that this launch caused.
    MessageBusStatic::Bus().Send(ge::BoxActivated{this, HasSideTunnelFeederLink(),
                                                  HasSideTunnelFeederLink() && !AnySideTunnelHasRemainingBoxes()});
    if (HapticsManager* haptics = HapticsManager::Instance()) haptics->CreateBalls(BallInterval);
    // A negative pre-send delay counts as zero. With a start of 0.2 and an interval of 0.05, ball
    // 0 is due at 0.2 and ball 2 at 0.3, each plus SlotSlideSeconds.
    const float start = PreSendBallsDelaySeconds() > 0 ? PreSendBallsDelaySeconds() : 0.0f;
    for (int i = 0; i < BallCount; ++i) {
        float slotStart = start + BallInterval * static_cast<float>(i);
        delays_.Schedule(slotStart + SlotSlideSeconds, [self, i]() {
            if (BoxComponent* b = self.Get()) b->CreateBall(i);
        });
    }
    // The finish does not include SlotSlideSeconds. When the slide is longer than one interval,
    // the last ball is still due after this step, and the box must stay alive for it through
    // DestroyDelaySeconds.
    const float finish = start + BallInterval * static_cast<float>(BallCount);
    delays_.Schedule(finish, [self, shootCompleted, sideTunnelDispenseStarted]() {
        BoxComponent* b = self.Get();
        if (!b) return;
        if (shootCompleted) shootCompleted();
        EventsBridge::Raise<IBoxEventSource>(
            [](IBoxEventSource & s) -> auto& { return s.OnBoxFinishedSending(); }, b);
        b->DestroyBox(DestroyDelaySeconds, sideTunnelDispenseStarted);
    });
}

// Each slot gets one call. An override may take over the spawn and leave the ball null; then no
// rule is notified, but the slot is hidden all the same.
void BoxComponent::CreateBall(int index) {
    platform::Vector3 slotPosition = transform()->TransformPoint(SlotLocalPosition(index));
    // A revive box stands off the board, under the channel: its balls start in the channel above it.
    if (const BoardCollision* board = BoardCollision::Instance(); ReviveBox && board && board->Built())
        slotPosition = board->ChannelSpawnPoint(slotPosition);
    BallComponent* ball = nullptr;
    if (!TessaloopConditionsExtensions::TryOverrideBallSpawn(this, index, ball, slotPosition)) {
        platform::Vector3 offset;
        if (LevelHandler* level = LevelHandler::Instance()) offset = level->BallSpawnOffset();
        ball = BallFactory::CreateBall(slotPosition + offset);
        ball->Init(GetItemTypeForSlotIndex(index));
    }
    if (ball) NotifyBallCreated(*this, *ball);
    ShowSlot(index, false);
}

// Last step of the timeline. The placeholder is made before BoxOpened is sent because the message
// carries it. A revive box skips the placeholder and both keys, and a box whose launch made a side
// tunnel dispense leaves no placeholder either.
void BoxComponent::DestroyBox(float delay, bool boxFromTunnelAdded) {
    // A position shorter than 0.00001 counts as not recorded, and the current position is taken
    // instead; RevealNearBoxes uses the same test.
    if (OriginalPosition.SqrMagnitude() < 1e-10f) OriginalPosition = transform()->position();
    EmptyGridSlot* placeholder = nullptr;
    if (!ReviveBox) {
        LevelHandler* level = LevelHandler::Instance();
        if (!boxFromTunnelAdded && level && !Helpers::ShouldSkipEmptyPlaceholderAfterBoxDestroy(this, OriginalPosition))
            placeholder = Helpers::AddEmptyPlaceHolderTile(level, OriginalPosition, OpenAtStart, gameObject()->name());
        if (auto* key = gameObject()->GetComponentInChildren<DockLockKeyComponent>(true)) key->Activate();
        ReleaseCustomerKey();
    }
    IConditionCollectionExtensions::CleanupConditions(this);
    const bool fromTunnel = HasSideTunnelFeederLink();
    MessageBusStatic::Bus().Send(ge::BoxOpened{this, fromTunnel, fromTunnel && !AnySideTunnelHasRemainingBoxes(),
                                               placeholder ? placeholder->gameObject() : nullptr});
    platform::Object::Destroy(gameObject(), delay);
}

// Frees the key from the box's hierarchy before DestroyBox schedules the destruction of the box's
// object. The handle is reset first, so a second call finds no key. Without a CustomerManager the
// key is detached and activated but does not move.
void BoxComponent::ReleaseCustomerKey() {
    auto* key = dynamic_cast<CustomerLockKeyComponent*>(CustomerKey.Get());
    if (!key) return;
    CustomerKey.Reset();
    key->transform()->SetParent(nullptr, true);
    key->gameObject()->SetActive(true);
    if (CustomerManager::Instance()) key->Move();
}

// Returns true only when a side tunnel dispensed and no centre tunnel was activated; DestroyBox
// later receives this as its reason to leave out the placeholder. Neighbours and gifts are handled
// only when neither kind of tunnel acted.
bool BoxComponent::RevealNearBoxes() {
    const bool centreTunnelActivated = RegisterThisBoxWithNeighborCenterTunnels();
    // Both results are taken before either is tested, so an activated centre tunnel does not keep
    // a side tunnel from dispensing.
    const bool noTunnelBox = HandleTunnelBox();
    if (centreTunnelActivated) return false;
    if (!noTunnelBox) return true;
    const platform::Vector3 p = transform()->position();
    const struct {
        platform::Vector3 dir;
        int direction;
    } order[] = {{platform::Vector3::Left(), 270},
                 {platform::Vector3::Right(), 90},
                 {platform::Vector3::Down(), 0},
                 {platform::Vector3::Up(), 180}};
    for (const auto& o : order)
        if (BoxComponent* n = Helpers::CheckNeighborBox(p, o.dir, NeighborRevealRaycastDistance))
            n->TryReveal(revealDelay, false, false, o.direction);
    // Of the gift boxes beside it, the one with the smallest position (x, then y, then z) is armed.
    IGiftBox* gift = nullptr;
    platform::Vector3 giftAt;
    for (IGiftBox* g : Helpers::GetNeighborBoxes<IGiftBox>(p)) {
        auto* component = dynamic_cast<platform::Component*>(g);
        if (!component || component->IsDestroyed()) continue;
        const platform::Vector3 q = component->transform()->position();
        // Compares y only when x is equal, and z only when both are: (1, 2, 0) beats (1, 3, 0),
        // and (0, 9, 0) beats both. The choice therefore does not depend on the order in which the
        // neighbours are returned.
        const bool smaller = q.x != giftAt.x ? q.x < giftAt.x : q.y != giftAt.y ? q.y < giftAt.y : q.z < giftAt.z;
        // The first candidate is taken whatever the comparison says, because giftAt holds no
        // gift's position until then.
        if (!gift || smaller) {
            gift = g;
            giftAt = q;
        }
    }
    if (gift) {
        const platform::Vector3 cell = OriginalPosition.SqrMagnitude() < 1e-10f ? p : OriginalPosition;
        gift->OpenGift(cell, OpenAtStart, this);
    }
    return false;
}

bool BoxComponent::RegisterThisBoxWithNeighborCenterTunnels() {
    const auto tunnels = CenterTunnelComponent::TunnelsActivatedBy(*this);
    for (CenterTunnelComponent* tunnel : tunnels)
        tunnel->ActivateTunnel(this);
    return !tunnels.empty();
}

// The result reads the other way round from what one might expect: true means that nothing was
// dispensed. A null tunnel also ends there, since dynamic_cast of null gives null.
bool BoxComponent::HandleTunnelBox() {
    platform::Component* tunnel = GetNonEmptySideTunnelForDispense();
    auto* feeder = dynamic_cast<ISideTunnelFeeder*>(tunnel);
    if (!feeder) return true;
    feeder->DispenseInto(*this);
    return false;
}

namespace {
// The one filter through which the feeder list is read. Entries whose tunnel is gone or destroyed
// may stay in the list, because they are skipped here.
ISideTunnelFeeder* FeederOf(const platform::Handle<platform::Component>& h) {
    platform::Component* c = h.Get();
    return c && !c->IsDestroyed() ? dynamic_cast<ISideTunnelFeeder*>(c) : nullptr;
}
// One registry shared by all boxes, built on first use, so a rule can be added before main starts.
RuleRegistry<BoxComponent::BallCreatedRule>& BallCreatedRules() {
    static RuleRegistry<BoxComponent::BallCreatedRule> rules;
    return rules;
}
} // namespace

// Registration order matters: the first feeder in the list that is not empty is the one that
// dispenses. A repeated tunnel keeps its first place.
void BoxComponent::RegisterSideTunnelFeeder(platform::Component* tunnel) {
    if (!tunnel || !dynamic_cast<ISideTunnelFeeder*>(tunnel)) return;
    platform::Handle<platform::Component> h(tunnel);
    if (std::find(sideTunnelFeeders_.begin(), sideTunnelFeeders_.end(), h) == sideTunnelFeeders_.end())
        sideTunnelFeeders_.push_back(h);
}

// A null source leaves the list as it is, whereas a null snapshot passed to the next method clears
// it.
void BoxComponent::CopySideTunnelFeedersFrom(const BoxComponent* source) {
    if (!source) return;
    CopySideTunnelFeedersFromSnapshot(&source->sideTunnelFeeders_);
}

// The new list is built aside and then moved in, so the snapshot may even be this box's own list.
void BoxComponent::CopySideTunnelFeedersFromSnapshot(const FeederList* tunnels) {
    FeederList copy;
    if (tunnels)
        for (const auto& h : *tunnels)
            if (FeederOf(h)) copy.push_back(h);
    sideTunnelFeeders_ = std::move(copy);
}

// Stays true when the linked feeders have run empty; AnySideTunnelHasRemainingBoxes tells the two
// cases apart.
bool BoxComponent::HasSideTunnelFeederLink() const {
    return std::any_of(sideTunnelFeeders_.begin(), sideTunnelFeeders_.end(),
                       [](const auto& h) { return FeederOf(h) != nullptr; });
}

bool BoxComponent::AnySideTunnelHasRemainingBoxes() const {
    return GetNonEmptySideTunnelForDispense() != nullptr;
}

platform::Component* BoxComponent::GetNonEmptySideTunnelForDispense() const {
    for (const auto& h : sideTunnelFeeders_)
        if (ISideTunnelFeeder* f = FeederOf(h); f && !f->IsEmpty()) return h.Get();
    return nullptr;
}

platform::Component* BoxComponent::GetFirstRegisteredSideTunnelFeeder() const {
    for (const auto& h : sideTunnelFeeders_)
        if (FeederOf(h)) return h.Get();
    return nullptr;
}

// Prefers a feeder that still has boxes. With A empty and B filled the answer is B; once both are
// empty it is A, the first living one, and null without any.
platform::Component* BoxComponent::Tunnel() const {
    platform::Component* t = GetNonEmptySideTunnelForDispense();
    return t ? t : GetFirstRegisteredSideTunnelFeeder();
}

// Keep the returned id, as RemoveBallCreatedRule needs it. The rule runs for the balls of every
// box, not of one.
int BoxComponent::AddBallCreatedRule(BallCreatedRule rule) {
    return BallCreatedRules().Add(std::move(rule));
}

void BoxComponent::RemoveBallCreatedRule(int id) {
    BallCreatedRules().Remove(id);
}

// Also runs for balls that an override made. CreateBall calls it before hiding the slot and never
// with a null ball.
void BoxComponent::NotifyBallCreated(BoxComponent& box, BallComponent& ball) {
    for (const auto& [id, rule] : BallCreatedRules().Snapshot())
        rule(box, ball);
}

} // namespace gameplay

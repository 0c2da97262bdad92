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
#include "gameplay/level/IBoxEventSource.h"
#include "gameplay/level/LevelHandler.h"
#include "gameplay/registry/BallFactory.h"
#include "gameplay/registry/TessaloopConditionsExtensions.h"
#include "gameplay/ui/UIHandler.h"
#include "platform/core/SceneObject.h"

namespace gameplay {

using namespace Kettlevane::Essentials;
namespace ge = Kettlevane::Essentials::GameEvents;

void BoxComponent::Interact(const platform::Vector3&) {
    if (ItemType == ItemTypesEnum::Empty || ItemType == ItemTypesEnum::Magnet || IsSpawning) return;
    SoundManager* sound = SoundManager::Instance();
    if (!CanClick) {
        if (sound) sound->PlayBoxCantTapSound();
        CantClick(false);
        return;
    }
    LevelHandler* level = LevelHandler::Instance();
    if (level && level->GetBallsInPlay() >= level->MaxBalls) {
        if (sound) sound->PlayBoxCantTapSound();
        CantClick(true);
        if (UIHandler* ui = UIHandler::Instance()) ui->ShowBoardFullPopup(transform()->position());
        return;
    }
    if (sound) sound->PlayBoxTapSound();
    LaunchBallsFromBox({});
}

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
    for (const auto& h : pins)
        if (auto* pin = dynamic_cast<ICondition*>(h.Get())) pin->Complete();
}

void BoxComponent::StartLaunchRoutine(std::function<void()> shootCompleted) {
    if (LevelHandler* level = LevelHandler::Instance()) level->RemoveBox(this);
    const bool sideTunnelDispenseStarted = RevealNearBoxes();
    platform::Handle<BoxComponent> self(this);
    delays_.Schedule(static_cast<float>(BallCount) * 0.0275f, [self]() {
        if (BoxComponent* b = self.Get()) b->FireTrigger("EmptyOut");
    });
    MessageBusStatic::Bus().Send(ge::BoxActivated{this, false, false});
    if (HapticsManager* haptics = HapticsManager::Instance()) haptics->CreateBalls(BallInterval);
    const float start = PreSendBallsDelaySeconds() > 0 ? PreSendBallsDelaySeconds() : 0.0f;
    for (int i = 0; i < BallCount; ++i) {
        float slotStart = start + BallInterval * static_cast<float>(i);
        delays_.Schedule(slotStart + SlotSlideSeconds, [self, i]() {
            if (BoxComponent* b = self.Get()) b->CreateBall(i);
        });
    }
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

void BoxComponent::CreateBall(int index) {
    platform::Vector3 slotPosition = transform()->TransformPoint(SlotLocalPosition(index));
    BallComponent* ball = nullptr;
    if (!TessaloopConditionsExtensions::TryOverrideBallSpawn(this, index, ball, slotPosition)) {
        platform::Vector3 offset;
        if (LevelHandler* level = LevelHandler::Instance()) offset = level->BallSpawnOffset();
        ball = BallFactory::CreateBall(slotPosition + offset);
        ball->Init(GetItemTypeForSlotIndex(index));
    }
    ShowSlot(index, false);
}

void BoxComponent::DestroyBox(float delay, bool boxFromTunnelAdded) {
    if (OriginalPosition.SqrMagnitude() < 1e-10f) OriginalPosition = transform()->position();
    EmptyGridSlot* placeholder = nullptr;
    if (!ReviveBox) {
        LevelHandler* level = LevelHandler::Instance();
        if (!boxFromTunnelAdded && level && !Helpers::ShouldSkipEmptyPlaceholderAfterBoxDestroy(this, OriginalPosition))
            placeholder = Helpers::AddEmptyPlaceHolderTile(level, OriginalPosition, OpenAtStart, gameObject()->name());
        if (auto* key = gameObject()->GetComponentInChildren<DockLockKeyComponent>(true)) key->Activate();
        ReleaseCustomerKey();
    } else if (LevelHandler* level = LevelHandler::Instance()) {
        // A revive box stood on a free cell of the board: the cell is free again (its tile, when the cell kept one).
        if (const BoardCollision* board = BoardCollision::Instance(); board && board->CellColliderOf(this))
            placeholder = Helpers::AddEmptyPlaceHolderTile(level, OriginalPosition, false, gameObject()->name());
    }
    IConditionCollectionExtensions::CleanupConditions(this);
    MessageBusStatic::Bus().Send(ge::BoxOpened{this, false, false, placeholder ? placeholder->gameObject() : nullptr});
    platform::Object::Destroy(gameObject(), delay);
}

void BoxComponent::ReleaseCustomerKey() {
    auto* key = dynamic_cast<CustomerLockKeyComponent*>(CustomerKey.Get());
    if (!key) return;
    CustomerKey.Reset();
    key->transform()->SetParent(nullptr, true);
    key->gameObject()->SetActive(true);
    if (CustomerManager::Instance()) key->Move();
}

bool BoxComponent::RevealNearBoxes() {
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
    return false;
}

} // namespace gameplay

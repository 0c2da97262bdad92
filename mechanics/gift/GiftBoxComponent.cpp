/*
 * Opens a gift by throwing its stored boxes one at a time onto free cells. OpenGift only arms it;
 * a later BoxOpened or Revive message starts OpenGiftAsync, which waits for the board's single
 * turn, for other spawners and for enough room, and then runs SpawnGiftBoxesSequenceAsync. That
 * routine reserves a cell, lets loose balls clear it and throws the front box. An attempt that
 * finds too little room leaves _onHold set, so a later message tries again. Taps are held through
 * disable_ and given back before waits that may be long.
 */
#include "mechanics/gift/GiftBoxComponent.h"

#include "foundation/logging/LoggerUtils.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "gameplay/grid/EmptyGridSlot.h"
#include "gameplay/grid/GridKey.h"
#include "gameplay/grid/GridSlotManager.h"
#include "gameplay/grid/Helpers.h"
#include "gameplay/level/LevelHandler.h"
#include "gameplay/registry/BallSupply.h"
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/TextMesh.h"
#include "platform/text/Format.h"
#include "platform/tween/TweenExtensions.h"

#include <algorithm>
#include <deque>

namespace mechanics {

using namespace gameplay;
using Kettlevane::Essentials::LoggerUtils;
using Kettlevane::Essentials::MessageBusStatic;
namespace ge = Kettlevane::Essentials::GameEvents;
using platform::RoutineWait;

namespace {
// The board's one opening turn: gifts take it in the order they asked for it, and hold it for their whole opening.
struct GiftTurn {
    // Holds instance ids rather than pointers, so an entry never refers to a destroyed object.
    static inline std::deque<int> waiting;
    // 0 means that the turn is free.
    static inline int holder = 0;
    static bool TryTake(int id) {
        // Only the front of the queue can take a free turn. With gifts 7 and 9 waiting, 9 is told
        // false until 7 has taken the turn and left it.
        if (holder != 0 || waiting.empty() || waiting.front() != id) return false;
        waiting.pop_front();
        holder = id;
        return true;
    }
    static void Leave(int id) {
        // Clears the id from the queue and from the turn, so it serves a waiting gift and a
        // holding one alike, and a second call changes nothing.
        waiting.erase(std::remove(waiting.begin(), waiting.end(), id), waiting.end());
        if (holder == id) holder = 0;
    }
};
// The gifts whose opening routine runs or waits for its turn.
std::vector<int>& GiftsToBeOpened() {
    static std::vector<int> gifts;
    return gifts;
}
void RemoveFromQueue(int id) {
    auto& q = GiftsToBeOpened();
    q.erase(std::remove(q.begin(), q.end(), id), q.end());
}
} // namespace

GiftBoxComponent* GiftBoxComponent::TurnHolder() {
    for (GiftBoxComponent* gift : platform::FindObjectsOfType<GiftBoxComponent>(true))
        if (gift->InstanceId() == GiftTurn::holder) return gift;
    return nullptr;
}

bool GiftBoxComponent::Queued() const {
    const auto& q = GiftsToBeOpened();
    return std::find(q.begin(), q.end(), InstanceId()) != q.end();
}

void GiftBoxComponent::Awake() {
    gameplay::BallSupply::Declare();
    auto& bus = MessageBusStatic::Bus();
    bus.Bind<ge::BoxOpened>(this, &GiftBoxComponent::OnBoxOpened);
    bus.Bind<ge::Revive>(this, &GiftBoxComponent::OnRevive);
    bus.Bind<ge::Failed>(this, &GiftBoxComponent::OnFailed);
    bus.Bind<ge::Completed>(this, &GiftBoxComponent::OnCompleted);
    bound_ = true;
    // A box played beside the gift keeps its placeholder: its balls roll out through the cell, and the gift's first
    // box is thrown there (reserving that placeholder) once they have.
}

void GiftBoxComponent::Start() {
    _controls = platform::Handle<Controls>(platform::FindObjectOfType<Controls>());
    // The number of boxes taken here is the number of free cells an opening will ask for.
    _boxes = BoxStack::TakeStackedBoxes(transform()->position());
    ShowCount();
}

void GiftBoxComponent::OnDestroy() {
    gameplay::BallSupply::Withdraw();
    disable_.Release();
    _giftActivatingNeighborBox = {};
    if (bound_) {
        auto& bus = MessageBusStatic::Bus();
        bus.UnBind<ge::BoxOpened>(this, &GiftBoxComponent::OnBoxOpened);
        bus.UnBind<ge::Revive>(this, &GiftBoxComponent::OnRevive);
        bus.UnBind<ge::Failed>(this, &GiftBoxComponent::OnFailed);
        bus.UnBind<ge::Completed>(this, &GiftBoxComponent::OnCompleted);
        bound_ = false;
    }
    // A destroyed gift left at the front of the queue would block every gift behind it, as TryTake
    // only serves the front.
    GiftTurn::Leave(InstanceId());
    RemoveFromQueue(InstanceId());
}

void GiftBoxComponent::ShowCount() {
    if (platform::render::TextMesh* txt = Txt.Get()) txt->text = BoxStack::CountText(static_cast<int>(_boxes.size()));
}

void GiftBoxComponent::OpenGift(platform::Vector3 triggerCell, bool triggerOpenAtStart, BoxComponent* armingBox) {
    if (_opened) return;
    _giftTriggerCellWorldPosition = triggerCell;
    _giftTriggerCellOpenAtStart = triggerOpenAtStart;
    _giftActivatingNeighborBox = platform::Handle<BoxComponent>(armingBox);
    _giftTriggerCellSet = true;
    // While the routine is queued, _onHold stays as it is, although the trigger cell and the
    // arming box above have already been replaced.
    if (!Queued()) _onHold = true;
}

void GiftBoxComponent::OnBoxOpened(const ge::BoxOpened& message) {
    if (_opened || !_onHold) return;
    // Boxes coming out of a tunnel start nothing until its last one is opened.
    if (message.FromTunnel && !message.LastInTunnel) return;
    TryEnqueueGiftOpen();
}

void GiftBoxComponent::OnRevive(const ge::Revive&) {
    gameEnded_ = false;
    // An armed gift whose earlier attempt was deferred tries again here, without waiting for
    // another box to be opened.
    if (!_opened && _onHold) TryEnqueueGiftOpen();
}

void GiftBoxComponent::OnFailed(const ge::Failed&) {
    OnGameEnded();
}

void GiftBoxComponent::OnCompleted(const ge::Completed&) {
    OnGameEnded();
}

// The result screen takes over: an opening or throw under way goes on to its end, but no longer holds the taps (it
// would hold them through the result screen, and after a revive until its own end).
void GiftBoxComponent::OnGameEnded() {
    // HoldTaps reads this flag, so an opening still under way cannot take the taps back until a
    // revive clears it.
    gameEnded_ = true;
    disable_.Release();
}

void GiftBoxComponent::TryEnqueueGiftOpen() {
    // The id stays listed until the routine ends or the opening is aborted, so several BoxOpened
    // messages in a row start a single routine.
    if (Queued()) return;
    GiftsToBeOpened().push_back(InstanceId());
    platform::StartRoutine(this, OpenGiftAsync());
}

bool GiftBoxComponent::HasBoardBoxOccupyingGridCell(platform::Vector3 cell) const {
    const GridKey key = GridKeys::GetPositionKey(cell);
    const BoxComponent* arming = _giftActivatingNeighborBox.Get();
    // The arming box is no obstacle: if it still stands on the trigger cell, the cell is treated
    // as one about to come free.
    for (BoxComponent* box : platform::FindObjectsOfType<BoxComponent>())
        if (!box->IsDestroyed() && box != arming && GridKeys::GetPositionKey(box->transform()->position()) == key)
            return true;
    return false;
}

bool GiftBoxComponent::TriggerCellCountsTowardEmptyCapacity() const {
    if (!_giftTriggerCellSet) return false;
    // A trigger cell that already has a slot in EmptyTiles adds nothing here; only a cell without
    // one can be the extra.
    for (const auto& h : LevelHandler::EmptyTiles)
        if (EmptyGridSlot* slot = h.Get(); slot && slot->IsInSamePosition(_giftTriggerCellWorldPosition)) return false;
    return !HasBoardBoxOccupyingGridCell(_giftTriggerCellWorldPosition);
}

int GiftBoxComponent::CountUnreservedIncludingPotentialTriggerCell() const {
    // With 3 unreserved slots and a trigger cell that has no slot yet and no other box on it, the
    // result is 4, so a gift of 4 boxes may open.
    return GridSlotManager::CountUnreserved() + (TriggerCellCountsTowardEmptyCapacity() ? 1 : 0);
}

platform::Routine GiftBoxComponent::IdleWait() {
    // Another spawner may take a while: the taps are not held meanwhile.
    if (GridSlotManager::IsAnySpawnerActiveExcept(SpawnerType::GiftBox)) disable_.Release();
    return GridSlotManager::WaitUntilOtherSpawnersIdleAsync(SpawnerType::GiftBox, {}, IdleWaitSeconds);
}

platform::Routine GiftBoxComponent::OpenGiftAsync() {
    // The clean-up, once, on every way out (also when the gift is destroyed while it waits or throws).
    struct CleanUp {
        GiftBoxComponent* gift;
        bool turnHeld, spawning;
        // The flags make each release match a step that was really reached. The destructor uses
        // the gift, so the routine has to be torn down while the gift still exists.
        ~CleanUp() {
            if (turnHeld) GiftTurn::Leave(gift->InstanceId());
            gift->disable_.Release();
            RemoveFromQueue(gift->InstanceId());
            if (spawning) GridSlotManager::EndSpawning(SpawnerType::GiftBox);
        }
    } cleanUp{this, false, false};
    const int id = InstanceId();
    GiftTurn::waiting.push_back(id);
    // The condition takes the turn in the same call that finds it free, so no other gift can slip
    // in between.
    co_yield RoutineWait::Until([id]() { return GiftTurn::TryTake(id); });
    cleanUp.turnHeld = true;
    co_yield IdleWait();
    // With nothing to throw the hold is dropped, and later messages pass this gift by until
    // OpenGift arms it again.
    if (_boxes.empty()) {
        LoggerUtils::LogWarning("Gift box " + gameObject()->name() + ": no stacked boxes to gift, clearing hold.");
        _giftActivatingNeighborBox = {};
        _onHold = false;
        co_return;
    }
    const auto need = [this]() { return static_cast<int>(_boxes.size()); };
    // This check comes before BeginSpawning, so a gift without room leaves early and does not
    // count as an active spawner. With 4 boxes and 3 cells it returns here, still on hold.
    if (CountUnreservedIncludingPotentialTriggerCell() < need()) {
        LoggerUtils::Log(platform::Format("Gift box {0}: deferring open until enough empty slots (unreserved {1}, "
                                          "effective with trigger cell {2}, need {3}). Will retry after a box is "
                                          "played.",
                                          gameObject()->name(), GridSlotManager::CountUnreserved(),
                                          CountUnreservedIncludingPotentialTriggerCell(), need()));
        co_return;
    }
    GridSlotManager::BeginSpawning(SpawnerType::GiftBox);
    cleanUp.spawning = true;
    co_yield IdleWait();
    co_yield WaitForEnoughEmptySlots();
    // The wait ended with enough room, but the count is taken afresh once this routine resumes,
    // before the gift commits itself.
    if (CountUnreservedIncludingPotentialTriggerCell() < need()) {
        LoggerUtils::Log(platform::Format(
            "Gift box {0}: slots dropped after wait; deferring open until enough empties (effective {1}, need {2}).",
            gameObject()->name(), CountUnreservedIncludingPotentialTriggerCell(), need()));
        co_return;
    }
    HoldTaps();
    _onHold = false;
    // From here on no message starts another attempt; only AbortGiftAfterFailedOpen takes this
    // back.
    _opened = true;
    co_yield RoutineWait::Seconds(0.25);
    BoxStack::FireTrigger(gameObject(), "Open");
    co_yield RoutineWait::Seconds(0.4);
    co_yield IdleWait();
    // Cells may be lost while the opening animation plays. The gift then stays open and polls with
    // the taps released, so that the player can make room.
    while (CountUnreservedIncludingPotentialTriggerCell() < need()) {
        disable_.Release();
        co_yield IdleWait();
        co_yield RoutineWait::Seconds(PostAnimSlotRecheckIntervalSeconds);
    }
    co_yield SpawnGiftBoxesSequenceAsync();
    // The routine returns no value, so its outcome comes back through throwSucceeded_.
    if (!throwSucceeded_ || !_boxes.empty()) {
        LoggerUtils::Log(platform::Format("Gift box {0}: could not spawn all boxes ({1} left). Keeping gift for a "
                                          "later attempt.",
                                          gameObject()->name(), static_cast<int>(_boxes.size())));
        AbortGiftAfterFailedOpen();
        co_return;
    }
    _giftActivatingNeighborBox = {};
    // The object stays for another second while it disappears, so its collider goes off first and
    // no longer takes hits.
    if (auto* collider = gameObject()->GetComponent<platform::BoxCollider>()) collider->SetEnabled(false);
    co_yield RoutineWait::NextFrame();
    Helpers::UpdateGridBoxes();
    BoxStack::FireTrigger(gameObject(), "Disappear");
    const platform::Vector3 own = transform()->position();
    Helpers::AddEmptyPlaceHolderTile(LevelHandler::Instance(), own, false, "gift_box");
    platform::Object::Destroy(gameObject(), 1.0f);
    Helpers::CreateEmptyHelperBox(nullptr, own, false);
    disable_.Release();
}

platform::Routine GiftBoxComponent::WaitForEnoughEmptySlots() {
    // There is no time limit. Each round waits for the other spawners before it counts, since they
    // may use up cells themselves.
    while (true) {
        co_yield IdleWait();
        if (CountUnreservedIncludingPotentialTriggerCell() >= static_cast<int>(_boxes.size())) co_return;
        co_yield RoutineWait::Seconds(SlotPollIntervalSeconds);
    }
}

platform::Routine GiftBoxComponent::SpawnGiftBoxesSequenceAsync() {
    throwSucceeded_ = false;
    // The total is fixed while _boxes shrinks with each throw, so total - index is what is left to
    // throw: 3 for a gift of 4 at index 1.
    const int total = static_cast<int>(_boxes.size());
    for (int index = 0; index < total && !_boxes.empty(); ++index) {
        // Cleared so that a wait that gives up is not mistaken for the cell of the throw before.
        reservedSlot_ = {};
        co_yield WaitAndReserveNextSlot(index, total);
        EmptyGridSlot* slot = reservedSlot_.Get();
        if (!slot) {
            LoggerUtils::Log(platform::Format("Gift box {0}: not enough free slots for remaining spawns ({1} needed, "
                                              "effective unreserved {2}). Aborting until next trigger.",
                                              gameObject()->name(), total - index,
                                              CountUnreservedIncludingPotentialTriggerCell()));
            co_return;
        }
        // Balls still leaving the target cell go first, and so do the balls whose only way out runs through it (they
        // still roll through it meanwhile). They may take long (a full dock keeps them on the board), and the player
        // may play on meanwhile: the reserved cell stays the gift's.
        const platform::Vector3 cell = slot->transform()->position();
        if (BoxStack::CellNeededByLooseBalls(cell)) {
            disable_.Release();
            co_yield RoutineWait::Until([cell]() { return !BoxStack::CellNeededByLooseBalls(cell); });
        }
        // The slot may have been destroyed during the wait, so it is read again through its
        // handle. If it is gone the sequence stops with throwSucceeded_ still false.
        slot = reservedSlot_.Get();
        if (!slot) co_return;
        HoldTaps();
        // The snapshot leaves the stack once its box is on the board; a missing template keeps it and fails.
        if (!SpawnOneGiftBox(slot, _boxes.front())) co_return;
        co_yield RoutineWait::Seconds(BetweenThrowsSeconds);
    }
    throwSucceeded_ = true;
}

platform::Routine GiftBoxComponent::WaitAndReserveNextSlot(int spawnIndex, int totalCount) {
    while (true) {
        // The first box waits as long as it takes, later ones give up when the rest no longer
        // fits. With 4 boxes at index 2, fewer than 2 free cells leaves reservedSlot_ empty and
        // ends the sequence.
        if (spawnIndex > 0 && CountUnreservedIncludingPotentialTriggerCell() < totalCount - spawnIndex) co_return;
        co_yield IdleWait();
        // Only the first box tries the trigger cell; the others go straight to the nearest free
        // one.
        EmptyGridSlot* slot = spawnIndex == 0 ? TryReserveGiftTriggerCellEmptySlot() : nullptr;
        // The nearest free cell that shuts no loose balls in, else the nearest (the box then waits for them).
        if (!slot)
            slot = GridSlotManager::FindAndReserveNearest(transform()->position(), [](const EmptyGridSlot& s) {
                return !Helpers::WouldShutInLooseBalls({s.transform()->position()});
            });
        if (!slot) slot = GridSlotManager::FindAndReserveNearest(transform()->position());
        if (slot) {
            reservedSlot_ = platform::Handle<EmptyGridSlot>(slot);
            co_return;
        }
        // Nothing could be reserved, so the player gets the taps back and may free a cell while
        // this polls.
        disable_.Release();
        co_yield RoutineWait::Seconds(ReservePollIntervalSeconds);
    }
}

void GiftBoxComponent::HoldTaps() {
    if (gameEnded_) return;
    // The Held test lets the throw loop call this for each box without acquiring a second hold.
    if (Controls* controls = _controls.Get(); controls && !disable_.Held()) disable_ = controls->AcquireDisable();
}

EmptyGridSlot* GiftBoxComponent::TryReserveGiftTriggerCellEmptySlot() {
    LevelHandler* level = LevelHandler::Instance();
    if (!level || !_giftTriggerCellSet || HasBoardBoxOccupyingGridCell(_giftTriggerCellWorldPosition)) return nullptr;
    EmptyGridSlot* slot = Helpers::AddEmptyPlaceHolderTile(level, _giftTriggerCellWorldPosition,
                                                           _giftTriggerCellOpenAtStart, "gift_trigger");
    // A cell that cannot be reserved gives null, which sends the caller on to the nearest free
    // cell.
    return GridSlotManager::TryReserve(slot) ? slot : nullptr;
}

bool GiftBoxComponent::SpawnOneGiftBox(EmptyGridSlot* target, const BoxItemData& snapshot) {
    // A copy is needed because the caller passes the front of _boxes by reference, and the erase
    // below removes that very entry.
    const BoxItemData data = snapshot;
    const platform::Vector3 cell = target->transform()->position();
    BoxComponent* box = BoxStack::InstantiateStoredBox(data, transform()->position());
    if (!box) {
        // Given back, or the cell would stay reserved with no box coming to it.
        GridSlotManager::Release(cell);
        return false;
    }
    if (target->IsTopOnMechanicTile)
        if (auto* host = dynamic_cast<IFirstLayerHost*>(target->MechanicComponent.Get())) host->AddExtraBox(box);
    BoxStack::FireTrigger(gameObject(), "Throw");
    BoxStack::FireTrigger(box->gameObject(), "OutOfBox");
    // The box may be destroyed in flight, so the landing callback looks it up through a handle and
    // does nothing when it is gone.
    platform::Handle<BoxComponent> thrown(box);
    platform::TweenExtensions::DOMove(box->transform(), cell, FlightSeconds)
        .SetEase(platform::Ease::InCubic)
        .OnComplete([thrown]() {
            // Landed, the box closes its cell: the boxes whose only way out ran through it can no longer be played.
            if (BoxComponent* b = thrown.Get()) {
                b->SetSpawning(false);
                Helpers::UpdateGridBoxes();
            }
        });
    BoxStack::SetUp(*box, data, cell, target->OpenAtStart, false, false);
    // The first host that accepts the box ends the search, so no two of them take it here.
    for (auto* host : platform::FindObjectsOfType<IFirstLayerHost>())
        if (host->TryAddExtraBoxOnFirstLayerSpawnCell(box, cell)) break;
    _boxes.erase(_boxes.begin());
    ShowCount();
    // Ends the reservation made in WaitAndReserveNextSlot, as Release does on the path where no
    // box could be made.
    GridSlotManager::Consume(target);
    return true;
}

// Returns the gift to its armed state with the boxes it has left: one that threw 1 of 4 asks for 3
// cells next time. The turn and the spawning mark are not touched here, as the routine's clean-up
// gives them back.
void GiftBoxComponent::AbortGiftAfterFailedOpen() {
    _opened = false;
    _onHold = true;
    disable_.Release();
    RemoveFromQueue(InstanceId());
}

} // namespace mechanics

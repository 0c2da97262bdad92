// A gift box: a board cell holding a stack of boxes that are not in play. A box launching beside it arms it with
// its own cell; the gift then opens at the next box opening on the board (or at a revive) and throws its boxes one by
// one into free cells, the arming box's cell first, then the free cells nearest to it. Every target cell is
// reserved before its box flies. Gifts open one at a time across the board, taps are blocked while one opens and
// throws (but not while it waits in between: for room, for another spawner, or for balls still leaving a target
// cell, which a full dock may keep there for long), and a gift that cannot find room for what it holds does not open
// and waits for the next trigger. Once the game is won or lost the taps are no longer held: a throw under way goes
// on, and holds them again only after a revive. Each box that has landed leaves the stack, so a throw cut short resumes with the
// rest. When the stack is out, the gift's cell becomes an empty cell with a helper box.
#pragma once

#include "foundation/messaging/GameEvents.h"
#include "gameplay/box/BoxComponent.h"
#include "gameplay/controls/Controls.h"
#include "gameplay/grid/BoxStack.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/runtime/ComponentRoutines.h"

#include <memory>
#include <vector>

namespace platform::render {
class TextMesh;
}
namespace gameplay {
class EmptyGridSlot;
}

namespace mechanics {

class GiftBoxComponent : public platform::Component, public gameplay::IGiftBox {
public:
    using BoxItemData = gameplay::BoxStack::BoxItemData;
    static constexpr float PostAnimSlotRecheckIntervalSeconds = 0.2f;
    static constexpr float ReservePollIntervalSeconds = 0.2f;
    static constexpr float SlotPollIntervalSeconds = 0.3f;
    static constexpr float IdleWaitSeconds = 10.0f;
    static constexpr float BetweenThrowsSeconds = 0.22f;
    static constexpr float FlightSeconds = 0.2f;

    platform::Handle<platform::render::TextMesh> Txt;

    void OpenGift(platform::Vector3 triggerCell, bool triggerOpenAtStart, gameplay::BoxComponent* armingBox) override;
    bool HasPendingGiftsToSpawn() const override { return !_opened && !_boxes.empty(); }

    const std::vector<BoxItemData>& StoredBoxes() const { return _boxes; }
    bool OnHold() const { return _onHold; }
    bool Opened() const { return _opened; }
    // Free cells for the stack: unreserved empty cells, plus the trigger cell while it still holds only the arming
    // box (its placeholder is not made yet).
    int CountUnreservedIncludingPotentialTriggerCell() const;
    bool TriggerCellCountsTowardEmptyCapacity() const;
    // Whether a gift's opening routine is running or waiting for its turn.
    bool Queued() const;
    // The gift holding the board's one opening turn, or none.
    static GiftBoxComponent* TurnHolder();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnBoxOpened(const Kettlevane::Essentials::GameEvents::BoxOpened& message);
    void OnRevive(const Kettlevane::Essentials::GameEvents::Revive&);
    void OnFailed(const Kettlevane::Essentials::GameEvents::Failed&);
    void OnCompleted(const Kettlevane::Essentials::GameEvents::Completed&);
    void OnGameEnded();
    void TryEnqueueGiftOpen();
    platform::Routine OpenGiftAsync();
    platform::Routine WaitForEnoughEmptySlots();
    platform::Routine SpawnGiftBoxesSequenceAsync();
    platform::Routine WaitAndReserveNextSlot(int spawnIndex, int totalCount);
    bool SpawnOneGiftBox(gameplay::EmptyGridSlot* target, const BoxItemData& data);
    gameplay::EmptyGridSlot* TryReserveGiftTriggerCellEmptySlot();
    bool HasBoardBoxOccupyingGridCell(platform::Vector3 cell) const;
    void AbortGiftAfterFailedOpen();
    // Taps are held while the gift opens and throws, and let through whenever it waits (for room, for another
    // spawner, for balls to leave a target cell), and never after the game has ended.
    void HoldTaps();
    platform::Routine IdleWait();
    void ShowCount();

    std::vector<BoxItemData> _boxes;
    bool _onHold = false, _opened = false;
    bool _giftTriggerCellSet = false;
    bool gameEnded_ = false;
    platform::Vector3 _giftTriggerCellWorldPosition;
    bool _giftTriggerCellOpenAtStart = false;
    platform::Handle<gameplay::BoxComponent> _giftActivatingNeighborBox;
    platform::Handle<gameplay::Controls> _controls;
    gameplay::HeldControlsDisable disable_;
    // The routine's results: the slot the last reservation gave, how the last throw went.
    platform::Handle<gameplay::EmptyGridSlot> reservedSlot_;
    bool throwSucceeded_ = false;
    bool bound_ = false;
};

} // namespace mechanics

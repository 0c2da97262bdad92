/*
 * Runs a one-time change of box layers on a patch of the grid. Start sorts the boxes in the patch
 * into layers and adds this condition to the top ones; OnBoxOpened then counts them out, and the
 * last one drops the top layer and calls Complete, which starts the Rise routine. From then on the
 * front of _boxLayers is the layer that comes up. state_ goes from Active to Completing to
 * Completed, and box events, extra boxes and spawn key requests are accepted only while it is
 * Active. Cells are shared with other spawners through GridSlotManager reservations, which Rise
 * must hold before it makes a box.
 */
#include "mechanics/elevator/ElevatorComponent.h"

#include "foundation/conditions/IConditionCollectionExtensions.h"
#include "foundation/logging/LoggerUtils.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "gameplay/grid/EmptyGridSlot.h"
#include "gameplay/grid/GridSlotManager.h"
#include "gameplay/grid/Helpers.h"
#include "gameplay/registry/BallSupply.h"
#include "gameplay/registry/GridHelpers.h"
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Mathf.h"
#include "platform/render/Animator.h"
#include "platform/text/Format.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace mechanics {

using namespace gameplay;
using namespace Kettlevane::Essentials;
namespace ge = Kettlevane::Essentials::GameEvents;
using platform::RoutineWait;

// Boxes share a layer when their depths round to the same hundredth: z = -0.3 gives -30, while
// 0.125 gives 12.5 and so 12. Small float noise in a position therefore does not split a layer.
std::int64_t ElevatorComponent::DepthKey(float z) {
    return static_cast<std::int64_t>(platform::Mathf::RoundHalfEven(static_cast<double>(z * 100.0f)));
}

// Each Bind here, the supply declaration and the launching rule have their counterpart in
// OnDestroy. The rule's lambda captures this, so it must not outlive the component.
void ElevatorComponent::Awake() {
    gameplay::BallSupply::Declare();
    auto& bus = MessageBusStatic::Bus();
    bus.Bind<ge::BoxOpened>(this, &ElevatorComponent::OnBoxOpened);
    bus.Bind<ge::Failed>(this, &ElevatorComponent::OnFailed);
    bus.Bind<ge::Completed>(this, &ElevatorComponent::OnCompleted);
    bus.Bind<ge::Revive>(this, &ElevatorComponent::OnRevive);
    // The play that completes the top layer closes all its cells to reveals until the next layer has risen. Its own
    // cell keeps its placeholder, so that the balls of the top layer leave all four cells before the rise holds them.
    rule_ = Helpers::AddLaunchingSpawnerKeysRule([this](const std::vector<BoxComponent*>& boxes, GridKeySet& keys) {
        for (BoxComponent* box : boxes)
            if (box && !box->IsDestroyed() && box->Launching)
                TryAppendSpawnSlotKeysIfBoxCompletingFirstLayerActivatesElevator(box, keys);
    });
}

// CollectBoxes has to run first, as it fills _boxLayers. With no box in the patch nothing is
// registered and the component stays idle.
void ElevatorComponent::Start() {
    CollectBoxes();
    _controls = platform::Handle<Controls>(platform::FindObjectOfType<Controls>());
    if (_boxLayers.empty()) return;
    // A separate copy, because InstantiatedBoxes shrinks with each opened box and can gain extra
    // ones, while the pillar count in OnConditionAdded looks at the original top boxes.
    firstLayerBoxes_ = _boxLayers.front().InstantiatedBoxes;
    for (const auto& h : firstLayerBoxes_)
        if (BoxComponent* box = h.Get()) IConditionCollectionExtensions::TryAddCondition(box, this, false);
    // Takes the first pillar count, since pillars may already be on the boxes. The argument is
    // ignored, so null will do.
    OnConditionAdded(nullptr);
}

void ElevatorComponent::OnDestroy() {
    gameplay::BallSupply::Withdraw();
    auto& bus = MessageBusStatic::Bus();
    bus.UnBind<ge::BoxOpened>(this, &ElevatorComponent::OnBoxOpened);
    bus.UnBind<ge::Failed>(this, &ElevatorComponent::OnFailed);
    bus.UnBind<ge::Completed>(this, &ElevatorComponent::OnCompleted);
    bus.UnBind<ge::Revive>(this, &ElevatorComponent::OnRevive);
    Helpers::RemoveKeysRule(rule_);
    disable_.Release();
    // Only boxes that are still unopened carry the condition; OnBoxOpened has already removed it
    // from the others.
    if (!_boxLayers.empty())
        for (const auto& h : _boxLayers.front().InstantiatedBoxes)
            if (BoxComponent* box = h.Get(); box && !box->IsDestroyed())
                IConditionCollectionExtensions::TryRemoveCondition(box, this, true);
}

// Turns the live boxes of the patch into layers. The top layer keeps its boxes in play and records
// their cells; every deeper box is reduced to a snapshot and its object destroyed.
void ElevatorComponent::CollectBoxes() {
    const platform::Vector3 centre = transform()->position();
    std::vector<BoxComponent*> found;
    for (BoxComponent* box : GridHelpers::CopyAllRegisteredBoxesToNewArray()) {
        if (box->IsDestroyed() || box->ItemType == ItemTypesEnum::Magnet) continue;
        const platform::Vector3 p = box->transform()->position();
        // The bounds are strict: with the default HalfSize of 1.5 and the centre at x = 0, a box
        // at x = 1 belongs to the elevator and one at x = 1.5 does not.
        if (std::abs(p.x - centre.x) < HalfSize && std::abs(p.y - centre.y) < HalfSize) found.push_back(box);
    }
    // Layers by depth key, the top (nearest the board's face) first; cells in x, then y order.
    std::map<std::int64_t, std::vector<BoxComponent*>, std::greater<>> byDepth;
    // The map runs from the greatest key down, so depths 0 and -0.5 give keys 0 and -50, and the
    // boxes at 0 form the top layer.
    for (BoxComponent* box : found)
        byDepth[DepthKey(box->transform()->position().z)].push_back(box);
    for (auto& [key, boxes] : byDepth) {
        std::stable_sort(boxes.begin(), boxes.end(), [](const BoxComponent* a, const BoxComponent* b) {
            const platform::Vector3 pa = a->transform()->position(), pb = b->transform()->position();
            return pa.x != pb.x ? pa.x < pb.x : pa.y < pb.y;
        });
        BoxesLayer layer;
        const bool top = _boxLayers.empty();
        // Deeper layers take over the top layer's cells in place of their own positions, which
        // pairs the i-th stored box with the i-th top cell. This relies on the top layer having
        // been pushed first.
        if (!top) layer.Positions = _boxLayers.front().Positions;
        for (BoxComponent* box : boxes) {
            layer.Boxes.push_back(Helpers::CreateBoxItemDataFromBox(box));
            if (top) {
                layer.InstantiatedBoxes.emplace_back(box);
                layer.Positions.push_back({box->transform()->position(), box->OpenAtStart});
            } else {
                // The snapshot above must be taken before this point, because nothing else of the
                // box is kept. It also leaves the registry, which CellsFree scans for boxes in the
                // way.
                GridHelpers::Unregister(box);
                box->gameObject()->SetActive(false);
                platform::Object::Destroy(box->gameObject());
            }
        }
        _boxLayers.push_back(std::move(layer));
    }
}

// Counts down the top layer. Boxes that are not in its list, such as those elsewhere on the board,
// are ignored, and after the last one the state check rejects further messages.
void ElevatorComponent::OnBoxOpened(const ge::BoxOpened& message) {
    if (_elevatorDone || _boxLayers.empty() || state_ != ConditionState::Active) return;
    BoxesLayer& first = _boxLayers.front();
    auto it = std::find_if(first.InstantiatedBoxes.begin(), first.InstantiatedBoxes.end(),
                           [&](const auto& h) { return message.Box && h.Get() == message.Box; });
    if (it == first.InstantiatedBoxes.end()) return;
    IConditionCollectionExtensions::TryRemoveCondition(message.Box, this, true);
    first.InstantiatedBoxes.erase(it);
    // Done before the early return below, so that the slot left by each opened box is marked and
    // not just the last one.
    if (message.Empty)
        if (auto* slot = message.Empty->GetComponent<EmptyGridSlot>()) {
            slot->MechanicComponent = platform::Handle<platform::Component>(this);
            slot->IsTopOnMechanicTile = true;
        }
    if (!first.InstantiatedBoxes.empty()) return;
    // The finished layer must go before Complete, since Rise takes the front layer as the one to
    // bring up. With two layers of four boxes, three openings return above and the fourth leaves
    // the second layer in front. With a single layer the list is now empty and Rise ends at once.
    _boxLayers.erase(_boxLayers.begin());
    Complete();
}

void ElevatorComponent::OnFailed(const ge::Failed&) {
    // Rise reads this flag after its wait for free cells, so a game that ends during the wait also
    // keeps the taps free.
    gameEnded_ = true;
    disable_.Release();
}

void ElevatorComponent::OnCompleted(const ge::Completed&) {
    gameEnded_ = true;
    disable_.Release();
}

void ElevatorComponent::OnRevive(const ge::Revive&) {
    gameEnded_ = false;
}

void ElevatorComponent::Complete() {
    if (state_ != ConditionState::Active) return;
    // Set before the routine starts, so that a second Complete or CompleteEarly returns at the
    // check above and only one Rise runs.
    state_ = ConditionState::Completing;
    platform::StartRoutine(this, Rise());
}

// Looks just at the cells that will receive a box: three stored boxes over four top cells check
// cells 0 to 2. Launching boxes do not count, as they are on their way out, and magnets are
// ignored as they are in CollectBoxes.
bool ElevatorComponent::CellsFree(const BoxesLayer& layer) const {
    for (std::size_t i = 0; i < layer.Boxes.size() && i < layer.Positions.size(); ++i) {
        const platform::Vector3 p = layer.Positions[i].Position;
        if (GridSlotManager::IsReserved(p)) return false;
        const GridKey key = GridKeys::GetPositionKey(p);
        for (BoxComponent* box : GridHelpers::CopyAllRegisteredBoxesToNewArray())
            if (!box->IsDestroyed() && !box->Launching && box->ItemType != ItemTypesEnum::Magnet &&
                GridKeys::GetPositionKey(box->transform()->position()) == key)
                return false;
    }
    return true;
}

// A ball in any target cell settles the answer at once. Otherwise the cells are tested together,
// because a way out may be closed by the layer as a whole.
bool ElevatorComponent::LooseBallInCells(const BoxesLayer& layer) const {
    std::vector<platform::Vector3> cells;
    for (std::size_t i = 0; i < layer.Boxes.size() && i < layer.Positions.size(); ++i) {
        if (BoxStack::CellHoldsLooseBall(layer.Positions[i].Position)) return true;
        cells.push_back(layer.Positions[i].Position);
    }
    // Nor may the layer shut in the balls whose only way out runs through its cells.
    return Helpers::WouldShutInLooseBalls(cells);
}

// Waits for the cells, reserves them all, opens the door, makes the boxes small and grows them to
// full size. Once the cells are held this takes about 1.01 seconds: 0.2 for the door, 0.4 of delay
// and 0.41 of growth.
platform::Routine ElevatorComponent::Rise() {
    if (_boxLayers.empty()) {
        LoggerUtils::Log("No new layer of boxes");
        _elevatorDone = true;
        state_ = ConditionState::Completed;
        co_return;
    }
    if (_boxLayers.front().Positions.size() < _boxLayers.front().Boxes.size()) {
        LoggerUtils::Log(platform::Format("Elevator layer mismatch: Positions.Count ({0}) < Boxes.Count ({1}). "
                                          "Skipping elevator activation to avoid IndexOutOfRangeException.",
                                          static_cast<int>(_boxLayers.front().Positions.size()),
                                          static_cast<int>(_boxLayers.front().Boxes.size())));
        _elevatorDone = true;
        co_return;
    }
    // The stored colours are already dealt to customers, so the layer must come up: while another spawner holds or
    // fills one of its cells the rise waits and tries again.
    waiting_ = true;
    while (true) {
        BoxesLayer& layer = _boxLayers.front();
        if (CellsFree(layer) && !LooseBallInCells(layer)) {
            std::size_t reserved = 0;
            // All cells or none: if the third of four is refused, reserved is 2 and cells 0 and 1
            // are given back below. The refused cell is left alone, since its reservation belongs
            // to someone else. Keeping a part would block other spawners during the wait.
            for (; reserved < layer.Boxes.size(); ++reserved)
                if (!GridSlotManager::TryReserve(layer.Positions[reserved].Position)) break;
            // Leaves the polling loop with every cell held. No wait lies between here and the
            // session, so the reservations cannot be left without an owner.
            if (reserved == layer.Boxes.size()) break;
            for (std::size_t i = 0; i < reserved; ++i)
                GridSlotManager::Release(layer.Positions[i].Position);
            LoggerUtils::Log(
                "Elevator could not reserve all spawn grid slots (another spawner may already own a cell).");
        }
        co_yield RoutineWait::Seconds(BusyPollSeconds);
    }
    waiting_ = false;
    // The session: counted as a running spawn, taps held, the layer's cells released on every way out.
    struct Session {
        ElevatorComponent* elevator;
        std::vector<platform::Vector3> cells;
        ~Session() {
            for (const platform::Vector3& c : cells)
                GridSlotManager::Release(c);
            elevator->disable_.Release();
            GridSlotManager::EndSpawning(SpawnerType::Elevator);
        }
    } session{this, {}};
    // IsDone turns true as soon as the cells are secured, while state_ reaches Completed only
    // after the boxes are full size.
    _elevatorDone = true;
    GridSlotManager::BeginSpawning(SpawnerType::Elevator);
    // Filled before the next wait, so that leaving the routine early or destroying its suspended
    // frame still releases the cells through the session's destructor.
    for (std::size_t i = 0; i < _boxLayers.front().Boxes.size(); ++i)
        session.cells.push_back(_boxLayers.front().Positions[i].Position);
    if (PreventControlsDuringAnimation && !gameEnded_)
        if (Controls* controls = _controls.Get()) disable_ = controls->AcquireDisable();
    BoxStack::FireTrigger(gameObject(), "Open");
    co_yield RoutineWait::Seconds(DoorSeconds);
    // The last balls of the top layer leave its cells before the next layer comes up.

    BoxesLayer& layer = _boxLayers.front();
    for (std::size_t i = 0; i < layer.Boxes.size(); ++i) {
        const PositionData& at = layer.Positions[i];
        BoxComponent* box = BoxStack::InstantiateStoredBox(layer.Boxes[i], at.Position);
        if (!box) co_return;
        BoxStack::SetUp(*box, layer.Boxes[i], at.Position, at.OpenAtStart, at.OpenAtStart, true);
        // The plate is still below the board: the box comes up from small.
        box->transform()->SetLocalScale({0.55f, 0.55f, 0.55f});
        layer.InstantiatedBoxes.emplace_back(box);
        bool consumed = false;
        // At most one live placeholder is consumed per cell, matched by grid key and not by exact
        // position. A cell without one has its reservation released directly.
        for (EmptyGridSlot* slot : platform::FindObjectsOfType<EmptyGridSlot>())
            if (!slot->IsDestroyed() &&
                GridKeys::GetPositionKey(slot->transform()->position()) == GridKeys::GetPositionKey(at.Position)) {
                GridSlotManager::Consume(slot);
                consumed = true;
                break;
            }
        if (!consumed) GridSlotManager::Release(at.Position);
    }
    co_yield RoutineWait::Seconds(RiseDelaySeconds);
    for (const auto& h : layer.InstantiatedBoxes)
        if (BoxComponent* box = h.Get()) BoxStack::ScaleTo(*box->transform(), {1, 1, 1}, RiseSeconds);
    // The extra hundredth lets the scale tweens finish first. The loop below then sets the exact
    // scale, so no rounding from the tween remains.
    co_yield RoutineWait::Seconds(RiseSeconds + 0.01);
    for (const auto& h : layer.InstantiatedBoxes)
        if (BoxComponent* box = h.Get()) {
            box->transform()->SetLocalScale({1, 1, 1});
            box->SetSpawning(false);
        }
    // Runs after the loop has cleared the spawning flag on all the new boxes, so the grid update
    // sees the whole layer in its final state.
    Helpers::UpdateGridBoxes();
    if (platform::SceneObject* door = TopDoor.Get()) door->SetActive(false);
    state_ = ConditionState::Completed;
}

// Makes the rise wait for this box as well.
void ElevatorComponent::AddExtraBox(BoxComponent* box) {
    if (_elevatorDone || _boxLayers.empty() || !box || state_ != ConditionState::Active) return;
    auto& live = _boxLayers.front().InstantiatedBoxes;
    platform::Handle<BoxComponent> h(box);
    // A box must be listed once: OnBoxOpened erases a single entry, so a duplicate would stay
    // behind and the layer would never count as empty.
    if (std::find(live.begin(), live.end(), h) == live.end()) live.push_back(h);
}

// Adds the box only if its spawn position falls on a top cell, compared by grid key. True means
// the cell belongs to the elevator, even if the box was listed already.
bool ElevatorComponent::TryAddExtraBoxOnFirstLayerSpawnCell(BoxComponent* box, platform::Vector3 spawnWorldPosition) {
    if (_elevatorDone || !box || _boxLayers.empty() || state_ != ConditionState::Active) return false;
    const GridKey key = GridKeys::GetPositionKey(spawnWorldPosition);
    for (const PositionData& p : _boxLayers.front().Positions)
        if (GridKeys::GetPositionKey(p.Position) == key) {
            AddExtraBox(box);
            return true;
        }
    return false;
}

// Answers whether opening this box would start a rise: it must be the last live box of the top
// layer, with another layer beneath it. It then adds the keys of all top cells, not just the box's
// own, because the next layer may use any of them.
bool ElevatorComponent::TryAppendSpawnSlotKeysIfBoxCompletingFirstLayerActivatesElevator(const BoxComponent* box,
                                                                                         GridKeySet& keys) const {
    if (!box || _elevatorDone || _boxLayers.size() < 2 || state_ != ConditionState::Active) return false;
    const auto& first = _boxLayers.front();
    if (first.InstantiatedBoxes.size() != 1 || first.InstantiatedBoxes.front().Get() != box || first.Positions.empty())
        return false;
    for (const PositionData& p : first.Positions)
        keys.insert(GridKeys::GetPositionKey(p.Position));
    return true;
}

std::vector<ElevatorComponent::PositionData> ElevatorComponent::GetSpawnPositions() const {
    return _boxLayers.empty() ? std::vector<PositionData>{} : _boxLayers.front().Positions;
}

// Recounts from scratch, so the same code serves additions and removals and cannot drift. With
// pillars on two boxes the count is 2; after one goes it is 1 and Short stays on.
void ElevatorComponent::OnConditionAdded(ICondition*) {
    _pillarCoveredCount = 0;
    for (const auto& h : firstLayerBoxes_)
        if (BoxComponent* box = h.Get();
            box && !box->IsDestroyed() &&
            IConditionCollectionExtensions::HasCondition(box, ConditionType::RemovablePillar))
            ++_pillarCoveredCount;
    RefreshShort();
}

void ElevatorComponent::OnConditionRemoved(ICondition* condition) {
    OnConditionAdded(condition);
}

void ElevatorComponent::SetShortFromCrate(bool isShort) {
    _isShortFromCrate = isShort;
    RefreshShort();
}

// The crate flag and the pillar count are independent reasons for Short, so clearing one leaves it
// on while the other holds. An animator without the parameter is left untouched.
void ElevatorComponent::RefreshShort() {
    if (auto* animator = gameObject()->GetComponent<platform::render::Animator>();
        animator && animator->HasParameter("Short"))
        animator->SetBool("Short", _isShortFromCrate || _pillarCoveredCount > 0);
}

} // namespace mechanics

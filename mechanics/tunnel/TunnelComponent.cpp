/*
 * Feeds stored boxes one at a time into the cell the tunnel faces. Awake registers grid rules that
 * close the cells involved, and Start finds the neighbouring box, registers as its feeder and
 * takes the stack of boxes lying at the tunnel. DispenseInto then reserves the cell and starts a
 * routine that waits for the cell to clear, takes the front box, flies it in and settles the
 * reservation. The new box inherits the feeders of the one it replaces, which keeps the chain
 * going. Covering conditions hide the visuals and make the tunnel inactive.
 */
#include "mechanics/tunnel/TunnelComponent.h"

#include "foundation/conditions/ConditionType.h"
#include "foundation/conditions/IConditionCollectionExtensions.h"
#include "foundation/logging/LoggerUtils.h"
#include "gameplay/grid/EmptyGridSlot.h"
#include "gameplay/grid/GridKey.h"
#include "gameplay/grid/GridSlotManager.h"
#include "gameplay/grid/Helpers.h"
#include "gameplay/level/LevelHandler.h"
#include "gameplay/registry/BallSupply.h"
#include "mechanics/gate/GateComponent.h"
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/render/TextMesh.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenExtensions.h"

#include <memory>

namespace mechanics {

using namespace gameplay;
using namespace Kettlevane::Essentials;
using platform::RoutineWait;

platform::Vector3 TunnelComponent::Facing() const {
    // The tunnel points along its local right axis: turned 90 degrees about z, it faces (0, 1, 0).
    return transform()->rotation() * platform::Vector3::Right();
}

void TunnelComponent::Awake() {
    gameplay::BallSupply::Declare();
    // The tunnel's cell and, while it holds boxes, its fed cell are closed to the flow of balls; a box launching in
    // the fed cell keeps it closed (and leaves no placeholder) until the next box has come out.
    auto feeds = [this](const BoxComponent& box) {
        return box.Launching && box.GetNonEmptySideTunnelForDispense() == this;
    };
    // The rule callbacks capture this tunnel, so their ids are kept and OnDestroy removes them; a
    // rule left behind would call into a destroyed component.
    rules_.push_back(Helpers::AddMarbleBlockedKeysRule([this](const std::vector<BoxComponent*>&, GridKeySet& keys) {
        keys.insert(GridKeys::GetPositionKey(transform()->position()));
        if (!IsEmpty())
            if (auto fed = GetTargetSlotPosition()) keys.insert(GridKeys::GetPositionKey(*fed));
    }));
    rules_.push_back(
        Helpers::AddLaunchingSpawnerKeysRule([this, feeds](const std::vector<BoxComponent*>& boxes, GridKeySet& keys) {
            for (BoxComponent* box : boxes)
                if (box && !box->IsDestroyed() && feeds(*box)) {
                    keys.insert(GridKeys::GetPositionKey(box->transform()->position()));
                    keys.insert(GridKeys::GetPositionKey(transform()->position()));
                    if (auto fed = GetTargetSlotPosition()) keys.insert(GridKeys::GetPositionKey(*fed));
                }
        }));
    placeholderRule_ =
        Helpers::AddPlaceholderSkipRule([feeds](const BoxComponent& box, platform::Vector3) { return feeds(box); });
}

void TunnelComponent::Start() {
    const platform::Vector3 p = transform()->position();
    referenceBox_ =
        platform::Handle<BoxComponent>(Helpers::CheckNeighborBox<BoxComponent>(p, Facing(), ReferenceReach));
    // Registering makes this tunnel one of the box's feeders, the list that DispenseInto later
    // hands on to the next box.
    if (BoxComponent* box = referenceBox_.Get())
        box->RegisterSideTunnelFeeder(this);
    else
        LoggerUtils::Log("Couldn't find reference box for tunnel: " + gameObject()->name());
    _boxes = BoxStack::TakeStackedBoxes(p);
    if (platform::render::TextMesh* txt = BoxCountTxt.Get()) {
        txt->text = BoxStack::CountText(static_cast<int>(_boxes.size()));
        // Keeps the number upright whichever way the tunnel is turned.
        txt->transform()->SetRotation(platform::Quaternion::Identity());
    }
    // The result is dropped on purpose: the call fills the cache while the neighbouring box still
    // stands in its cell, before play can take it away.
    GetTargetSlotPosition();
}

void TunnelComponent::OnDestroy() {
    // Balances the Declare in Awake.
    gameplay::BallSupply::Withdraw();
    for (int id : rules_)
        Helpers::RemoveKeysRule(id);
    rules_.clear();
    Helpers::RemovePlaceholderSkipRule(placeholderRule_);
}

// Takes boxes from the front, so they come out in stack order, and updates the counter: with three
// stored, the first call leaves two and shows the text for 2. An empty tunnel returns an entry of
// type Empty rather than failing, and the caller tests for that.
TunnelComponent::BoxItemData TunnelComponent::GetBoxData() {
    if (_boxes.empty()) {
        BoxItemData none;
        none.ItemType = ItemTypesEnum::Empty;
        none.BoxType = Dravelin::Common::BoxTypeEnum::Normal;
        return none;
    }
    BoxItemData data = _boxes.front();
    _boxes.erase(_boxes.begin());
    if (platform::render::TextMesh* txt = BoxCountTxt.Get())
        txt->text = BoxStack::CountText(static_cast<int>(_boxes.size()));
    return data;
}

bool TunnelComponent::Covered() {
    return IConditionCollectionExtensions::HasConditionFromList(this, ConditionGridTotalCover::Types(), false, false);
}

bool TunnelComponent::IsActive() const {
    // The cast is needed because Covered is not const, as it passes this tunnel to the condition
    // lookup.
    return !_boxes.empty() && !const_cast<TunnelComponent*>(this)->Covered();
}

std::optional<platform::Vector3> TunnelComponent::GetTargetSlotPosition() {
    if (_targetSlotQueried) return _cachedTargetSlotPosition;
    if (!Dravelin::Common::ResourceManager::Instance()) return std::nullopt;
    // Set only once the resource manager exists, so earlier calls return nothing and may try
    // again. From here on the answer is fixed, even when no box was found; the fed cell does not
    // move as boxes come and go.
    _targetSlotQueried = true;
    if (BoxComponent* box = Helpers::CheckNeighborBox<BoxComponent>(transform()->position(), Facing(), ReferenceReach))
        _cachedTargetSlotPosition = box->transform()->position();
    else if (BoxComponent* reference = referenceBox_.Get())
        _cachedTargetSlotPosition = reference->transform()->position();
    return _cachedTargetSlotPosition;
}

GateComponent* TunnelComponent::HasGate() const {
    for (GateComponent* gate : platform::FindObjectsOfType<GateComponent>())
        if (gate->HoldsTunnel(this)) return gate;
    return nullptr;
}

void TunnelComponent::DispenseInto(BoxComponent& box) {
    const platform::Vector3 cell = box.transform()->position();
    // The reservation stops two dispenses, from this tunnel or another, from filling the same
    // cell. The routine started below owns it and must consume or release it.
    if (!GridSlotManager::TryReserve(cell)) return;
    // The routine gets the position, open flag and feeders by value, because the played box may be
    // gone before the routine has finished waiting.
    platform::StartRoutine(this, SpawnIntoCell(cell, box.OpenAtStart, box.SideTunnelFeeders()));
}

platform::Routine TunnelComponent::SpawnIntoCell(platform::Vector3 cell, bool openAtStart,
                                                 BoxComponent::FeederList feeders) {
    // The final block: the spawn count and the cell's reservation are given back on every way out.
    struct Final {
        platform::Vector3 cell;
        bool released;
        platform::Handle<BoxComponent> spawned;
        ~Final() {
            if (BoxComponent* box = spawned.Get()) box->SetSpawning(false);
            GridSlotManager::EndSpawning(SpawnerType::SideTunnel);
            if (!released) GridSlotManager::Release(cell);
        }
    };
    // Comes before the guard object, whose destructor ends the spawn, so the begin and end calls
    // stay paired. Counting starts ahead of the waits, so the tunnel is busy during them too.
    GridSlotManager::BeginSpawning(SpawnerType::SideTunnel);
    Final final{cell, false, {}};
    co_yield RoutineWait::Seconds(OuterSpawnDelaySeconds);
    // The played box's last balls leave the cell before the next box comes out, and so do the balls whose only way
    // out runs through it.
    co_yield RoutineWait::Until([cell]() { return !BoxStack::CellNeededByLooseBalls(cell); });

    // Taken only after both waits: a routine stopped earlier leaves the box in the stack and the
    // counter unchanged.
    BoxItemData data = GetBoxData();
    if (data.ItemType == ItemTypesEnum::Empty) LoggerUtils::LogWarning("Empty box from tunnel!");
    BoxComponent* box = BoxStack::InstantiateStoredBox(data, transform()->position());
    if (!box) {
        GridSlotManager::Release(cell);
        // Marked after the explicit release so the guard does not release the cell a second time.
        // The spawn count is still given back by the guard.
        final.released = true;
        co_return;
    }
    final.spawned = platform::Handle<BoxComponent>(box);
    // The box starts at a tenth of its size at the tunnel's position, then grows to full size as
    // it moves to the cell.
    box->transform()->SetLocalScale({0.1f, 0.1f, 0.1f});
    if (GateComponent* gate = HasGate()) gate->AddBox(box);
    BoxStack::SetUp(*box, data, cell, openAtStart, false, false);
    box->CopySideTunnelFeedersFromSnapshot(&feeders);
    box->SetSpawning(true);
    BoxStack::ScaleTo(*box->transform(), {1, 1, 1}, GrowSeconds);
    // The flag is shared with the motion, so a routine stopped while the box still flies leaves the motion somewhere
    // to write. The wait only reads it while the routine (and so the flag) lives, and holds a plain pointer: no
    // owning copy goes into the wait.
    auto arrived = std::make_shared<bool>(false);
    platform::TweenExtensions::DOMove(box->transform(), cell, ArrivalSeconds)
        .SetEase(platform::Ease::OutQuad)
        .OnComplete([arrived]() { *arrived = true; });
    const bool* arrivedFlag = arrived.get();
    // The time limit covers a motion that never reports completion, which would otherwise keep the
    // cell reserved and the spawner busy for good.
    const double limit = platform::Time::time() + ArrivalLimitSeconds;
    co_yield RoutineWait::Until([arrivedFlag, limit]() { return *arrivedFlag || platform::Time::time() >= limit; });
    co_yield RoutineWait::NextFrame();

    // The box may have been destroyed in flight, so it is looked up again. If it landed, position
    // and scale are set exactly, since the time limit can end the wait before the motions do.
    if (BoxComponent* landed = final.spawned.Get()) {
        landed->transform()->SetPosition(cell);
        landed->transform()->SetLocalScale({1, 1, 1});
        landed->SetSpawning(false);
    }
    // Clears the handle so the guard does not touch the spawning flag again when the routine ends.
    final.spawned = {};
    Helpers::UpdateGridBoxes();
    // Settles the reservation in one of two ways: an empty tile at the cell is consumed, as the
    // box now fills it, and without such a tile the reservation is simply released. Either way the
    // guard has nothing left to release.
    bool consumed = false;
    if (LevelHandler::Instance())
        for (const auto& h : LevelHandler::EmptyTiles)
            if (EmptyGridSlot* slot = h.Get(); slot && slot->IsInSamePosition(cell)) {
                GridSlotManager::Consume(slot);
                consumed = true;
                break;
            }
    if (!consumed) GridSlotManager::Release(cell);
    final.released = true;
}

void TunnelComponent::OnConditionAdded(ICondition*) {
    if (platform::SceneObject* visuals = VisualsRoot.Get(); visuals && Covered()) visuals->SetActive(false);
}

void TunnelComponent::OnConditionRemoved(ICondition*) {
    // Covered is asked again rather than trusting the removal alone: when one of two covers goes,
    // the visuals stay hidden until the other goes too.
    if (platform::SceneObject* visuals = VisualsRoot.Get(); visuals && !Covered()) visuals->SetActive(true);
}

} // namespace mechanics

/*
 * Keeps a stack of boxes collected from the tunnel's own cell and throws the front one into the
 * cell of a neighbouring box that has opened. Activation registers an entry for that neighbour,
 * the box-opened message marks it ready, and the dispatcher hands one ready entry at a time to a
 * routine that reserves the cell, flies the box over and settles it. When a throw finishes, its
 * end steps look for the next ready entry. Grid rules registered on waking close the cells
 * involved while this goes on, and must be removed again on destruction because they capture the
 * tunnel.
 */
#include "gameplay/tunnel/CenterTunnelComponent.h"

#include "foundation/conditions/ConditionType.h"
#include "foundation/conditions/IConditionCollectionExtensions.h"
#include "foundation/logging/LoggerUtils.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "gameplay/box/BoxComponent.h"
#include "gameplay/grid/EmptyGridSlot.h"
#include "gameplay/grid/GridKey.h"
#include "gameplay/grid/GridSlotManager.h"
#include "gameplay/grid/Helpers.h"
#include "gameplay/level/LevelHandler.h"
#include "gameplay/registry/BallSupply.h"
#include "gameplay/registry/GridHelpers.h"
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/render/TextMesh.h"
#include "platform/tween/TweenExtensions.h"

#include <algorithm>

namespace gameplay {

using namespace Kettlevane::Essentials;
namespace ge = Kettlevane::Essentials::GameEvents;
using platform::RoutineWait;

namespace {
bool Alive(const platform::Component* c) {
    return c && !c->IsDestroyed() && c->gameObject() && !c->gameObject()->IsDestroyed();
}
} // namespace

// Tunnels that accept diagonals win: if at least one is found, the search without diagonals is
// skipped, so a tunnel without CheckDiagonals next to the same box does not react. Tunnels with no
// boxes left never count.
std::vector<CenterTunnelComponent*> CenterTunnelComponent::TunnelsActivatedBy(const BoxComponent& box) {
    const platform::Vector3 p = box.transform()->position();
    std::vector<CenterTunnelComponent*> out;
    for (CenterTunnelComponent* t : Helpers::GetNeighborBoxesWithDiagonals<CenterTunnelComponent>(p))
        if (Alive(t) && t->GetBoxCount() > 0 && t->CheckDiagonals && std::find(out.begin(), out.end(), t) == out.end())
            out.push_back(t);
    if (!out.empty()) return out;
    for (CenterTunnelComponent* t : Helpers::GetNeighborBoxes<CenterTunnelComponent>(p))
        if (Alive(t) && t->GetBoxCount() > 0 && std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
    return out;
}

void CenterTunnelComponent::Awake() {
    gameplay::BallSupply::Declare();
    MessageBusStatic::Bus().Bind<ge::BoxOpened>(this, &CenterTunnelComponent::OnBoxOpened);
    // The tunnel's cell is closed to the flow of balls while it holds boxes; a launching box that sets it off keeps
    // its own cell closed to reveals (and leaves no placeholder there) until the thrown box has landed.
    auto activates = [this](const BoxComponent& box) {
        // A launching box that still has a non-empty side tunnel to serve it is left to that one,
        // so this tunnel claims neither its cell nor its placeholder.
        if (!box.Launching || box.GetNonEmptySideTunnelForDispense()) return false;
        const auto tunnels = TunnelsActivatedBy(box);
        return std::find(tunnels.begin(), tunnels.end(), this) != tunnels.end();
    };
    // Emptied, the tunnel's cell is an empty cell with a helper box, open to the flow like any other.
    rules_.push_back(Helpers::AddMarbleBlockedKeysRule([this](const std::vector<BoxComponent*>&, GridKeySet& keys) {
        // _processing matters for the last box: it leaves _boxes as soon as its throw begins, so
        // with a stack of one the list is already empty while the box is still on its way.
        if (!_boxes.empty() || _processing) keys.insert(GridKeys::GetPositionKey(transform()->position()));
    }));
    rules_.push_back(Helpers::AddLaunchingSpawnerKeysRule(
        [this, activates](const std::vector<BoxComponent*>& boxes, GridKeySet& keys) {
            for (BoxComponent* box : boxes)
                if (Alive(box) && activates(*box)) {
                    keys.insert(GridKeys::GetPositionKey(transform()->position()));
                    keys.insert(GridKeys::GetPositionKey(box->transform()->position()));
                }
        }));
    placeholderRule_ = Helpers::AddPlaceholderSkipRule(
        [activates](const BoxComponent& box, platform::Vector3) { return activates(box); });
}

void CenterTunnelComponent::Start() {
    if (platform::SceneObject* blocked = GridBlocked.Get()) blocked->SetActive(!DontDestroyWhenEmpty);
    _boxes = BoxStack::TakeStackedBoxes(transform()->position());
    if (platform::render::TextMesh* txt = Txt.Get()) txt->text = BoxStack::CountText(GetBoxCount());
}

void CenterTunnelComponent::OnDestroy() {
    gameplay::BallSupply::Withdraw();
    // Set so that a throw cut short by the destruction does not start another one from its end
    // steps.
    destroying_ = true;
    flight_.Kill();
    MessageBusStatic::Bus().UnBind<ge::BoxOpened>(this, &CenterTunnelComponent::OnBoxOpened);
    for (int id : rules_)
        Helpers::RemoveKeysRule(id);
    rules_.clear();
    Helpers::RemovePlaceholderSkipRule(placeholderRule_);
}

bool CenterTunnelComponent::IsActive() const {
    auto* self = const_cast<CenterTunnelComponent*>(this);
    return !_boxes.empty() &&
           !IConditionCollectionExtensions::HasConditionFromList(self, ConditionGridTotalCover::Types());
}

bool CenterTunnelComponent::HasEntryFor(const BoxComponent* box) const {
    return std::any_of(_activatingBoxes.begin(), _activatingBoxes.end(),
                       [box](const ActivatingEntry& e) { return e.Box.Get() == box; });
}

namespace {
// The cell, the instance id and OpenAtStart are copied while the box still exists, because the
// throw may begin after the opened box is gone.
CenterTunnelComponent::ActivatingEntry MakeEntry(BoxComponent* box, bool ready) {
    CenterTunnelComponent::ActivatingEntry entry;
    entry.Box = platform::Handle<BoxComponent>(box);
    entry.IsReady = ready;
    if (box) {
        entry.ActivatorCellWorldPosition = box->transform()->position();
        entry.ActivatorCellCaptured = true;
        entry.ActivatorInstanceId = box->InstanceId();
        entry.OpenAtStartStored = box->OpenAtStart;
    }
    return entry;
}
} // namespace

// One pending entry per box, so repeated calls do not draw two boxes from the stack. The entry
// waits until OnBoxOpened marks it ready.
void CenterTunnelComponent::ActivateTunnel(BoxComponent* box) {
    if (_boxes.empty() || HasEntryFor(box)) return;
    _activatingBoxes.push_back(MakeEntry(box, false));
}

// Skips the wait for the box-opened message. A pending entry is promoted instead of doubled, and
// this box goes ahead of other ready ones. If a throw is already running, that preference is lost:
// the entry is then taken in list order.
void CenterTunnelComponent::ForceActivateImmediately(BoxComponent* box) {
    if (_boxes.empty()) return;
    auto it = std::find_if(_activatingBoxes.begin(), _activatingBoxes.end(),
                           [box](const ActivatingEntry& e) { return e.Box.Get() == box; });
    if (it != _activatingBoxes.end())
        it->IsReady = true;
    else
        _activatingBoxes.push_back(MakeEntry(box, true));
    TryDispatchNext(box);
}

void CenterTunnelComponent::OnBoxOpened(const ge::BoxOpened& message) {
    // An emptied tunnel still settles the entries it took: their cells get their placeholders back.
    if (_boxes.empty() && _activatingBoxes.empty()) return;
    auto it = std::find_if(_activatingBoxes.begin(), _activatingBoxes.end(),
                           [&](const ActivatingEntry& e) { return message.Box && e.Box.Get() == message.Box; });
    // The handle may no longer resolve to the box, so the id saved at registration is the second
    // way to match; an id of 0 means none was saved.
    if (it == _activatingBoxes.end() && message.Box)
        it = std::find_if(_activatingBoxes.begin(), _activatingBoxes.end(), [&](const ActivatingEntry& e) {
            return e.ActivatorInstanceId != 0 && e.ActivatorInstanceId == message.Box->InstanceId();
        });
    if (it == _activatingBoxes.end()) return;
    it->EmptyGO = message.Empty ? platform::Handle<platform::SceneObject>(message.Empty)
                                : platform::Handle<platform::SceneObject>();
    it->IsReady = true;
    TryDispatchNext(nullptr);
}

// With entries A (not ready), B and C (both ready), a null preference picks B and leaves A
// waiting; preferring C picks C. A preferred box with no usable entry falls back to the first
// ready one.
void CenterTunnelComponent::TryDispatchNext(const BoxComponent* preferred) {
    if (_processing || destroying_) return;
    auto dispatchable = [](const ActivatingEntry& e) {
        return e.IsReady && (e.Box.Alive() || e.ActivatorCellCaptured);
    };
    auto it = _activatingBoxes.end();
    if (preferred)
        it = std::find_if(_activatingBoxes.begin(), _activatingBoxes.end(),
                          [&](const ActivatingEntry& e) { return e.Box.Get() == preferred && dispatchable(e); });
    if (it == _activatingBoxes.end()) it = std::find_if(_activatingBoxes.begin(), _activatingBoxes.end(), dispatchable);
    if (it == _activatingBoxes.end()) return;
    // Copied first, since erasing invalidates the iterator, and removed before the routine starts
    // so that the same entry cannot be dispatched twice.
    ActivatingEntry entry = *it;
    _activatingBoxes.erase(it);
    platform::StartRoutine(this, InstantiateBoxAsync(std::move(entry)));
}

namespace {
// A vacated cell that no thrown box will fill becomes an empty cell again, so that balls flow through it.
void LeaveCellEmpty(platform::Vector3 cell, bool openAtStart, bool hadPlaceholder) {
    // An existing placeholder or another throw's reservation already accounts for the cell. A
    // registered box standing there does too, unless it is launching and so about to leave.
    if (hadPlaceholder || GridSlotManager::IsReserved(cell)) return;
    for (BoxComponent* box : GridHelpers::CopyAllRegisteredBoxesToNewArray())
        if (!box->Launching && GridKeys::GetPositionKey(box->transform()->position()) == GridKeys::GetPositionKey(cell))
            return;
    if (Helpers::AddEmptyPlaceHolderTile(LevelHandler::Instance(), cell, openAtStart, "tunnel_vacated"))
        Helpers::UpdateGridBoxes();
}
} // namespace

platform::Routine CenterTunnelComponent::InstantiateBoxAsync(ActivatingEntry entry) {
    const platform::Vector3 target =
        entry.Box.Alive() ? entry.Box->transform()->position() : entry.ActivatorCellWorldPosition;
    const bool openAtStart = entry.OpenAtStartStored;
    if (_boxes.empty()) {
        LeaveCellEmpty(target, openAtStart, entry.EmptyGO.Alive());
        co_return;
    }
    _processing = true;
    // The end steps, on every way out (also when the tunnel is destroyed mid-throw).
    struct EndSteps {
        CenterTunnelComponent* tunnel;
        platform::Vector3 target;
        bool reserved, spawning;
        platform::Handle<BoxComponent> thrown;
        // The order counts: the reservation is released and _processing cleared before the next
        // dispatch, which would otherwise return at once or find the cell still taken. The flags
        // keep each release paired with its own acquisition.
        ~EndSteps() {
            if (BoxComponent* box = thrown.Get()) box->SetSpawning(false);
            if (reserved) GridSlotManager::Release(target);
            tunnel->_processing = false;
            if (spawning) GridSlotManager::EndSpawning(SpawnerType::CenterTunnel);
            if (!tunnel->destroying_) tunnel->TryDispatchNext(nullptr);
        }
    } end{this, target, false, false, {}};

    BoxStack::BoxItemData data = _boxes.front();
    _boxes.erase(_boxes.begin());
    // A refused reservation puts the box back at the front, so a stack of three goes to two and
    // back to three in the same order. This entry is spent; its cell is handed to LeaveCellEmpty.
    if (!GridSlotManager::TryReserve(target)) {
        _boxes.insert(_boxes.begin(), data);
        LeaveCellEmpty(target, openAtStart, entry.EmptyGO.Alive());
        co_return;
    }
    end.reserved = true;
    GridSlotManager::BeginSpawning(SpawnerType::CenterTunnel);
    end.spawning = true;
    BoxStack::FireTrigger(gameObject(), "Throw");
    co_yield RoutineWait::Seconds(_throwDelay);
    // The played box's last balls leave the cell before the thrown box lands there, and so do the balls whose only
    // way out runs through it.
    co_yield RoutineWait::Until([target]() { return !BoxStack::CellNeededByLooseBalls(target); });

    BoxComponent* box = BoxStack::InstantiateStoredBox(data, transform()->position());
    if (!box) {
        _boxes.insert(_boxes.begin(), data);
        // Released here and not left to the end steps, because LeaveCellEmpty does nothing on a
        // reserved cell. Clearing the flag prevents a second release.
        end.reserved = false;
        GridSlotManager::Release(target);
        LeaveCellEmpty(target, openAtStart, entry.EmptyGO.Alive());
        co_return;
    }
    end.thrown = platform::Handle<BoxComponent>(box);
    BoxStack::FireTrigger(box->gameObject(), "OutOfBox");
    flight_.Kill();
    flight_ =
        platform::TweenExtensions::DOMove(box->transform(), target, FlightSeconds).SetEase(platform::Ease::InOutCubic);
    BoxStack::SetUp(*box, data, target, openAtStart, false, false);
    // When the placeholder lies on top of a mechanic tile, the tile's host has to be told about
    // the box that now takes its place.
    if (platform::SceneObject* emptyObject = entry.EmptyGO.Get())
        if (auto* slot = emptyObject->GetComponent<EmptyGridSlot>(); slot && slot->IsTopOnMechanicTile)
            if (auto* host = dynamic_cast<IFirstLayerHost*>(slot->MechanicComponent.Get())) host->AddExtraBox(box);
    co_yield RoutineWait::Seconds(SettleSeconds);

    // The box may have been destroyed during the wait, so it is looked up again through the
    // handle. Setting the position puts it exactly on the cell wherever the flight left it.
    if (BoxComponent* landed = end.thrown.Get()) {
        landed->SetSpawning(false);
        landed->transform()->SetPosition(target);
    }
    end.thrown = {};
    Helpers::UpdateGridBoxes();
    // The placeholder in the target cell is used up now that a real box stands there. Cells are
    // compared by grid key, not by raw position.
    for (EmptyGridSlot* slot : platform::FindObjectsOfType<EmptyGridSlot>())
        if (!slot->IsDestroyed() &&
            GridKeys::GetPositionKey(slot->transform()->position()) == GridKeys::GetPositionKey(target)) {
            GridSlotManager::Consume(slot);
            break;
        }
    // Held until the box has landed and the placeholder is consumed, so no other throw can claim
    // the cell in between.
    GridSlotManager::Release(target);
    end.reserved = false;

    platform::render::TextMesh* txt = Txt.Get();
    if (!_boxes.empty()) {
        if (txt) txt->text = BoxStack::CountText(GetBoxCount());
        co_return;
    }
    // Reached only after the last box has landed: the tunnel's own cell becomes an ordinary empty
    // one. The delayed destruction keeps the object around for a second after the Disappear
    // trigger.
    Helpers::CreateEmptyHelperBox(nullptr, transform()->position(), false);
    if (DontDestroyWhenEmpty) {
        BoxStack::FireTrigger(gameObject(), "Inactive");
    } else {
        BoxStack::FireTrigger(gameObject(), "Disappear");
        platform::Object::Destroy(gameObject(), 1.0f);
    }
    if (txt) txt->gameObject()->SetActive(false);
}

// Worked out from the conditions as a whole, not from the one added or removed, so lifting one
// cover keeps the visuals hidden while another total cover remains.
void CenterTunnelComponent::RefreshCover() {
    const bool covered = IConditionCollectionExtensions::HasConditionFromList(this, ConditionGridTotalCover::Types());
    for (const auto& root : VisualsRoots)
        if (platform::SceneObject* o = root.Get()) o->SetActive(!covered);
}

void CenterTunnelComponent::OnConditionAdded(ICondition*) {
    RefreshCover();
}

void CenterTunnelComponent::OnConditionRemoved(ICondition*) {
    RefreshCover();
}

} // namespace gameplay

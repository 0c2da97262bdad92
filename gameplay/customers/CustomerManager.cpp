/*
 * Keeps each lane as a list of customer handles, index 0 at the front, and carries the lanes from
 * creation to the win. Finishing a customer empties its slot at once; a delayed step then checks
 * for the win, closes the gaps, sends the customers to their slots' world positions, announces the
 * fronts and tries the waiting keys. Delayed steps hold handles and check managerDestroyed_, so
 * they stop early once the manager is going away.
 */
#include "gameplay/customers/CustomerManager.h"

#include "foundation/conditions/IConditionCollectionExtensions.h"
#include "foundation/events/EventsBridge.h"
#include "foundation/logging/DelegateExtentions.h"
#include "foundation/logging/LoggerUtils.h"
#include "foundation/messaging/GameEvents.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "gameplay/customers/CustomerComponent.h"
#include "gameplay/customers/CustomerLockKeyComponent.h"
#include "gameplay/customers/CustomerTrigger.h"
#include "gameplay/feedback/HapticsManager.h"
#include "gameplay/feedback/SoundManager.h"
#include "gameplay/level/LevelHandler.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Assert.h"
#include "platform/core/Templates.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace gameplay {

using namespace Kettlevane::Essentials;
namespace ge = Kettlevane::Essentials::GameEvents;

void CustomerManager::Awake() {
    if (!Instance()) BecomeInstance(this);
    EventsBridge::SetSource<ICustomerEventSource>(this);
}

void CustomerManager::OnDestroy() {
    managerDestroyed_ = true;
    EventsBridge::ClearSource(this);
    delays_.Clear();
}

// Listeners of another kind are ignored. The subscriptions capture the raw pointer, so a listener
// has to be unregistered before it is destroyed. Registering twice subscribes twice, and
// UnregisterListener removes both bindings.
void CustomerManager::RegisterListener(IListener* listener) {
    auto* l = dynamic_cast<ICustomerListener*>(listener);
    if (!l) return;
    ListenerBinding b{listener, 0, 0, 0};
    b.forceOpen = OnCustomerForceOpen.Subscribe([l](CustomerComponent* c) { l->OnCustomerForceOpen(c); });
    b.reachedFront =
        OnCustomerReachedFirstPosition.Subscribe([l](CustomerComponent* c) { l->OnCustomerReachedFirstPosition(c); });
    b.completed = OnCustomerCompleted.Subscribe([l](CustomerComponent* c, int i) { l->OnCustomerCompleted(c, i); });
    listeners_.push_back(b);
}

void CustomerManager::UnregisterListener(IListener* listener) {
    for (auto it = listeners_.begin(); it != listeners_.end();) {
        if (it->listener != listener) {
            ++it;
            continue;
        }
        OnCustomerForceOpen.Unsubscribe(it->forceOpen);
        OnCustomerReachedFirstPosition.Unsubscribe(it->reachedFront);
        OnCustomerCompleted.Unsubscribe(it->completed);
        it = listeners_.erase(it);
    }
}

// The step points from the second position to the front one. The value cached by
// InitCustomersFromList wins, so moving the anchors later does not change a lane's spacing.
platform::Vector3 CustomerManager::GetLaneStepVec(int lane) const {
    if (auto it = laneStep_.find(lane); it != laneStep_.end()) return it->second;
    if (lane < 0 || lane >= LaneCount() || lane >= static_cast<int>(CustomerWaitingPositions.size())) return {};
    auto* front = CustomerPositions[static_cast<std::size_t>(lane)].Get();
    auto* waiting = CustomerWaitingPositions[static_cast<std::size_t>(lane)].Get();
    if (!front || !waiting) return {};
    return front->position() - waiting->position();
}

platform::Vector3 CustomerManager::SlotWorldPos(int lane, int idx) const {
    if (lane < 0 || lane >= LaneCount()) return {};
    auto* front = CustomerPositions[static_cast<std::size_t>(lane)].Get();
    if (!front) return {};
    platform::Vector3 step = GetLaneStepVec(lane);
    if (step.Magnitude() < 1e-5f) return front->position();
    // With the front at z = 0 and the waiting position at z = -2 the step is +2, so index 3 stands
    // at z = -6. Index 1 falls on the waiting position itself.
    return front->position() - step * static_cast<float>(idx);
}

// Starts over with empty lanes and re-arms the win. A lane outside the configured positions is
// logged and skipped, one without a front transform is skipped silently; neither gets an entry in
// slots_.
void CustomerManager::InitCustomersFromList(const std::map<int, std::vector<ItemTypesEnum>>& laneCustomers) {
    slots_.clear();
    laneStep_.clear();
    completed_ = false;
    for (const auto& [lane, colours] : laneCustomers) {
        if (lane < 0 || lane >= LaneCount()) {
            const LevelHandler* level = LevelHandler::Instance();
            LoggerUtils::LogError("[CustomerManager] lane " + std::to_string(lane) + " has no position in level '" +
                                  (level ? level->LevelName : std::string()) + "'");
            continue;
        }
        platform::Transform* front = CustomerPositions[static_cast<std::size_t>(lane)].Get();
        if (!front) continue;
        if (platform::Transform* parent = front->parent())
            if (auto* trigger = parent->gameObject()->GetComponentInChildren<CustomerTrigger>(true))
                trigger->Init(lane);
        // The right side is evaluated first (C++17), so the lookup finds no cached entry and
        // measures the anchors. If the entry were created beforehand, the lookup would return its
        // zero vector and the whole lane would stand on one spot.
        laneStep_[lane] = GetLaneStepVec(lane);
        auto& list = slots_[lane];
        for (std::size_t idx = 0; idx < colours.size(); ++idx) {
            CustomerComponent* c = InstantiateCustomer(front, colours[idx], lane, static_cast<int>(idx) + 1);
            list.emplace_back(c);
            c->transform()->SetPosition(SlotWorldPos(lane, static_cast<int>(idx)));
            if (idx <= 6) c->CustomerInVisibleArea();
        }
    }
}

CustomerComponent* CustomerManager::InstantiateCustomer(platform::Transform* pos, ItemTypesEnum itemType, int laneIndex,
                                                        int custNr) {
    platform::Vector3 at = pos ? pos->position() : platform::Vector3{};
    platform::SceneObject* object = nullptr;
    if (platform::Templates::Contains(CustomerTemplate))
        object = platform::Instantiate(CustomerTemplate, at, platform::Quaternion::Identity());
    // Reached when the template is not registered or yields no object. The bare object has no
    // CustomerComponent, so the block below adds one with FallbackCapacity.
    if (!object) {
        object = platform::SceneObject::Create("Customer");
        object->transform()->SetPosition(at);
    }
    auto* customer = object->GetComponent<CustomerComponent>();
    if (!customer) {
        customer = object->AddComponent<CustomerComponent>();
        customer->Capacity = FallbackCapacity;
    }
    if (laneIndex >= 0 && laneIndex < LaneCount())
        if (platform::Transform* parent = CustomerPositions[static_cast<std::size_t>(laneIndex)].Get())
            object->transform()->SetParent(parent, true);
    customer->Init(itemType, custNr, laneIndex);
    object->SetName("Cust_" + std::to_string(laneIndex) + "_" + std::to_string(custNr));
    return customer;
}

std::vector<CustomerComponent*> CustomerManager::GetCustomersInLane(int laneIndex) const {
    std::vector<CustomerComponent*> out;
    auto it = slots_.find(laneIndex);
    if (it == slots_.end()) return out;
    for (const auto& h : it->second)
        out.push_back(h.Get());
    return out;
}

std::map<int, std::vector<CustomerComponent*>> CustomerManager::GetSlots() const {
    std::map<int, std::vector<CustomerComponent*>> out;
    for (const auto& [lane, list] : slots_)
        out[lane] = GetCustomersInLane(lane);
    return out;
}

std::vector<int> CustomerManager::GetSlotIndices() const {
    std::vector<int> out;
    for (const auto& [lane, list] : slots_)
        out.push_back(lane);
    return out;
}

// Only this one slot is written: a customer moved with it also stays in its old slot until that is
// overwritten, and neither its LaneIndex nor its world position changes here.
void CustomerManager::SetSlot(int lane, int idx, CustomerComponent* value) {
    TL_ASSERT(idx >= 0);
    auto& list = slots_[lane];
    if (static_cast<int>(list.size()) <= idx) list.resize(static_cast<std::size_t>(idx) + 1);
    list[static_cast<std::size_t>(idx)] = platform::Handle<CustomerComponent>(value);
}

CustomerComponent* CustomerManager::GetSlot(int lane, int idx) const {
    auto it = slots_.find(lane);
    if (it == slots_.end() || idx < 0 || idx >= static_cast<int>(it->second.size())) return nullptr;
    return it->second[static_cast<std::size_t>(idx)].Get();
}

// Returns the lane, not the slot; -1 for null, for an unlisted customer and for one whose handle
// is no longer alive. Once FinishCustomer has emptied the slot, the customer is no longer found.
int CustomerManager::FindCustomer(const CustomerComponent* customer) const {
    if (!customer) return -1;
    for (const auto& [lane, list] : slots_)
        for (const auto& h : list)
            if (h.Peek() == customer && h.Alive()) return lane;
    return -1;
}

int CustomerManager::IndexOfCustomerInLane(int lane, const CustomerComponent* customer) const {
    auto it = slots_.find(lane);
    if (it == slots_.end() || !customer) return -1;
    for (std::size_t i = 0; i < it->second.size(); ++i)
        if (it->second[i].Get() == customer) return static_cast<int>(i);
    return -1;
}

// Looks at slot 0 only: a lane whose front has just left contributes nothing until
// PushCustomersForward fills the gap, so a position in the result is not a lane index.
std::vector<CustomerComponent*> CustomerManager::GetFirstCustomers() const {
    std::vector<CustomerComponent*> out;
    for (const auto& [lane, list] : slots_)
        if (!list.empty())
            if (CustomerComponent* c = list.front().Get()) out.push_back(c);
    return out;
}

std::vector<ItemTypesEnum> CustomerManager::GetFirstCustomerTypes() const {
    std::vector<ItemTypesEnum> out;
    for (CustomerComponent* c : GetFirstCustomers())
        out.push_back(c->ItemType);
    return out;
}

// Relies on the customer's own LaneIndex, while FindCustomer searches the slots. The two agree
// only as long as LaneIndex names the lane that holds the customer.
bool CustomerManager::IsCustomerInFirstPosition(const CustomerComponent* customer) const {
    if (!customer || customer->LaneIndex < 0 || customer->LaneIndex >= LaneCount()) return false;
    return GetSlot(customer->LaneIndex, 0) == customer;
}

int CustomerManager::GetCustomerCount() const {
    int n = 0;
    for (const auto& [lane, list] : slots_)
        for (const auto& h : list)
            if (h.Alive()) ++n;
    return n;
}

int CustomerManager::GetCustomerCountInLane(int laneIndex) const {
    if (laneIndex < 0 || laneIndex >= LaneCount()) return 0;
    int n = 0;
    for (CustomerComponent* c : GetCustomersInLane(laneIndex))
        if (c) ++n;
    return n;
}

CustomerComponent* CustomerManager::GetNearestCustomer(ItemTypesEnum itemType, platform::Vector3 refPos,
                                                       bool excludeBlocked) const {
    CustomerComponent* best = nullptr;
    float bestDistance = 0;
    for (const auto& [lane, list] : slots_)
        for (const auto& h : list) {
            CustomerComponent* c = h.Get();
            if (!c || c->ItemType != itemType || c->IsFull()) continue;
            if (excludeBlocked &&
                IConditionCollectionExtensions::HasConditionFromList(c, c->ConditionsThatPreventAddingBalls))
                continue;
            float d = platform::Vector3::Distance(refPos, c->transform()->position());
            // The strict comparison keeps the earlier customer on a tie: the lower lane, and
            // within a lane the one nearer the front.
            if (!best || d < bestDistance) {
                best = c;
                bestDistance = d;
            }
        }
    return best;
}

void CustomerManager::FinishCustomer(CustomerComponent* customer, float destroyDelay) {
    const int lane = FindCustomer(customer);
    customer->ForceRemoveConnector();
    // Taken before the slot is emptied below; afterwards it would be false and the
    // CustomerCompleted message would carry the wrong value.
    const bool wasFirst = IsCustomerInFirstPosition(customer);
    if (lane == -1) {
        LoggerUtils::LogError("Tray not found in any position");
        return;
    }
    const int idx = IndexOfCustomerInLane(lane, customer);
    // Emptying the slot now lowers GetCustomerCount at once, so the win check does not depend on
    // when the object is destroyed. The slot remains as a gap for PushCustomersForward.
    if (idx >= 0) slots_[lane][static_cast<std::size_t>(idx)].Reset();
    customer->CompletedFlag = true;
    customer->OnLookChanged.Raise();
    const ItemTypesEnum colour = customer->ItemType;
    platform::Handle<CustomerManager> self(this);
    platform::Handle<CustomerComponent> hc(customer);
    // The lift: 0.3 s of waiting, then 0.15 s up by two units; the customer leaves when it ends.
    platform::Vector3 from = customer->transform()->position();
    customer->TweenTo(from + platform::Vector3(0, 2, 0), 0.15f, 0.3f, platform::Ease::OutCubic);
    delays_.Schedule(0.45f, [self, hc, idx, colour, wasFirst, destroyDelay]() {
        CustomerManager* m = self.Get();
        if (!m || m->managerDestroyed_) {
            LoggerUtils::Log("Customer Manager destroyed: box filling aborted");
            return;
        }
        CustomerComponent* c = hc.Get();
        if (!c) {
            LoggerUtils::Log("Customer already destroyed");
            return;
        }
        if (!m->CustomerCompletedParticles.empty())
            if (platform::SceneObject* burst = platform::Instantiate(
                    m->CustomerCompletedParticles, c->transform()->position(), platform::Quaternion::Identity()))
                platform::Object::Destroy(burst, CompletedParticlesSeconds);
        if (HapticsManager* haptics = HapticsManager::Instance()) haptics->OnMatchDestroy();
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayCustomerFullSound();
        // This delay starts only after the lift: with a destroyDelay of 0.5 the object goes about
        // 0.95 s after the call to FinishCustomer.
        platform::Object::Destroy(c->gameObject(), destroyDelay);
        DelegateExtentions::InvokeSafe(m->OnCustomerCompleted, c, idx);
        MessageBusStatic::Bus().Send(ge::CustomerCompleted{c, colour, wasFirst});
    });
    // Timed from the call, not from the end of the lift: with 0.5 it runs about 0.05 s after the
    // step above.
    delays_.Schedule(destroyDelay, [self]() {
        CustomerManager* m = self.Get();
        if (!m || m->managerDestroyed_) {
            LoggerUtils::Log("Customer Manager destroyed: completion check aborted");
            return;
        }
        m->CompleteLevel();
        m->PushCustomersForward();
    });
}

void CustomerManager::CompleteLevel() {
    // The win is sent once per InitCustomersFromList, and only when no slot holds a live customer;
    // gaps and destroyed customers do not count.
    if (completed_ || GetCustomerCount() > 0) return;
    completed_ = true;
    LevelHandler* level = LevelHandler::Instance();
    ge::Completed message;
    message.Level = level ? level->SavedLevel : SavedLevel;
    message.MoveUsed = level ? level->MovesUsed : 0;
    message.RevivesUsed = level ? level->RevivesUsed : 0;
    MessageBusStatic::Bus().Send(message);
}

void CustomerManager::PushCustomersForward() {
    int pass = 0;
    for (; pass < MaxAdvancePasses; ++pass) {
        bool moved = false;
        for (auto& [lane, list] : slots_) {
            const std::size_t length = list.size();
            // Going up the lane lets a whole queue shift in one pass: [empty, A, B] becomes [A, B,
            // empty]. Two gaps in front need two passes: [empty, empty, A] becomes [empty, A,
            // empty], then [A, empty, empty], and a third pass finds nothing to move. The lists
            // keep their length.
            for (std::size_t idx = 1; idx < length; ++idx)
                if (list[idx].Alive() && !list[idx - 1].Alive()) {
                    list[idx - 1] = list[idx];
                    list[idx].Reset();
                    moved = true;
                }
        }
        if (!moved) break;
        if (pass == MaxAdvancePasses - 1)
            LoggerUtils::LogError("PushTraysForward safety cap reached; breaking to avoid infinite loop.");
    }
    ApplyAllSlotsToWorld(true);
    for (auto& [lane, list] : slots_) {
        if (!list.empty())
            if (CustomerComponent* front = list.front().Get()) {
                // Raised on each call for every lane that has a front customer, even if the lane
                // did not move, so listeners must accept repeats.
                DelegateExtentions::InvokeSafe(OnCustomerReachedFirstPosition, front);
                front->Reveal();
            }
        for (std::size_t idx = 0; idx < list.size() && idx <= 5; ++idx)
            if (CustomerComponent* c = list[idx].Get()) c->CustomerInVisibleArea();
    }
    TryUnlockKeyLockedCustomers();
}

void CustomerManager::AddWaitingLockKey(CustomerLockKeyComponent* lockKey) {
    waitingLockKeys_.emplace_back(lockKey);
}

// Gives the place for the next key from the number already listed. With the default offset, two
// listed keys put it 2.5 above the anchor; four put it 5 above and 1.5 along x.
platform::Vector3 CustomerManager::GetWaitingLockKeyPosition() const {
    const int n = WaitingLockKeysCount();
    const platform::Transform* anchor = CustomerLockKeysPosition.Get();
    platform::Vector3 at =
        (anchor ? anchor->position() : transform()->position()) + KeysWaitingOffset * static_cast<float>(n);
    if (n >= 4) at += platform::Vector3(1.5f, 0, 0);
    return at;
}

void CustomerManager::TryUnlockKeyLockedCustomers() {
    if (waitingLockKeys_.empty()) return;
    for (CustomerComponent* front : GetFirstCustomers()) {
        if (!front->IsLocked || !front->RequiresKeyToUnlock || front->IsUnlocking) continue;
        // The claim comes before the key search and is undone when no key is free. MoveWaitingKey
        // expects it to be set and releases it itself when the flight cannot start.
        front->IsUnlocking = true;
        CustomerLockKeyComponent* key = nullptr;
        // Walks from the newest key to the oldest; decrementing inside the test lets the unsigned
        // index stop after 0, so three keys are visited as 2, 1, 0. Keys still flying stay listed
        // for a later call.
        for (std::size_t i = waitingLockKeys_.size(); i-- > 0;) {
            CustomerLockKeyComponent* candidate = waitingLockKeys_[i].Get();
            if (!candidate || candidate->IsMoving()) continue;
            key = candidate;
            waitingLockKeys_.erase(waitingLockKeys_.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
        if (!key) {
            front->IsUnlocking = false;
            // No free key for this customer means none for the lanes after it either.
            return;
        }
        key->MoveWaitingKey(front);
    }
}

void CustomerManager::ApplyAllSlotsToWorld(bool animateAndRevealFront) {
    for (auto& [lane, list] : slots_)
        for (std::size_t idx = 0; idx < list.size(); ++idx)
            if (CustomerComponent* c = list[idx].Get()) {
                // A finished customer is passed over so that its lift is not replaced by a move to
                // a slot.
                if (c->CompletedFlag) continue;
                platform::Vector3 target = SlotWorldPos(lane, static_cast<int>(idx));
                if (animateAndRevealFront)
                    c->MoveToPosition(target, idx == 0);
                else
                    c->transform()->SetPosition(target);
            }
}

} // namespace gameplay

// The lanes of customers under the board, front first: builds them from the colour lists the level handler deals,
// answers the front customers, finishes full customers, advances the lanes and sends the win when no customer is
// left. It is the customer event source of the events bridge.
#pragma once

#include "foundation/events/IActionSource.h"
#include "foundation/events/IListener.h"
#include "foundation/kinds/ItemTypesEnum.h"
#include "gameplay/core/DelayList.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/core/SingleInstance.h"

#include <map>
#include <string>
#include <vector>

namespace gameplay {

using Dravelin::Common::ItemTypesEnum;
class CustomerComponent;
class CustomerLockKeyComponent;

class ICustomerEventSource : public Kettlevane::Essentials::IActionSource {};

class ICustomerListener : public Kettlevane::Essentials::IListenerOf<ICustomerEventSource> {
public:
    virtual void OnCustomerForceOpen(CustomerComponent* customer) = 0;
    virtual void OnCustomerReachedFirstPosition(CustomerComponent* customer) = 0;
    virtual void OnCustomerCompleted(CustomerComponent* customer, int slotIndex) = 0;
};

class CustomerManager : public platform::Component,
                        public ICustomerEventSource,
                        public platform::SingleInstance<CustomerManager> {
public:
    static constexpr const char* CustomerTemplate = "Gameplay/Customer";
    static constexpr int MaxAdvancePasses = 64;

    platform::Event<CustomerComponent*> OnCustomerForceOpen;
    platform::Event<CustomerComponent*> OnCustomerReachedFirstPosition;
    platform::Event<CustomerComponent*, int> OnCustomerCompleted;

    // Front and second position of each lane, by lane index.
    std::vector<platform::Handle<platform::Transform>> CustomerPositions;
    std::vector<platform::Handle<platform::Transform>> CustomerWaitingPositions;
    // Template (platform::Templates) of the burst shown where a full customer leaves; none: no burst.
    std::string CustomerCompletedParticles;
    // Seconds a burst lives before it is destroyed.
    static constexpr float CompletedParticlesSeconds = 2.0f;
    // The row of keys waiting for a padlocked front customer: its anchor (the manager's own position without one),
    // the spacing of the keys, and where a key flying to a padlock stops relative to it.
    platform::Handle<platform::Transform> CustomerLockKeysPosition;
    platform::Vector3 KeysWaitingOffset{0, 1.25f, 0};
    platform::Vector3 KeyLockOffset{0, 0, -1.5f};
    // Capacity of customers built without the content's template.
    std::int32_t FallbackCapacity = 3;
    // The saved level index that the win message carries.
    std::int32_t SavedLevel = 0;

    void RegisterListener(Kettlevane::Essentials::IListener* listener) override;
    void UnregisterListener(Kettlevane::Essentials::IListener* listener) override;

    // Instance(): the scene's customer manager (the first created that still exists), found without a scene search.
    int LaneCount() const { return static_cast<int>(CustomerPositions.size()); }
    void InitCustomersFromList(const std::map<int, std::vector<ItemTypesEnum>>& laneCustomers);
    CustomerComponent* InstantiateCustomer(platform::Transform* pos, ItemTypesEnum itemType, int laneIndex, int custNr);
    platform::Vector3 SlotWorldPos(int lane, int idx) const;
    platform::Vector3 GetLaneStepVec(int lane) const;

    std::vector<CustomerComponent*> GetCustomersInLane(int laneIndex) const;
    // The lanes by index, front slot first (empty slots are null); a copy, so the caller may keep it.
    std::map<int, std::vector<CustomerComponent*>> GetSlots() const;
    // The same slots in the same order, each given to `visit` in place (for what reads them every frame).
    template <typename Visit> void ForEachSlot(Visit&& visit) const {
        for (const auto& [lane, list] : slots_)
            for (const auto& customer : list)
                visit(customer.Get());
    }
    std::vector<int> GetSlotIndices() const;
    // Stores a customer in a slot (the lane is created and padded with empty slots when needed); the shuffle
    // reorders a lane through it.
    void SetSlot(int lane, int idx, CustomerComponent* value);
    CustomerComponent* GetSlot(int lane, int idx) const;
    int FindCustomer(const CustomerComponent* customer) const;
    int IndexOfCustomerInLane(int lane, const CustomerComponent* customer) const;
    CustomerComponent* GetCustomer(int pos) const { return GetSlot(pos, 0); }
    std::vector<CustomerComponent*> GetFirstCustomers() const;
    std::vector<ItemTypesEnum> GetFirstCustomerTypes() const;
    bool IsCustomerInFirstPosition(const CustomerComponent* customer) const;
    int GetCustomerCount() const;
    int GetCustomerCountInLane(int laneIndex) const;
    CustomerComponent* GetNearestCustomer(ItemTypesEnum itemType, platform::Vector3 refPos, bool excludeBlocked) const;

    void FinishCustomer(CustomerComponent* customer, float destroyDelay);
    void CompleteLevel();
    void PushCustomersForward();
    void ApplyAllSlotsToWorld(bool animateAndRevealFront);
    bool LevelCompleted() const { return completed_; }

    // Waiting customer lock keys. Keys destroyed while listed still count for the row position.
    int WaitingLockKeysCount() const { return static_cast<int>(waitingLockKeys_.size()); }
    void AddWaitingLockKey(CustomerLockKeyComponent* lockKey);
    platform::Vector3 GetWaitingLockKeyPosition() const;
    // Hands the most recently listed free key to each padlocked front customer, lanes ascending.
    void TryUnlockKeyLockedCustomers();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct ListenerBinding {
        Kettlevane::Essentials::IListener* listener;
        platform::EventToken forceOpen, reachedFront, completed;
    };
    std::map<int, std::vector<platform::Handle<CustomerComponent>>> slots_;
    std::map<int, platform::Vector3> laneStep_;
    std::vector<ListenerBinding> listeners_;
    std::vector<platform::Handle<CustomerLockKeyComponent>> waitingLockKeys_;
    DelayList delays_;
    bool managerDestroyed_ = false;
    bool completed_ = false;
};

} // namespace gameplay

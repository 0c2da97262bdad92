// One customer (a tray) waiting in a lane under the board: a colour and a capacity. It takes balls of its colour
// one seat at a time while it stands at the front of its lane, and is finished by the customer manager when full.
#pragma once

#include "foundation/conditions/ConditionType.h"
#include "foundation/conditions/ConditionsSettingsContainer.h"
#include "foundation/conditions/ICondition.h"
#include "foundation/kinds/ItemTypesEnum.h"
#include "gameplay/core/DelayList.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

#include <memory>
#include <string>
#include <vector>

namespace gameplay {

using Dravelin::Common::ItemTypesEnum;
class BallComponent;
class CustomerManager;
class CustomerConnectorUpdater;

class CustomerComponent : public platform::Component, public Kettlevane::Essentials::IConditionCollection {
public:
    std::vector<Kettlevane::Essentials::ConditionType> ConditionsThatPreventAddingBalls{
        Kettlevane::Essentials::ConditionType::CratedCustomer, Kettlevane::Essentials::ConditionType::IceCustomer};
    std::vector<Kettlevane::Essentials::ConditionType> ConditionsThatPreventOpening{
        Kettlevane::Essentials::ConditionType::IceCustomer};
    // The held-customer settings of this template (ice, crate); the level handler makes the customer held with them.
    std::shared_ptr<Kettlevane::Essentials::IConditionSettings> CrateCustomerLocalSettings;
    std::shared_ptr<Kettlevane::Essentials::IConditionSettings> IceCustomerLocalSettings;
    // Parts of the template: the ornament shown while connected, the padlock shown while key-locked (its animator
    // has the bool "Unlock"; its first child, when it has one, marks where a key docks) and the padlock's effect.
    platform::Handle<platform::SceneObject> ConnectedLock;
    platform::Handle<platform::SceneObject> Lock;
    platform::Handle<platform::SceneObject> LockFX;
    // The partner's colour, which the connection ornament shows.
    ItemTypesEnum ConnectedLockType = ItemTypesEnum::Empty;
    std::int32_t Capacity = 5;
    ItemTypesEnum ItemType = ItemTypesEnum::Color1_Red;
    std::int32_t TrayNr = 0;
    std::int32_t LaneIndex = 0;
    bool IsHidden = false;
    bool IsLocked = false;
    bool RequiresKeyToUnlock = false;
    bool IsUnlocking = false;
    platform::Handle<CustomerComponent> ConnectedCustomer;
    // What the customer shows.
    bool LidOpen = false;
    bool CompletedFlag = false;
    bool OutlineEnabled = true;
    std::string LastTrigger;
    // Raised when what the customer shows changes: colour, hidden look, lid, a ball seated, completion. Views follow
    // it instead of reading the customer every frame.
    platform::Event<> OnLookChanged;
    // Balls that have landed in their seats (a ball counts once its seat flight ends).
    std::int32_t SeatedCount() const { return seated_; }

    std::vector<Kettlevane::Essentials::ICondition*>& Conditions() override { return conditions_; }

    bool CanAddBall(const BallComponent* ball, bool treatCompletingAsCompleted) const;
    bool IsCustomerAvailable() const;
    bool IsFull() const { return currentCapacity_ >= Capacity; }
    std::int32_t FreeSlotCount() const { return Capacity - currentCapacity_; }
    std::int32_t currentCapacity() const { return currentCapacity_; }
    bool AddBall(BallComponent* ball, float moveSpeed, bool treatCompletingAsCompleted);
    // Completes at once every unfinished crate or ice condition on the customer (a booster's balls break them).
    void ForceBreakBlockingConditions();
    // Clears what stands between a booster's ball and this customer: with the flag its obstacles are broken and it
    // is opened by force; a padlock or a connection that would still refuse the ball is taken away.
    void PrepareForIncomingBallDelivery(BallComponent* ball, bool applyForceBreakAndOpenCustomer,
                                        bool treatCompletingAsCompleted);

    void Init(ItemTypesEnum itemType, int customerNr, int laneIndex);
    void SetItem(ItemTypesEnum itemType) {
        ItemType = itemType;
        OnLookChanged.Raise();
    }
    void CustomerInVisibleArea() { inVisibleArea_ = true; }
    void SetHidden();
    void Reveal();
    void SetLocked();
    bool TryClaimUnlockByKey();
    void UnlockCustomer();
    void SetConnected(int connectedLane, int connectedIndex);
    bool IsConnectedCustomersFrontRow() const;
    void OpenCustomer(bool forceOpen);
    void OpenConnectedCustomers();
    void OpenCustomerBoxAnimation();
    void MarkAsOpened() { opened_ = true; }
    void CloseLid() {
        LastTrigger = "Close";
        LidOpen = false;
        OnLookChanged.Raise();
    }
    void ForceRemoveConnector();
    // Shows the connection ornament in the partner's colour.
    void ActivateConnectedLock(ItemTypesEnum itemType);
    // Places the rod between this customer and its partner (only on the customer that made the link).
    void UpdateConnector();
    // Takes the connection visuals down once: the ornaments and the rod leave the customers and play the
    // connection animation.
    void RemoveConnector();
    platform::SceneObject* Connector() const { return connector_.Get(); }
    void OutlineState(bool enabled) {
        OutlineEnabled = enabled;
        OnLookChanged.Raise();
    }
    // The customer keeps the live conditions placed on it (its obstacles) until it is destroyed.
    void AdoptCondition(std::unique_ptr<Kettlevane::Essentials::ICondition> condition) {
        ownedConditions_.items.push_back(std::move(condition));
    }
    // Clears the opened flag, closes the lid and hides the seated balls (a customer sent back down its lane).
    void CloseCustomer();
    void SetBallsVisibility(bool visible);
    bool Opened() const { return opened_; }
    void MoveToPosition(platform::Vector3 pos, bool autoReveal);
    // A plain move with no reveal on arrival (the lift of a full customer).
    void TweenTo(platform::Vector3 pos, float duration, float delay, platform::Ease ease);
    // Seat positions in the customer's own space.
    static platform::Vector3 SeatLocalPosition(int seat);

protected:
    void OnDestroy() override;

private:
    bool HasPreventingCondition(const std::vector<Kettlevane::Essentials::ConditionType>& kinds,
                                bool treatCompletingAsCompleted) const;
    CustomerManager* Manager() const;
    void HandleReveal(bool autoReveal);

    std::int32_t currentCapacity_ = 0;
    std::int32_t seated_ = 0;
    bool opened_ = false;
    bool inVisibleArea_ = false;
    std::vector<Kettlevane::Essentials::ICondition*> conditions_;
    // A copy of the customer (a template's clone) starts without conditions of its own.
    struct OwnedConditions {
        OwnedConditions() = default;
        OwnedConditions(const OwnedConditions&) {}
        OwnedConditions& operator=(const OwnedConditions&) { return *this; }
        std::vector<std::unique_ptr<Kettlevane::Essentials::ICondition>> items;
    } ownedConditions_;
    platform::Handle<platform::SceneObject> connector_;
    platform::Handle<CustomerConnectorUpdater> connectorUpdater_;
    bool connectorRemoved_ = false;
    platform::Tween moveTween_;
    DelayList delays_;
};

} // namespace gameplay

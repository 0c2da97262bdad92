/*
 * Holds a customer behind ice or a crate until customers completed beside it wear the obstacle
 * down. BuildCustomerObstacle creates the controller, whose constructor sets health and visual and
 * closes the lid, then gives it to the customer and registers it for events. Those events cost
 * health or end the condition early when play can no longer finish it. On completion the condition
 * leaves the customer first, and then the customer is opened if it stands at the front.
 */
#include "mechanics/customers/CustomerObstacles.h"

#include "foundation/conditions/IConditionCollectionExtensions.h"
#include "foundation/events/EventsBridge.h"
#include "foundation/extensions/ComponentExtensionsInterfaces.h"
#include "foundation/logging/LoggerUtils.h"
#include "gameplay/customers/CustomerComponent.h"
#include "mechanics/customers/CustomerObstacleVisuals.h"
#include "platform/core/Templates.h"

#include <string>

namespace mechanics::customers {

using namespace Kettlevane::Essentials;
using gameplay::CustomerComponent;

namespace {
const IConditionCollectionExtensions::Types& HeldKinds() {
    static const IConditionCollectionExtensions::Types kinds{ConditionType::IceCustomer, ConditionType::CratedCustomer};
    return kinds;
}
} // namespace

CustomerHealthNeighbourCondition::CustomerHealthNeighbourCondition(CustomerComponent* customer,
                                                                   platform::CancellationToken token)
    : customer_(customer) {
    cancellationToken = token;
    SetConditionState(ConditionState::Active);
}

gameplay::CustomerManager* CustomerHealthNeighbourCondition::CustomerManager() const {
    return gameplay::CustomerManager::Instance();
}

// Reads Settings(), so the derived constructors must call SetSettings before this. A null result
// is normal and means no customer, no settings or no template.
IHealthConditionVisual* CustomerHealthNeighbourCondition::SpawnVisual() {
    CustomerComponent* customer = Customer();
    const auto& settings = Settings();
    if (!customer || !settings || settings->VisualPrefab.empty()) return nullptr;
    IHealthConditionVisual* visual = settings->SpawnVisual(customer->transform());
    SetVisual(visual);
    return visual;
}

bool CustomerHealthNeighbourCondition::IsCustomerOnFirstPosition(const CustomerComponent* customer) const {
    gameplay::CustomerManager* manager = CustomerManager();
    return manager && manager->IsCustomerInFirstPosition(customer);
}

void CustomerHealthNeighbourCondition::OnCustomerCompleted(CustomerComponent* completedCustomer, int lanePosition) {
    if (!Active() || !completedCustomer) return;
    CustomerComponent* own = Customer();
    if (!own) return;
    // A customer that completes itself takes its own obstacle along; this is not counted as a hit.
    if (completedCustomer == own) {
        CompleteEarly();
        return;
    }
    // A hit needs the completed customer at position 0, this one at the front, and their lanes
    // adjacent. A held customer further back therefore keeps its full health until it moves up.
    if (lanePosition == 0 && IsCustomerOnFirstPosition(own) &&
        IsAdjacentLane(own->LaneIndex, completedCustomer->LaneIndex))
        IHealthExtensions::UpdateHealth(this, -1);
}

void CustomerHealthNeighbourCondition::OnCustomerForceOpen(CustomerComponent* customer) {
    if (Active() && customer && customer == Customer()) CompleteEarly();
}

// Hits count only from the front, so arriving there is the moment to find out whether anyone is
// left to deliver them.
void CustomerHealthNeighbourCondition::OnCustomerReachedFirstPosition(CustomerComponent* customer) {
    if (Active() && customer && customer == Customer() && IsImpossibleToFinish()) CompleteEarly();
}

void CustomerHealthNeighbourCondition::OnHealthUpdated() {
    HealthConditionController::OnHealthUpdated();
    TryBreakEarlyIfNoNeighboursRemain();
}

void CustomerHealthNeighbourCondition::TryBreakEarlyIfNoNeighboursRemain() {
    // The Active() test keeps a condition that has already finished from being completed again.
    if (Active() && IsImpossibleToFinish()) CompleteEarly();
}

bool CustomerHealthNeighbourCondition::IsNeighbourBlockingProgress(CustomerComponent* neighbour) {
    // A missing neighbour counts as blocking, because no completion can come from that side. A
    // crated one is caught by IsLocked, which its controller sets.
    if (!neighbour || neighbour->IsLocked) return true;
    return IConditionCollectionExtensions::HasConditionFromList(neighbour, neighbour->ConditionsThatPreventAddingBalls);
}

// True when there is at least one front customer and all of them are held: ice, crate, ice gives
// true, while a single free or null front gives false. Then no front customer can complete and
// none can lose health.
bool CustomerHealthNeighbourCondition::AreFirstCustomersLockedByNeighbourCondition() const {
    gameplay::CustomerManager* manager = CustomerManager();
    if (!manager) return false;
    const auto fronts = manager->GetFirstCustomers();
    if (fronts.empty()) return false;
    for (CustomerComponent* front : fronts)
        if (!front || !IConditionCollectionExtensions::HasConditionFromList(front, HeldKinds(), true)) return false;
    return true;
}

bool CustomerHealthNeighbourCondition::IsImpossibleToFinish() const {
    CustomerComponent* own = Customer();
    gameplay::CustomerManager* manager = CustomerManager();
    // Without a customer or manager nothing can be judged, and the obstacle stays rather than
    // opening by mistake.
    if (!own || !manager) return false;
    const int lanes = manager->LaneCount();
    const int lane = own->LaneIndex;
    const std::string name = own->gameObject()->name();
    // Whole lanes are counted, not just their fronts. The outer lanes have one side only, so lane
    // 0 takes 0 on the left without asking for lane -1.
    const int leftCount = lane > 0 ? manager->GetCustomerCountInLane(lane - 1) : 0;
    const int rightCount = lane + 1 < lanes ? manager->GetCustomerCountInLane(lane + 1) : 0;
    if (leftCount == 0 && rightCount == 0) {
        LoggerUtils::Log("Customer " + name + " has no adjacent customers");
        return true;
    }
    CustomerComponent* leftFront = lane > 0 ? manager->GetSlot(lane - 1, 0) : nullptr;
    CustomerComponent* rightFront = lane + 1 < lanes ? manager->GetSlot(lane + 1, 0) : nullptr;
    // A front neighbour joined to a customer of this lane that is not at the front waits for this lane to advance.
    auto waitsOnThisLane = [&](CustomerComponent* front) {
        if (!front) return false;
        CustomerComponent* partner = front->ConnectedCustomer.Get();
        return partner && partner->LaneIndex == lane &&
               !(IsCustomerOnFirstPosition(front) && IsCustomerOnFirstPosition(partner));
    };
    const std::string where = name + " lane " + std::to_string(lane);
    // Say this customer is at the front of lane 1 and the left front is joined to one behind it.
    // That pair opens only with both at the front, so each side waits for the other. A free right
    // neighbour could still deliver the hits, hence the second test.
    if (waitsOnThisLane(leftFront) && IsNeighbourBlockingProgress(rightFront)) {
        LoggerUtils::Log("Customer " + where +
                         ": connected-customer soft-lock (left neighbour's connected is behind this).");
        return true;
    }
    // The mirrored case. In lane 0 the left front is null and counts as blocking, so a waiting
    // right neighbour is enough.
    if (waitsOnThisLane(rightFront) && IsNeighbourBlockingProgress(leftFront)) {
        LoggerUtils::Log("Customer " + where +
                         ": connected-customer soft-lock (right neighbour's connected is behind this).");
        return true;
    }
    // Covers the deadlock that the checks of direct neighbours miss, where the held fronts wait on
    // one another.
    if (AreFirstCustomersLockedByNeighbourCondition()) {
        LoggerUtils::Log("Customer " + where + ": all first-position customers blocked by neighbour condition.");
        return true;
    }
    return false;
}

void CustomerHealthNeighbourCondition::CompletionTaskEnd() {
    HealthConditionController::CompletionTaskEnd();
    if (CustomerComponent* own = Customer()) IConditionCollectionExtensions::TryRemoveCondition(own, this, true);
    Cleanup();
}

void CustomerHealthNeighbourCondition::Cleanup() {
    if (!listening_) return;
    // Cleared before unregistering, so a second or nested call stops at the guard.
    listening_ = false;
    IListenerExtensions::TryUnregisterListener(this);
}

void CustomerHealthNeighbourCondition::OpenAtFront() {
    CustomerComponent* own = Customer();
    if (!own || !IsCustomerOnFirstPosition(own)) return;
    if (CustomerComponent* partner = own->ConnectedCustomer.Get()) {
        // A connected pair opens together. If the partner is still further back, this customer
        // stays closed and is not marked as opened, although its obstacle is gone.
        if (!IsCustomerOnFirstPosition(partner)) return;
        own->OpenConnectedCustomers();
    } else {
        own->OpenCustomerBoxAnimation();
    }
    own->MarkAsOpened();
}

IceCustomerController::IceCustomerController(CustomerComponent* customer,
                                             std::shared_ptr<IceCustomerLocalSettings> settings,
                                             platform::CancellationToken token)
    : CustomerHealthNeighbourCondition(customer, token), settings_(std::move(settings)) {
    SetConditionType(ConditionType::IceCustomer);
    const int health = settings_ ? settings_->IceHealth : 2;
    SetHealth(health);
    SetMaxHealth(health);
    // Settings and health must be in place before the visual is spawned and initialized, as both
    // steps read from the controller.
    SetSettings(settings_);
    if (IHealthConditionVisual* visual = SpawnVisual()) visual->Initialize(this);
    if (customer) {
        customer->CloseLid();
        customer->OutlineState(false);
    }
}

void IceCustomerController::CompletionTaskEnd() {
    CustomerHealthNeighbourCondition::CompletionTaskEnd();
    CustomerComponent* own = Customer();
    // A cancelled token means the customer is being destroyed, so it is neither outlined nor
    // opened. The base call has already taken the condition off by then.
    if (cancellationToken.IsCancellationRequested() || !own) return;
    own->OutlineState(true);
    OpenAtFront();
}

CrateCustomerController::CrateCustomerController(CustomerComponent* customer,
                                                 std::shared_ptr<CrateCustomerLocalSettings> settings,
                                                 platform::CancellationToken token)
    : CustomerHealthNeighbourCondition(customer, token), settings_(std::move(settings)) {
    SetConditionType(ConditionType::CratedCustomer);
    SetSettings(settings_);
    int health = 1;
    // Unlike the ice, the crate takes its health from the spawned visual: 3 planks give 4, the
    // last point being the crate itself. Without a crate visual the health stays 1, and a single
    // hit frees the customer.
    IHealthConditionVisual* visual = SpawnVisual();
    if (auto* crate = dynamic_cast<CrateCustomerVisual*>(visual))
        health = crate->HealthByPlanks();
    else
        LoggerUtils::LogCustom("[CrateCustomerController] Failed to spawn CrateCustomerVisual for customer '" +
                                   (customer ? customer->gameObject()->name() : std::string()) + "'.",
                               "red");
    SetHealth(health);
    SetMaxHealth(health);
    // Comes after the health is set, so the visual never sees a controller with unset health.
    if (visual) visual->Initialize(this);
    if (customer) {
        // The ice does not set this flag. While it is set, neighbouring conditions see this
        // customer as blocking their progress.
        customer->IsLocked = true;
        customer->CloseLid();
        customer->OutlineState(false);
    }
}

void CrateCustomerController::CompletionTaskEnd() {
    CustomerHealthNeighbourCondition::CompletionTaskEnd();
    CustomerComponent* own = Customer();
    if (cancellationToken.IsCancellationRequested() || !own) return;
    // The lock is lifted before OpenAtFront, so the customer is no longer locked when its opening
    // starts.
    own->IsLocked = false;
    if (settings_ && !settings_->DestroyFX.empty() && platform::Templates::Contains(settings_->DestroyFX))
        if (platform::SceneObject* fx = platform::Instantiate(settings_->DestroyFX, own->transform()->position(),
                                                              platform::Quaternion::Identity()))
            platform::Object::Destroy(fx, 2.0f);
    own->OutlineState(true);
    OpenAtFront();
}

bool BuildCustomerObstacle(CustomerComponent* customer, ConditionType kind) {
    if (!customer) return false;
    std::unique_ptr<CustomerHealthNeighbourCondition> condition;
    // Tied to the customer's destruction, which is how CompletionTaskEnd learns that the customer
    // must be left alone.
    const platform::CancellationToken token = customer->DestroyCancellationToken();
    if (kind == ConditionType::CratedCustomer) {
        if (auto settings = std::dynamic_pointer_cast<CrateCustomerLocalSettings>(customer->CrateCustomerLocalSettings))
            condition = std::make_unique<CrateCustomerController>(customer, std::move(settings), token);
    } else if (kind == ConditionType::IceCustomer) {
        if (auto settings = std::dynamic_pointer_cast<IceCustomerLocalSettings>(customer->IceCustomerLocalSettings))
            condition = std::make_unique<IceCustomerController>(customer, std::move(settings), token);
    }
    // Reached with null for a kind other than these two as well as for settings that are missing
    // or of another type.
    if (!condition) {
        LoggerUtils::Log("[LevelHandler] customer " + customer->gameObject()->name() + " has no settings for " +
                         ToString(kind));
        return false;
    }
    // Taken before the move, which leaves the unique pointer empty. The customer owns the
    // condition from then on.
    CustomerHealthNeighbourCondition* live = condition.get();
    customer->AdoptCondition(std::move(condition));
    live->MarkListening();
    // Registered last, so no event arrives before the customer holds the condition.
    ComponentExtensions::TryAddInterface(customer, live);
    return true;
}

} // namespace mechanics::customers

// A key that opens a padlocked customer. It rides on its box until the box is removed; then it flies straight to
// the padlock of a padlocked front customer, or to the row of waiting keys beside the lanes, from which the customer
// manager hands keys out when such a customer reaches the front. On the padlock it becomes the padlock's child and
// goes with it.
#pragma once

#include "gameplay/core/DelayList.h"
#include "levels/board/BoardComponents.h"
#include "platform/core/Handle.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

#include <functional>

namespace platform::render {
class Animator;
}

namespace gameplay {

class CustomerComponent;
class CustomerManager;

class CustomerLockKeyComponent : public levels::board::CustomerLockKeyComponentBase {
public:
    static constexpr float LockFlightSeconds = 0.5f;
    static constexpr float RowFlightSeconds = 0.25f;
    static constexpr float WaitingKeyDelaySeconds = 0.2f;

    // The box was removed: the key's first flight.
    void Move();
    // A key taken from the waiting row for `customer`, whose IsUnlocking the manager has already set.
    void MoveWaitingKey(CustomerComponent* customer);
    bool TryMoveKeyToCustomerLock();
    bool MoveToCustomerLock(CustomerComponent* frontItem);
    void ReturnToWaitingPool();
    void EnsureReferences();
    bool IsMoving() const { return moving_; }

protected:
    void Start() override { EnsureReferences(); }
    void OnDestroy() override;

private:
    void Arrive(platform::Handle<CustomerComponent> target);
    // Replaces a running move without its completion.
    void MoveTo(platform::Vector3 position, float seconds, platform::Ease ease, std::function<void()> arrived);

    platform::Handle<CustomerManager> custMan_;
    platform::Handle<platform::render::Animator> anim_;
    bool moving_ = false;
    platform::Tween moveTween_;
    DelayList delays_;
};

} // namespace gameplay

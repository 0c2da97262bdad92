/*
 * Flies a key to a padlocked front customer or to the waiting row, and back to the row when its
 * target vanishes. A customer is claimed through its IsUnlocking flag before the flight; a path
 * that gives up while the customer still exists clears the flag so that another key can try.
 * moving_ stays true during a flight, and the manager passes over keys that are moving. Callbacks
 * hold handles instead of pointers, because key, customer or manager may be destroyed meanwhile.
 */
#include "gameplay/customers/CustomerLockKeyComponent.h"

#include "foundation/logging/LoggerUtils.h"
#include "gameplay/customers/CustomerComponent.h"
#include "gameplay/customers/CustomerManager.h"
#include "gameplay/feedback/SoundManager.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/render/Animator.h"
#include "platform/tween/TweenExtensions.h"

namespace gameplay {

void CustomerLockKeyComponent::EnsureReferences() {
    if (!custMan_.Alive()) custMan_ = platform::Handle<CustomerManager>(CustomerManager::Instance());
    if (!anim_.Alive())
        anim_ = platform::Handle<platform::render::Animator>(gameObject()->GetComponent<platform::render::Animator>());
}

void CustomerLockKeyComponent::MoveTo(platform::Vector3 position, float seconds, platform::Ease ease,
                                      std::function<void()> arrived) {
    // The old tween goes first: otherwise two tweens would pull the same transform, and the old
    // arrival callback could still run for an abandoned target.
    moveTween_.Kill();
    moveTween_ =
        platform::TweenExtensions::DOMove(transform(), position, seconds).SetEase(ease).OnComplete(std::move(arrived));
}

void CustomerLockKeyComponent::OnDestroy() {
    moveTween_.Kill();
    delays_.Clear();
}

void CustomerLockKeyComponent::Move() {
    EnsureReferences();
    CustomerManager* manager = custMan_.Get();
    if (!manager || moving_) return;
    moving_ = true;
    if (TryMoveKeyToCustomerLock()) return;
    platform::Log::Info("Moving key to lock keys position");
    platform::Handle<CustomerLockKeyComponent> self(this);
    // The position is read before the key joins the list, because it depends on the number of keys
    // listed: the first key gets no offset, the second gets one step.
    MoveTo(manager->GetWaitingLockKeyPosition(), RowFlightSeconds, platform::Ease::OutCubic, [self]() {
        if (CustomerLockKeyComponent* key = self.Get()) key->moving_ = false;
    });
    manager->AddWaitingLockKey(this);
}

bool CustomerLockKeyComponent::TryMoveKeyToCustomerLock() {
    CustomerManager* manager = custMan_.Get();
    if (!manager) return false;
    // Stops at the first customer that accepts the claim. If that one has no padlock object to fly
    // to, the claim is released and the remaining lanes are not tried.
    for (CustomerComponent* customer : manager->GetFirstCustomers()) {
        if (!customer || !customer->TryClaimUnlockByKey()) continue;
        if (MoveToCustomerLock(customer)) return true;
        customer->IsUnlocking = false;
        return false;
    }
    return false;
}

bool CustomerLockKeyComponent::MoveToCustomerLock(CustomerComponent* frontItem) {
    if (!frontItem) return false;
    platform::SceneObject* lock = frontItem->Lock.Get();
    if (!lock) return false;
    platform::Transform* dock =
        lock->transform()->childCount() > 0 ? lock->transform()->GetChild(0) : lock->transform();
    CustomerManager* manager = custMan_.Get();
    const platform::Vector3 offset = manager ? manager->KeyLockOffset : platform::Vector3{0, 0, -1.5f};
    platform::Handle<CustomerLockKeyComponent> self(this);
    platform::Handle<CustomerComponent> target(frontItem);
    MoveTo(dock->position() + offset, LockFlightSeconds, platform::Ease::OutCubic, [self, target]() {
        if (CustomerLockKeyComponent* key = self.Get()) key->Arrive(target);
    });
    return true;
}

void CustomerLockKeyComponent::Arrive(platform::Handle<CustomerComponent> target) {
    CustomerComponent* customer = target.Get();
    if (!customer) {
        ReturnToWaitingPool();
        return;
    }
    platform::SceneObject* lock = customer->Lock.Get();
    if (!lock) {
        customer->IsUnlocking = false;
        ReturnToWaitingPool();
        return;
    }
    // The key stays on the padlock whatever goes wrong below; it is no longer moving.
    moving_ = false;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayLockDestroyedSound();
    platform::Transform* dock =
        lock->transform()->childCount() > 0 ? lock->transform()->GetChild(0) : lock->transform();
    transform()->SetParent(dock, true);
    customer->UnlockCustomer();
    EnsureReferences();
    if (platform::render::Animator* animator = anim_.Get()) animator->SetBool("Unlock", true);
}

void CustomerLockKeyComponent::MoveWaitingKey(CustomerComponent* customer) {
    EnsureReferences();
    if (!custMan_.Alive() || moving_) {
        if (customer) customer->IsUnlocking = false;
        return;
    }
    moving_ = true;
    platform::Handle<CustomerLockKeyComponent> self(this);
    platform::Handle<CustomerComponent> target(customer);
    // The target is looked up again after the delay. If it or its padlock has gone, a surviving
    // customer is released and the key is listed again, which it needs because the manager took it
    // off the list before this call.
    delays_.Schedule(WaitingKeyDelaySeconds, [self, target]() {
        CustomerLockKeyComponent* key = self.Get();
        if (!key) return;
        key->EnsureReferences();
        if (key->MoveToCustomerLock(target.Get())) return;
        if (CustomerComponent* c = target.Get()) c->IsUnlocking = false;
        key->ReturnToWaitingPool();
    });
}

void CustomerLockKeyComponent::ReturnToWaitingPool() {
    EnsureReferences();
    CustomerManager* manager = custMan_.Get();
    if (!manager) {
        moving_ = false;
        return;
    }
    moving_ = true;
    platform::Handle<CustomerLockKeyComponent> self(this);
    platform::Handle<CustomerManager> hm(manager);
    MoveTo(manager->GetWaitingLockKeyPosition(), RowFlightSeconds, platform::Ease::OutCubic, [self, hm]() {
        // Cleared before the manager is asked, since TryUnlockKeyLockedCustomers passes over
        // moving keys and would miss this one.
        if (CustomerLockKeyComponent* key = self.Get()) key->moving_ = false;
        if (CustomerManager* m = hm.Get()) m->TryUnlockKeyLockedCustomers();
    });
    manager->AddWaitingLockKey(this);
}

} // namespace gameplay

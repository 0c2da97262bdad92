/*
 * Sends a key to its lock and turns the end of the flight, reached or failed, into a use of that
 * lock. Initialize stores the lock and the target and starts the flight at once. The callbacks
 * then go through Use while the key exists, or straight to the lock when it does not.
 */
#include "mechanics/flying/FlyingKeyController.h"

#include "foundation/logging/LoggerUtils.h"
#include "platform/core/SceneObject.h"

namespace mechanics::flying {

using namespace Kettlevane::Essentials;

void FlyingKeyController::Awake() {
    if (!Feedback.Alive()) Feedback = platform::Handle<FlyingFeedback>(gameObject()->GetComponent<FlyingFeedback>());
}

void FlyingKeyController::Initialize(ILock* targetLock, platform::Transform* targetTransform) {
    hasLock_ = targetLock != nullptr;
    targetLock_ = platform::Handle<ILock>(targetLock);
    // A lock that is no platform::Object is kept as a raw pointer, so its owner must keep it alive
    // until the flight has ended.
    plainLock_ = targetLock && !dynamic_cast<const platform::Object*>(targetLock) ? targetLock : nullptr;
    targetTransform_ = platform::Handle<platform::Transform>(targetTransform);
    FlyToTarget();
}

ILock* FlyingKeyController::TargetLock() {
    return plainLock_ ? plainLock_ : targetLock_.Get();
}

void FlyingKeyController::Use() {
    if (!hasLock_) return;
    // The count also rises when the lock is already gone, since hasLock_ only records that one was
    // given.
    ++useCount_;
    if (ILock* lock = TargetLock()) lock->Unlock();
}

void FlyingKeyController::FlyToTarget() {
    FlyingFeedback* feedback = Feedback.Get();
    if (!feedback) {
        LoggerUtils::LogError("[FlyingKeyController] Missing FlyingFeedback component.");
        Use();
        platform::Object::Destroy(gameObject());
        return;
    }
    FlyArgs args;
    args.TargetTransform = targetTransform_;
    platform::Handle<FlyingKeyController> self(this);
    // The key may be gone by the time a failure is reported (it is destroyed with its flying object); the lock is
    // what matters, so the callbacks hold their own copy of it.
    platform::Handle<ILock> lock = targetLock_;
    ILock* plain = plainLock_;
    const bool hasLock = hasLock_;
    auto use = [self, lock, plain, hasLock]() {
        if (FlyingKeyController* key = self.Peek()) {
            key->Use();
            return;
        }
        if (!hasLock) return;
        if (ILock* l = plain ? plain : lock.Get()) l->Unlock();
    };
    args.OnReached.push_back(use);
    args.OnFailed.push_back(use);
    feedback->Fly(std::move(args));
}

} // namespace mechanics::flying

// A key built on a flying object: made at a filled customer, it flies to its lock and uses itself on arrival. A
// flight that fails or is cut off (the key destroyed on the way) still uses the key, once. The lock is held through
// a handle when it is a scene component, so a lock that is gone by then is not called.
#pragma once

#include "foundation/contracts/IKey.h"
#include "mechanics/flying/FlyingFeedback.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace mechanics::flying {

class FlyingKeyController : public platform::Component, public Kettlevane::Essentials::IKey {
public:
    platform::Handle<FlyingFeedback> Feedback;

    void Initialize(Kettlevane::Essentials::ILock* targetLock, platform::Transform* targetTransform);
    Kettlevane::Essentials::ILock* TargetLock() override;
    void Use() override;
    int UseCount() const { return useCount_; }

protected:
    void Awake() override;

private:
    void FlyToTarget();

    platform::Handle<Kettlevane::Essentials::ILock> targetLock_;
    // A lock that is not a scene object has no lifetime to follow; it is called as it stands.
    Kettlevane::Essentials::ILock* plainLock_ = nullptr;
    bool hasLock_ = false;
    platform::Handle<platform::Transform> targetTransform_;
    int useCount_ = 0;
};

} // namespace mechanics::flying

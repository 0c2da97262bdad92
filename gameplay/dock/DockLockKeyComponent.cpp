#include "gameplay/dock/DockLockKeyComponent.h"

#include "gameplay/ball/BallComponent.h"
#include "gameplay/dock/DockHandler.h"
#include "gameplay/registry/BallManager.h"
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"
#include "platform/log/Log.h"
#include "platform/tween/TweenExtensions.h"

namespace gameplay {

namespace TE = platform::TweenExtensions;

namespace {
// A freed place's lock goes; a lock that is a ball leaves play through the ball ledger.
void RemoveLock(platform::SceneObject& lock) {
    if (auto* ball = lock.GetComponent<BallComponent>())
        BallManager::RemoveBall(ball);
    else
        platform::Object::Destroy(&lock);
}
} // namespace

void DockLockKeyComponent::Activate() {
    transform()->SetParent(nullptr, true);
    DockHandler* dock = DockHandler::Instance();
    if (!dock) dock = platform::FindObjectOfType<DockHandler>();
    if (!dock) {
        platform::Log::Error("DockHandler not found");
        return;
    }
    const platform::Vector3 forward = platform::Vector3::Forward();
    const platform::Vector3 keyStart = transform()->position() - forward * 2.0f;
    for (platform::SceneObject* lock : dock->RemoveLockedSpots(DockLocksOpenAmount)) {
        const platform::Vector3 slideTo = lock->transform()->position() - forward * 2.0f;
        if (auto* ball = lock->GetComponent<BallComponent>()) {
            // Off the loop it must not fall into the dock's entry again; it is off the dock now, held by the key.
            ball->SetColliderEnabled(false);
            ++ball->HeldByRules;
            ball->FlyTo(slideTo, 0.2f, 0, platform::Ease::OutQuad, false, {});
        } else
            TE::DOMove(lock->transform(), slideTo, 0.2f).SetEase(platform::Ease::OutQuad);
        platform::SceneObject* key = nullptr;
        if (!VisualKeyPrefab.empty() && platform::Templates::Contains(VisualKeyPrefab))
            key = platform::Instantiate(VisualKeyPrefab, keyStart, platform::Quaternion::Identity());
        platform::Handle<platform::SceneObject> lockHandle(lock);
        if (!key) {
            // Without a key visual the lock goes when the key would have arrived.
            TE::DelayedCall(lock, 2.15f, [lockHandle]() {
                if (platform::SceneObject* l = lockHandle.Get()) RemoveLock(*l);
            });
            continue;
        }
        platform::Handle<platform::SceneObject> keyHandle(key);
        TE::DOMove(key->transform(), slideTo - forward, 2.0f)
            .SetEase(platform::Ease::OutQuad)
            .SetDelay(0.15f)
            .OnComplete([lockHandle, keyHandle]() {
                platform::SceneObject* l = lockHandle.Get();
                if (!l) return;
                RemoveLock(*l);
                if (platform::SceneObject* k = keyHandle.Get()) platform::Object::Destroy(k);
            });
    }
    platform::Object::Destroy(gameObject(), 0.01f);
}

} // namespace gameplay

/*
 * Runs a lock from holding its boxes to letting them go. SetUpBoxes gathers the boxes and
 * Initialize locks them, so they must run in that order unless Boxes was filled beforehand.
 * Completion then goes through StartCompletion, Break and UnlockBoxes, chained by delays, while
 * state_ moves from Active to Completing to Completed. Each delayed step holds a handle rather
 * than a bare pointer, and does nothing if the lock is gone.
 */
#include "mechanics/lock/LockController.h"

#include "foundation/conditions/IConditionCollectionExtensions.h"
#include "foundation/logging/LoggerUtils.h"
#include "gameplay/blockers/BlockerBoxes.h"
#include "gameplay/box/BoxComponent.h"
#include "gameplay/feedback/HapticsManager.h"
#include "gameplay/feedback/SoundManager.h"
#include "gameplay/grid/Helpers.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animator.h"
#include "platform/tween/TweenExtensions.h"

namespace mechanics {

using gameplay::BoxComponent;
using Kettlevane::Essentials::ConditionState;
using Kettlevane::Essentials::IConditionCollectionExtensions;
using Kettlevane::Essentials::LoggerUtils;

void LockController::SetUpBoxes() {
    gameplay::CollectBoxesUnder(*gameObject(), "LockController", Boxes);
}

void LockController::Initialize() {
    for (const auto& h : Boxes)
        if (BoxComponent* box = h.Get()) box->ApplyLock(this);
    state_ = ConditionState::Active;
}

// Both Complete and CompleteEarly come here, and only the first call passes the Active check, so a
// repeated call cannot start a second flight.
void LockController::StartCompletion() {
    if (state_ != ConditionState::Active) return;
    state_ = ConditionState::Completing;
    platform::Handle<LockController> self(this);
    if (DestroyFX.Alive())
        delays_.Schedule(DestroyFXDelay, [self]() {
            LockController* lock = self.Get();
            if (!lock) return;
            if (platform::SceneObject* fx = lock->DestroyFX.Get()) {
                fx->transform()->SetParent(nullptr, true);
                fx->SetActive(true);
            }
            if (auto* haptics = gameplay::HapticsManager::Instance()) haptics->OnLockDestroyed();
        });
    platform::SceneObject* key = Key.Get();
    platform::SceneObject* model = LockModel.Get();
    if (!key || !model) {
        Break();
        return;
    }
    // The key leaves its box, which is about to be removed, and keeps flying whatever happens to it.
    key->transform()->SetParent(nullptr, true);
    key->SetActive(true);
    if (auto* anim = key->GetComponentInChildren<platform::render::Animator>(true);
        anim && anim->HasParameter("Unlock"))
        anim->SetBool("Unlock", true);
    // The flight aims at where the lock body stands now; parenting the key to it on arrival makes
    // the key follow the body from then on.
    platform::TweenExtensions::DOMove(key->transform(), model->transform()->position(), 0.5f)
        .SetEase(platform::Ease::OutCubic)
        .OnComplete([self]() {
            LockController* lock = self.Get();
            if (!lock) return;
            if (auto* sound = gameplay::SoundManager::Instance()) sound->PlayLockDestroyedSound();
            platform::SceneObject* k = lock->Key.Get();
            platform::SceneObject* m = lock->LockModel.Get();
            if (k && m) k->transform()->SetParent(m->transform(), true);
            lock->OnKeyArrived.Raise();
        });
    // This delay matches the length of the key's flight, so the two values have to change
    // together. With the default delays the boxes open at 0.5 + 0.22 = 0.72 s and the object goes
    // at 1.5 s.
    delays_.Schedule(0.5f, [self]() {
        if (LockController* lock = self.Get()) lock->Break();
    });
}

void LockController::Break() {
    auto* anim = gameObject()->GetComponent<platform::render::Animator>();
    if (anim && anim->HasParameter("Done")) anim->SetBool("Done", true);
    OnDone.Raise();
    platform::Handle<LockController> self(this);
    delays_.Schedule(revealDelay, [self]() {
        if (LockController* lock = self.Get()) lock->UnlockBoxes();
    });
}

void LockController::UnlockBoxes() {
    state_ = ConditionState::Completed;
    for (const auto& h : Boxes)
        if (BoxComponent* box = h.Get()) {
            box->RemoveLock(this);
            IConditionCollectionExtensions::TryRemoveCondition(box, this, true);
        }
    // The grid is updated once, after the loop, so that it sees the whole group already unlocked.
    gameplay::Helpers::UpdateGridBoxes();
    platform::Object::Destroy(gameObject(), DestroyDelay);
}

} // namespace mechanics

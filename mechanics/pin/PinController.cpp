/*
 * Holds a group of boxes by acting as a condition on them, then lets them go in a timed sequence.
 * Awake or Initialize applies the lock, and completion moves the state from Active through
 * Completing to Completed, where the boxes are unlocked and the pin destroyed. The detector works
 * separately: it looks for the box under its own collider and enters the parent pin in that box's
 * BlockingPins.
 */
#include "mechanics/pin/PinController.h"

#include "foundation/conditions/IConditionCollectionExtensions.h"
#include "foundation/logging/LoggerUtils.h"
#include "gameplay/blockers/BlockerBoxes.h"
#include "gameplay/box/BoxComponent.h"
#include "gameplay/feedback/SoundManager.h"
#include "gameplay/grid/Helpers.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Animator.h"

#include <algorithm>

namespace mechanics {

using gameplay::BoxComponent;
using Kettlevane::Essentials::ConditionState;
using Kettlevane::Essentials::IConditionCollectionExtensions;
using Kettlevane::Essentials::LoggerUtils;

namespace {

// A missing object, animator or parameter is skipped silently, so the timed sequence runs the same
// without animation.
void SetAnimatorBool(platform::SceneObject* o, const char* name) {
    auto* anim = o ? o->GetComponent<platform::render::Animator>() : nullptr;
    if (anim && anim->HasParameter(name)) anim->SetBool(name, true);
}

bool HoldsCondition(BoxComponent& box, Kettlevane::Essentials::ICondition* condition) {
    auto& list = box.Conditions();
    return std::find(list.begin(), list.end(), condition) != list.end();
}

} // namespace

void PinController::Awake() {
    // The boxes must be collected before LockBoxes, which walks the list. Without the flag, the
    // list is used as it already stands.
    if (SetUpBoxesAtStart) SetUpBoxes();
    LockBoxes();
}

void PinController::LockBoxes() {
    for (const auto& h : Boxes)
        if (BoxComponent* box = h.Get()) box->ApplyLock(this);
    state_ = ConditionState::Active;
}

void PinController::SetUpBoxes() {
    gameplay::CollectBoxesUnder(*gameObject(), "PinController", Boxes);
}

void PinController::Initialize() {
    // Boxes that already carry this pin, for example from Awake, are skipped so that they are not
    // locked twice.
    for (const auto& h : Boxes)
        if (BoxComponent* box = h.Get(); box && !HoldsCondition(*box, this)) box->ApplyLock(this);
    state_ = ConditionState::Active;
}

void PinController::StartCompletion() {
    // Repeated calls to Complete or CompleteEarly end here, so the sequence and its events run
    // once.
    if (state_ != ConditionState::Active) return;
    state_ = ConditionState::Completing;
    SetAnimatorBool(gameObject(), "Unlock");
    OnUnlock.Raise();
    // The sound plays only when a sound manager is there when the sequence starts and still there 0.2 s later.
    if (gameplay::SoundManager::Instance())
        delays_.Schedule(0.2f, []() {
            if (auto* sound = gameplay::SoundManager::Instance()) sound->PlayPinDestroyedSound();
        });
    platform::Handle<PinController> self(this);
    // With the default delays, "Done" comes at 0.5 s, the unlock at 0.5 + 0.22 = 0.72 s and the
    // removal at 0.72 + 0.78 = 1.5 s. Each step looks the pin up again through its handle and
    // stops if it has been destroyed.
    delays_.Schedule(0.5f, [self]() {
        PinController* pin = self.Get();
        if (!pin) return;
        SetAnimatorBool(pin->gameObject(), "Done");
        pin->OnDone.Raise();
        pin->delays_.Schedule(pin->revealDelay, [self]() {
            if (PinController* p = self.Get()) p->UnlockBoxes();
        });
    });
}

void PinController::UnlockBoxes() {
    // The state is set first, so code that asks the pin for its state while the boxes are being
    // unlocked already sees Completed.
    state_ = ConditionState::Completed;
    for (const auto& h : Boxes)
        if (BoxComponent* box = h.Get()) {
            IConditionCollectionExtensions::TryRemoveCondition(box, this, true);
            box->RemoveLock(this);
        }
    // The grid is refreshed only after the whole group is unlocked, so the update does not work on
    // a half-released group.
    gameplay::Helpers::UpdateGridBoxes();
    platform::Object::Destroy(gameObject(), DestroyDelay);
}

BoxComponent* DetectPinLock::SetUpLock() const {
    auto* own = gameObject()->GetComponent<platform::BoxCollider>();
    if (!own) return nullptr;
    const platform::Bounds b = own->bounds();
    // The query covers the collider's own bounds and can therefore return that collider, which is
    // skipped. The first hit whose own object has a BoxComponent wins; parents of the hit are not
    // searched.
    for (platform::Collider* hit : platform::Physics::OverlapBox(b.center, b.extents))
        if (hit != own)
            if (auto* box = hit->gameObject()->GetComponent<BoxComponent>()) return box;
    return nullptr;
}

// A failed lookup logs and leaves the detector in the scene; it removes itself only after
// registering the pin.
void DetectPinLock::Start() {
    platform::Transform* parent = transform()->parent();
    if (!parent) {
        LoggerUtils::LogError("Transform parent is null. Wrong setup: " + gameObject()->name());
        return;
    }
    auto* pin = parent->gameObject()->GetComponent<PinController>();
    if (!pin) {
        LoggerUtils::LogWarning("DetectPinLock: the parent of " + gameObject()->name() +
                                " has no pin controller (an older level or a wrong setup)");
        return;
    }
    BoxComponent* box = SetUpLock();
    if (!box) {
        LoggerUtils::LogError("No BoxCollider or overlapping BoxComponent found. Wrong setup: " + gameObject()->name());
        return;
    }
    BoxLock = box;
    // The pin is added before the marker refresh so that the refresh can take it into account.
    box->BlockingPins.emplace_back(pin);
    box->RefreshDirectionMarker();
    platform::Object::Destroy(gameObject());
}

} // namespace mechanics

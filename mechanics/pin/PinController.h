// A pin: a group blocker that holds down the boxes under its collider until the box it pins is played. The pin is a
// condition on each box it holds (it prevents their reveal, locks their play and hides their markers). Its detector,
// a child whose collider lies on the pinned box, registers the pin with that box on its first frame; the pinned
// box completes it when it starts launching. Completion: "Unlock" at once, the pin sound 0.2 s later, "Done" at
// 0.5 s, the boxes unlocked revealDelay later, the pin removed DestroyDelay after that.
#pragma once

#include "foundation/conditions/ICondition.h"
#include "gameplay/blockers/IBlockerController.h"
#include "gameplay/core/DelayList.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

#include <vector>

namespace platform {
class SceneObject;
}
namespace gameplay {
class BoxComponent;
}

namespace mechanics {

class PinController : public platform::Component,
                      public Kettlevane::Essentials::ICondition,
                      public gameplay::IBlockerController {
public:
    platform::Handle<platform::SceneObject> LockBlockVisual;
    bool SetUpBoxesAtStart = false;
    std::vector<platform::Handle<gameplay::BoxComponent>> Boxes;
    float revealDelay = 0.22f;
    float DestroyFXDelay = 0.33f;
    float DestroyDelay = 0.78f;
    // Raised with the animator's "Unlock" and "Done" (the pin's look follows them).
    platform::Event<> OnUnlock, OnDone;

    Kettlevane::Essentials::ConditionType ConditionType() const override {
        return Kettlevane::Essentials::ConditionType::Pin;
    }
    Kettlevane::Essentials::ConditionState ConditionState() const override { return state_; }
    void Complete() override { StartCompletion(); }
    void CompleteEarly() override { StartCompletion(); }
    void Cleanup() override {}

    Kind BlockerKind() const override { return Kind::Pin; }
    void SetUpBoxes() override;
    void Initialize() override;

protected:
    void Awake() override;

private:
    void LockBoxes();
    void StartCompletion();
    void UnlockBoxes();

    Kettlevane::Essentials::ConditionState state_ = Kettlevane::Essentials::ConditionState::Active;
    gameplay::DelayList delays_;
};

// The pin's detector: on its first frame it finds the box under its own collider, adds the parent's pin to that
// box's BlockingPins and removes itself.
class DetectPinLock : public platform::Component {
public:
    platform::Handle<gameplay::BoxComponent> BoxLock;
    gameplay::BoxComponent* SetUpLock() const;

protected:
    void Start() override;
};

} // namespace mechanics

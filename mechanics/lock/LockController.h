// A key lock or locked chain: a group blocker that keeps the boxes under its collider locked until a key box of its
// key group is played. The level builder pairs each key box with the nearest unclaimed lock of its group and makes
// the box's key visual this lock's Key. Completion: the key leaves its box and flies into the lock body in 0.5 s, the
// destroy effect shows at 0.33 s, "Done" at 0.5 s, the boxes are unlocked revealDelay later and the lock is removed
// DestroyDelay after that. Without a key or a lock body it opens at once.
#pragma once

#include "foundation/conditions/ICondition.h"
#include "gameplay/blockers/IBlockerController.h"
#include "gameplay/core/DelayList.h"
#include "levels/board/BoardComponents.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

#include <vector>

namespace gameplay {
class BoxComponent;
}

namespace mechanics {

class LockController : public levels::board::LockControllerBase,
                       public Kettlevane::Essentials::ICondition,
                       public gameplay::IBlockerController {
public:
    platform::Handle<platform::SceneObject> LockBlockVisual, LockModel, DestroyFX;
    bool SetUpBoxesAtStart = false;
    std::vector<platform::Handle<gameplay::BoxComponent>> Boxes;
    float revealDelay = 0.22f;
    float DestroyFXDelay = 0.33f;
    float DestroyDelay = 0.78f;
    // Raised when the key reaches the lock body and when the lock breaks ("Done").
    platform::Event<> OnKeyArrived, OnDone;

    Kettlevane::Essentials::ConditionType ConditionType() const override {
        return Kettlevane::Essentials::ConditionType::Lock;
    }
    Kettlevane::Essentials::ConditionState ConditionState() const override { return state_; }
    void Complete() override { StartCompletion(); }
    void CompleteEarly() override { StartCompletion(); }
    void Cleanup() override {}

    Kind BlockerKind() const override { return Kind::Lock; }
    void SetUpBoxes() override;
    void Initialize() override;

private:
    void StartCompletion();
    void Break();
    void UnlockBoxes();

    Kettlevane::Essentials::ConditionState state_ = Kettlevane::Essentials::ConditionState::Active;
    gameplay::DelayList delays_;
};

} // namespace mechanics

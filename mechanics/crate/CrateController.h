// A crate of wooden planks over boxes. Every box played next to a box under the crate knocks one plank off; the play
// after the last plank breaks it ("Done" at once, the boxes back revealDelay later, the destroy effect at
// DestroyFXDelay, the crate removed DestroyDelay after the boxes). While it stands, the boxes under it are locked and
// drawn without their looks. The level's plank count comes through the box lock component before Initialize; the
// crate then keeps that many of its planks (its template carries the most a level may ask for).
#pragma once

#include "foundation/conditions/ICondition.h"
#include "gameplay/blockers/IBlockerController.h"
#include "gameplay/core/DelayList.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace platform {
class SceneObject;
class Transform;
} // namespace platform
namespace gameplay {
class BoxComponent;
}
namespace Kettlevane::Essentials::GameEvents {
struct BoxActivated;
}

namespace mechanics {

class CrateController : public platform::Component,
                        public Kettlevane::Essentials::ICondition,
                        public gameplay::IBlockerController,
                        public gameplay::IPlankCount {
public:
    platform::Handle<platform::Transform> ScaleRoot;
    std::vector<platform::Handle<platform::SceneObject>> Planks;
    std::int32_t PlanksCount = 0;
    bool SetUpBoxesAtStart = true;
    std::vector<platform::Handle<gameplay::BoxComponent>> Boxes;
    platform::Handle<platform::SceneObject> DestroyFX;
    float revealDelay = 0.22f;
    float DestroyFXDelay = 0.33f;
    float DestroyDelay = 0.78f;
    platform::Vector3 ScaleWithElevator{1.2f, 1.2f, 1};
    // The elevator the crate stands on, when it does: it stays in its short form until the crate breaks.
    platform::Handle<platform::Component> ElevatorWithin;
    // Raised when a plank is knocked off and when the crate breaks ("Done").
    platform::Event<> OnPlankRemoved, OnDone;

    Kettlevane::Essentials::ConditionType ConditionType() const override {
        return Kettlevane::Essentials::ConditionType::Crate;
    }
    Kettlevane::Essentials::ConditionState ConditionState() const override { return state_; }
    void Complete() override { StartCompletion(); }
    void CompleteEarly() override { StartCompletion(); }
    void Cleanup() override {}

    Kind BlockerKind() const override { return Kind::Crate; }
    void SetPlanksCount(int count) override { PlanksCount = count; }
    void SetUpBoxes() override;
    void Initialize() override;
    void OnBoxActivated(const Kettlevane::Essentials::GameEvents::BoxActivated& message);
    void RemovePlank();
    // Keeps PlanksCount planks (the last ones go), or lowers the count to the planks there are.
    void ReconcilePlanks();
    // Finds the elevator under the crate's look (its 2 x 2 block of cells), scales the look up and shortens it.
    void CheckElevatorInteraction();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void LockBox(gameplay::BoxComponent& box);
    void StartCompletion();
    void UnlockBoxes();

    Kettlevane::Essentials::ConditionState state_ = Kettlevane::Essentials::ConditionState::Active;
    bool bound_ = false;
    gameplay::DelayList delays_;
};

} // namespace mechanics

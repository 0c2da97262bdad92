/*
 * A crate keeps its boxes locked and hidden while activations of neighbouring boxes knock off its
 * planks. Awake subscribes to BoxActivated and locks the boxes; OnBoxActivated turns hits into
 * RemovePlank calls, which ask for completion once no plank is left. StartCompletion moves the
 * state from Active to Completing, and after revealDelay UnlockBoxes sets Completed, frees the
 * boxes and destroys the crate. Planks, hits and completion are accepted only while Active.
 */
#include "mechanics/crate/CrateController.h"

#include "foundation/conditions/IConditionCollectionExtensions.h"
#include "foundation/logging/LoggerUtils.h"
#include "foundation/messaging/GameEvents.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "gameplay/blockers/BlockerBoxes.h"
#include "gameplay/box/BoxComponent.h"
#include "gameplay/feedback/HapticsManager.h"
#include "gameplay/feedback/SoundManager.h"
#include "gameplay/grid/Helpers.h"
#include "mechanics/elevator/ElevatorComponent.h"
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Animator.h"

#include <algorithm>
#include <cmath>

namespace mechanics {

using gameplay::BoxComponent;
using Kettlevane::Essentials::ConditionState;
using Kettlevane::Essentials::IConditionCollectionExtensions;
using Kettlevane::Essentials::MessageBusStatic;
namespace ge = Kettlevane::Essentials::GameEvents;

namespace {
void ShowLooks(BoxComponent& box, bool shown) {
    if (platform::SceneObject* looks = box.VisualsRoot.Get()) looks->SetActive(shown);
}
} // namespace

void CrateController::Awake() {
    MessageBusStatic::Bus().Bind<ge::BoxActivated>(this, &CrateController::OnBoxActivated);
    bound_ = true;
    // Collecting must come before the loop, which locks just what Boxes holds at that moment.
    if (SetUpBoxesAtStart) SetUpBoxes();
    for (const auto& h : Boxes)
        if (BoxComponent* box = h.Get()) LockBox(*box);
    ReconcilePlanks();
    state_ = ConditionState::Active;
}

// The flag limits unbinding to a crate whose Awake has bound, and makes a second call do nothing.
void CrateController::OnDestroy() {
    if (bound_) MessageBusStatic::Bus().UnBind<ge::BoxActivated>(this, &CrateController::OnBoxActivated);
    bound_ = false;
}

void CrateController::LockBox(BoxComponent& box) {
    box.ApplyLock(this);
    ShowLooks(box, false);
}

// PlanksCount and the Planks list are brought to the same length. With 5 planks and a count of 3,
// planks 4 and 3 are destroyed; a count of 7 is logged and lowered to 5; a negative count removes
// all planks. Going from the end keeps the remaining indexes valid while erasing.
void CrateController::ReconcilePlanks() {
    const int planks = static_cast<int>(Planks.size());
    if (PlanksCount > planks) {
        Kettlevane::Essentials::LoggerUtils::LogError(
            "PlanksCount is greater than Planks.Count -> setting plank count to " + std::to_string(planks));
        PlanksCount = planks;
        return;
    }
    for (int i = planks - 1; i >= std::max(PlanksCount, 0); --i) {
        if (platform::SceneObject* plank = Planks[static_cast<std::size_t>(i)].Get()) platform::Object::Destroy(plank);
        Planks.erase(Planks.begin() + i);
    }
}

void CrateController::SetUpBoxes() {
    gameplay::CollectBoxesUnder(*gameObject(), "CrateController", Boxes);
}

// The scale is multiplied, so it must be applied once: a living ElevatorWithin ends the call
// early. The first elevator within 1.5 on both x and y is taken, so an offset of 1.4 counts and
// 1.6 does not.
void CrateController::CheckElevatorInteraction() {
    platform::Transform* root = ScaleRoot.Get();
    if (!root || ElevatorWithin.Alive()) return;
    const platform::Vector3 at = root->position();
    for (ElevatorComponent* elevator : platform::FindObjectsOfType<ElevatorComponent>()) {
        // The elevator stands at the centre of its 2 x 2 block of cells.
        const platform::Vector3 centre = elevator->transform()->position();
        if (std::abs(at.x - centre.x) > 1.5f || std::abs(at.y - centre.y) > 1.5f) continue;
        ElevatorWithin = platform::Handle<platform::Component>(elevator);
        const platform::Vector3 scale = root->localScale();
        root->SetLocalScale(
            {scale.x * ScaleWithElevator.x, scale.y * ScaleWithElevator.y, scale.z * ScaleWithElevator.z});
        elevator->SetShortFromCrate(true);
        return;
    }
}

void CrateController::Initialize() {
    CheckElevatorInteraction();
    if (state_ != ConditionState::Active) return;
    ReconcilePlanks();
    for (const auto& h : Boxes)
        if (BoxComponent* box = h.Get()) {
            // Boxes may have joined the list since Awake; those that already hold this crate as a
            // condition are not locked again.
            const auto& held = box->Conditions();
            if (std::find(held.begin(), held.end(), this) == held.end()) LockBox(*box);
        }
}

// One plank goes per held neighbour, so an activated box that touches two boxes of the crate takes
// two.
void CrateController::OnBoxActivated(const ge::BoxActivated& message) {
    if (state_ != ConditionState::Active || !message.Box) return;
    for (BoxComponent* neighbour : gameplay::Helpers::GetNeighborBoxes(message.Box->transform()->position()))
        if (std::any_of(Boxes.begin(), Boxes.end(), [neighbour](const auto& h) { return h.Get() == neighbour; }))
            RemovePlank();
}

// Taking the last plank does not complete the crate; the next hit does. With 2 planks, the third
// hit completes it.
void CrateController::RemovePlank() {
    if (state_ != ConditionState::Active) return;
    auto* sound = gameplay::SoundManager::Instance();
    if (sound) sound->PlayWoodenCrateSound();
    if (Planks.empty()) {
        Complete();
        return;
    }
    if (auto* anim = gameObject()->GetComponent<platform::render::Animator>()) anim->SetTrigger("Destroy");
    // The handle is read before pop_back removes it. A plank whose object is already gone still
    // uses up the hit.
    platform::SceneObject* plank = Planks.back().Get();
    Planks.pop_back();
    PlanksCount = static_cast<std::int32_t>(Planks.size());
    if (plank) {
        if (auto* a = plank->GetComponent<platform::render::Animator>()) a->SetBool("Destroy", true);
        // The delay leaves the plank's animation time to play.
        platform::Object::Destroy(plank, 0.7f);
    }
    OnPlankRemoved.Raise();
}

void CrateController::StartCompletion() {
    if (state_ != ConditionState::Active) return;
    state_ = ConditionState::Completing;
    if (auto* elevator = dynamic_cast<ElevatorComponent*>(ElevatorWithin.Get())) elevator->SetShortFromCrate(false);
    // The delayed steps hold a handle instead of this, so they do nothing if the crate is
    // destroyed first.
    platform::Handle<CrateController> self(this);
    if (DestroyFX.Alive())
        delays_.Schedule(DestroyFXDelay, [self]() {
            CrateController* crate = self.Get();
            if (!crate) return;
            if (platform::SceneObject* fx = crate->DestroyFX.Get()) {
                // Once detached, the effect is no longer destroyed along with the crate.
                fx->transform()->SetParent(nullptr, true);
                fx->SetActive(true);
            }
            if (auto* haptics = gameplay::HapticsManager::Instance()) haptics->OnLockDestroyed();
        });
    auto* anim = gameObject()->GetComponent<platform::render::Animator>();
    if (anim && anim->HasParameter("Done")) anim->SetBool("Done", true);
    // Listeners hear this while the boxes are still locked; unlocking waits for revealDelay.
    OnDone.Raise();
    delays_.Schedule(revealDelay, [self]() {
        if (CrateController* crate = self.Get()) crate->UnlockBoxes();
    });
}

void CrateController::UnlockBoxes() {
    state_ = ConditionState::Completed;
    for (const auto& h : Boxes)
        if (BoxComponent* box = h.Get()) {
            box->RemoveLock(this);
            ShowLooks(*box, true);
            IConditionCollectionExtensions::TryRemoveCondition(box, this, true);
        }
    // The grid is updated after the loop, when the locks of all living boxes are off.
    gameplay::Helpers::UpdateGridBoxes();
    platform::Object::Destroy(gameObject(), DestroyDelay);
}

} // namespace mechanics

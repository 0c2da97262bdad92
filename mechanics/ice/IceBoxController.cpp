/*
 * Keeps a box under ice until its health runs out, the box itself is played, or nothing is left
 * that could thin it. Setup takes the health from the level's settings, and each play of a
 * neighbouring box then costs one point. Every way of breaking goes through StartCompletion, which
 * shows the break and schedules EndCompletion to take the condition off and reveal the box. The
 * state moves from Active to Completing to Completed, and the checks for Active keep a break from
 * starting twice.
 */
#include "mechanics/ice/IceBoxController.h"

#include "foundation/conditions/IConditionCollectionExtensions.h"
#include "foundation/events/EventsBridge.h"
#include "foundation/logging/LoggerUtils.h"
#include "gameplay/box/BoxComponent.h"
#include "gameplay/grid/Helpers.h"
#include "gameplay/grid/RuleRegistry.h"
#include "gameplay/level/LevelHandler.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"

#include <algorithm>

namespace mechanics {

using namespace Kettlevane::Essentials;
using gameplay::BoxComponent;
using gameplay::Helpers;

namespace {
// One rule set shared by all ice boxes. As a function-local static it is built on first use, so a
// rule can be added during static initialisation in any order.
gameplay::RuleRegistry<IceBoxController::NeighbourSpawnerRule>& SpawnerRules() {
    static gameplay::RuleRegistry<IceBoxController::NeighbourSpawnerRule> rules;
    return rules;
}
} // namespace

void IceBoxVisual::Show(int health, int maxHealth, bool breaking) {
    // One crack for each point lost: with a maximum of 3 and health 1, Crack1 and Crack2 show.
    // Health above the maximum gives none. While breaking, every crack present is shown and the
    // ice body is hidden.
    cracks_ = std::clamp(maxHealth - health, 0, maxHealth);
    breaking_ = breaking;
    // The template's cracks are children "Crack1".."CrackN"; the whole ice fades out while it breaks.
    for (int i = 1; i <= 4; ++i)
        if (platform::Transform* crack = transform()->Find("Crack" + std::to_string(i)))
            crack->gameObject()->SetActive(i <= cracks_ || breaking);
    if (platform::Transform* body = transform()->Find("Ice")) body->gameObject()->SetActive(!breaking);
}

// The returned id is what RemoveNeighbourSpawnerRule needs to take the rule out again.
int IceBoxController::AddNeighbourSpawnerRule(NeighbourSpawnerRule rule) {
    return SpawnerRules().Add(std::move(rule));
}

void IceBoxController::RemoveNeighbourSpawnerRule(int id) {
    SpawnerRules().Remove(id);
}

void IceBoxController::Cleanup() {
    // Drops a pending EndCompletion too, so a break under way does not go on to reveal the box.
    delays_.Clear();
    EventsBridge::UnregisterListener(this);
}

IceBoxController* IceBoxController::Create(BoxComponent& box) {
    auto* ice = box.gameObject()->AddComponent<IceBoxController>();
    ice->Setup(box);
    return ice;
}

void IceBoxController::Setup(BoxComponent& box) {
    box_ = platform::Handle<BoxComponent>(&box);
    settings_ = LevelConditionSettings<IceBoxSettings>();
    // Without settings the ice counts as completed from the start, so it takes no hits and
    // schedules nothing.
    if (!settings_) {
        LoggerUtils::LogError("[IceBoxController] Failed to get IceBoxSettings for box '" + box.gameObject()->name() +
                              "'.");
        SetState(::Kettlevane::Essentials::ConditionState::Completed);
        return;
    }
    SetHealth(settings_->IceHealth);
    // The visual is optional: with no prefab, template or IceBoxVisual the ice still works, only
    // unseen.
    if (!settings_->VisualPrefab.empty() && platform::Templates::Contains(settings_->VisualPrefab))
        if (platform::SceneObject* v = platform::Instantiate(settings_->VisualPrefab, box.transform(), false)) {
            if (auto* visual = v->GetComponent<IceBoxVisual>()) {
                visual_ = platform::Handle<IceBoxVisual>(visual);
                visual->Show(Health(), MaxHealth(), false);
            }
        }
}

void IceBoxController::OnBoxInteracted(BoxComponent* played) {
    BoxComponent* box = Box();
    if (!played || !box || ConditionState() != ::Kettlevane::Essentials::ConditionState::Active) return;
    // Playing the iced box itself breaks the ice at once, whatever health is left.
    if (played == box) {
        CompleteEarly();
        return;
    }
    // Names the ice's own condition, to tell it apart from the others that lock play. While one of
    // those also holds the box, a neighbour's play does not thin the ice.
    static const std::vector<::Kettlevane::Essentials::ConditionType> own{
        ::Kettlevane::Essentials::ConditionType::IceBox};
    if (IConditionCollectionExtensions::HasConditionFromList(box, ConditionLocksBoxPlay::Types(), false, false, &own))
        return;
    const auto neighbours = Helpers::GetNeighborBoxes<BoxComponent>(box->transform()->position());
    if (std::find(neighbours.begin(), neighbours.end(), played) != neighbours.end()) UpdateHealth(-1);
}

void IceBoxController::CompleteEarly() {
    if (ConditionState() != ::Kettlevane::Essentials::ConditionState::Active) return;
    StartCompletion();
}

void IceBoxController::OnHealthUpdated() {
    if (IceBoxVisual* visual = Visual()) visual->Show(Health(), MaxHealth(), false);
    ApplyDeadEndRule();
}

void IceBoxController::OnHealthDepleted() {
    if (ConditionState() == ::Kettlevane::Essentials::ConditionState::Active) StartCompletion();
}

void IceBoxController::OnConditionAdded(ICondition* condition) {
    (void)condition;
}

// Another condition going away may change which boxes can be played, so the dead end is checked
// again. The ice's own removal needs no check.
void IceBoxController::OnConditionRemoved(ICondition* condition) {
    if (!condition || condition == this) return;
    ApplyDeadEndRule();
}

bool IceBoxController::NeighbourSpawnerCanBring() const {
    BoxComponent* box = Box();
    if (!box) return false;
    for (const auto& [id, rule] : SpawnerRules().Snapshot())
        if (rule(*box)) return true;
    return false;
}

// Ice thins only when a neighbour is played. If no playable box can be reached and no spawner rule
// promises one, it would stay for good, so it breaks early. Health at zero is left to
// OnHealthDepleted.
void IceBoxController::ApplyDeadEndRule() {
    BoxComponent* box = Box();
    if (!box || ConditionState() != ::Kettlevane::Essentials::ConditionState::Active || Health() <= 0) return;
    if (Helpers::HasReachablePlayableBox(box) || NeighbourSpawnerCanBring()) return;
    CompleteEarly();
}

void IceBoxController::StartCompletion() {
    // Leaving Active first makes further hits, depletion and CompleteEarly return without
    // scheduling a second end.
    SetState(::Kettlevane::Essentials::ConditionState::Completing);
    if (IceBoxVisual* visual = Visual()) visual->Show(Health(), MaxHealth(), true);
    BoxComponent* box = Box();
    // A breaking ice box stays unclickable until it is gone: clickable, it would count as playable.
    if (box) box->CanClick = false;
    const float duration = settings_ ? settings_->CompletionDuration : 0;
    // The timer holds a handle, so it does nothing if the controller is gone when it fires.
    platform::Handle<IceBoxController> self(this);
    delays_.Schedule(duration, [self]() {
        if (IceBoxController* ice = self.Get()) ice->EndCompletion();
    });
}

void IceBoxController::EndCompletion() {
    SetState(::Kettlevane::Essentials::ConditionState::Completed);
    if (IceBoxVisual* visual = Visual()) platform::Object::Destroy(visual->gameObject());
    visual_.Reset();
    BoxComponent* box = Box();
    if (!box) return;
    // The condition comes off before the reveal, so the box is no longer iced when TryReveal runs.
    IConditionCollectionExtensions::TryRemoveCondition(box, this, true);
    const platform::Vector3 p = box->transform()->position();
    // Both branches reveal the box; an unreachable one is forced by the second argument, since
    // otherwise it could stay closed with its ice already gone.
    if (!Helpers::IsPositionReachableFromStart(p)) {
        LoggerUtils::LogWarning("IceBox CompletionTaskEnd: box position not reachable; forcing reveal to restore "
                                "interactability.");
        box->TryReveal(0, true, false, -1);
        return;
    }
    box->TryReveal(0, false, false, -1);
}

} // namespace mechanics

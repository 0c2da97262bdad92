/*
 * Moves a condition with health from Active through Completing to Completed and keeps its visual
 * in step. Depletion, Complete and CompleteEarly all lead to CompletionTask, which changes state,
 * waits and then removes the visual.
 */
#include "foundation/contracts/HealthConditionController.h"

#include "foundation/utils/CoreUtils.h"

namespace Kettlevane::Essentials {

using State = ::Kettlevane::Essentials::ConditionState;

void HealthConditionController::OnHealthUpdated() {
    if (auto* visual = Visual()) {
        IHealthConditionVisualExtensions::UpdateHealthCounter(visual, _health);
        visual->OnHealthUpdated();
    }
}

void HealthConditionController::OnHealthDepleted() {
    // The counter is refreshed here because a depleting hit does not go through OnHealthUpdated.
    IHealthConditionVisualExtensions::UpdateHealthCounter(Visual(), _health);
    Complete();
}

float HealthConditionController::CompletionDuration() const {
    return _settings ? _settings->CompletionDuration : 1.5f;
}

void HealthConditionController::Complete() {
    // Only an Active condition starts the task, so further hits at zero health do not start a
    // second completion.
    if (_conditionState == State::Active) CompletionTask().Forget();
}

void HealthConditionController::CompleteEarly() {
    if (_conditionState != State::Active) return;
    // Only the displayed counter becomes 0; _health keeps its value.
    IHealthConditionVisualExtensions::UpdateHealthCounter(Visual(), 0);
    CompletionTask().Forget();
}

platform::Task<void> HealthConditionController::CompletionTask() {
    if (_conditionState != State::Active) co_return;
    CompletionTaskStart();
    // A local copy, so the check after the wait does not read a member of a controller that may be
    // gone.
    const platform::CancellationToken token = cancellationToken;
    // A cancelled token ends the task here, before this object is touched again.
    co_await CoreUtils::Seconds(CompletionDuration(), token);
    if (!token.IsCancellationRequested()) CompletionTaskEnd();
}

void HealthConditionController::CompletionTaskStart() {
    _conditionState = State::Completing;
    if (auto* visual = Visual()) visual->OnHealthDepleted();
}

void HealthConditionController::CompletionTaskEnd() {
    _conditionState = State::Completed;
    if (cancellationToken.IsCancellationRequested()) return;
    if (auto* visual = Visual()) visual->DestroyVisual();
}

} // namespace Kettlevane::Essentials

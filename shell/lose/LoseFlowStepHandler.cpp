/*
 * Picks the revive screen's pages for one loss and shows them one at a time. ResolveSteps has to
 * run first: it gathers the active pages, sorts them, sets the limit and shows the first. Each
 * later TryShowNextStep goes one page further until the limit is reached.
 */
#include "shell/lose/LoseFlowStepHandler.h"

#include "shell/lose/LoseFlowAnalytics.h"
#include "shell/lose/LoseFlowConfig.h"
#include "shell/lose/LoseFlowStepCoreStreak.h"
#include "shell/streak/CoreStreakService.h"

#include <algorithm>

namespace shell {

int LoseFlowStepLives::Priority() const {
    return GetLoseFlowPriorityConfig()->livesPriority;
}

int LoseFlowStepCoreStreak::Priority() const {
    return GetLoseFlowPriorityConfig()->coreStreakPriority;
}

bool LoseFlowStepCoreStreak::IsActive() const {
    // Until Construct has handed over a service the page counts as inactive and is left out.
    return _coreStreakService && _coreStreakService->IsUnlockedAndEnabled() && _coreStreakService->IsStreakFull();
}

void LoseFlowStepHandler::ResolveSteps(bool suppressAnalytics) {
    _activeSteps.clear();
    _currentStep = 0;
    _suppressAnalytics = suppressAnalytics;
    const auto config = GetLoseFlowPriorityConfig();
    HideAllSteps();
    // IsActive is asked here only, so a page that becomes active later has to wait for the next
    // ResolveSteps.
    CollectActiveSteps();
    // Equal priorities keep no fixed order among themselves, as the pages are authored to allow.
    std::sort(_activeSteps.begin(), _activeSteps.end(),
              [](const auto& a, const auto& b) { return a->Priority() < b->Priority(); });
    const int reserved = GetReservedShowCount();
    const int others = static_cast<int>(_activeSteps.size()) - reserved;
    // With one reserved page, four others and a maxShowCount of 3 the limit is 1 + min(3, 4) = 4.
    // It counts from the front of the sorted list, so a reserved page needs a low priority to be
    // sure of its place.
    _maxSteps = reserved + std::min(std::max(config->maxShowCount, 0), others);
    TryShowNextStep();
}

bool LoseFlowStepHandler::TryShowNextStep() {
    // Tested before anything is hidden, so the last page stays on screen when none follows.
    if (_currentStep >= _maxSteps || _currentStep >= static_cast<int>(_activeSteps.size())) return false;
    HideAllSteps();
    LoseFlowStep* step = _activeSteps[static_cast<std::size_t>(_currentStep)].Get();
    // A page gone since it was collected still uses up its turn: nothing is shown or reported, yet
    // the call returns true.
    if (step) {
        step->Show();
        if (!_suppressAnalytics) LoseFlowAnalytics::TriggerNextLoseFlowStep(step->AnalyticsName());
    }
    ++_currentStep;
    return true;
}

void LoseFlowStepHandler::HideAllSteps() {
    for (const auto& step : steps)
        if (LoseFlowStep* s = step.Get()) s->Hide();
}

void LoseFlowStepHandler::CollectActiveSteps() {
    for (const auto& step : steps)
        if (LoseFlowStep* s = step.Get(); s && s->IsActive()) _activeSteps.push_back(step);
}

int LoseFlowStepHandler::GetReservedShowCount() const {
    return static_cast<int>(std::count_if(_activeSteps.begin(), _activeSteps.end(),
                                          [](const auto& s) { return s.Get() && s->ReserveAdditionalStep(); }));
}

} // namespace shell

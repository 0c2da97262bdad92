// Decides once per loss which pages the revive screen shows and in what order (ascending priority; reserved pages
// do not count against maxShowCount), then shows them one by one.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "shell/lose/LoseFlowStep.h"

#include <vector>

namespace shell {

class LoseFlowStepHandler : public platform::Component {
public:
    std::vector<platform::Handle<LoseFlowStep>> steps;

    void ResolveSteps(bool suppressAnalytics);
    // Shows the next page; false (nothing changes) when none is left.
    bool TryShowNextStep();
    void HideAllSteps();
    void CollectActiveSteps();
    int GetReservedShowCount() const;

    const std::vector<platform::Handle<LoseFlowStep>>& ActiveSteps() const { return _activeSteps; }
    int MaxSteps() const { return _maxSteps; }

private:
    std::vector<platform::Handle<LoseFlowStep>> _activeSteps;
    int _currentStep = 0;
    int _maxSteps = 0;
    bool _suppressAnalytics = false;
};

} // namespace shell

// The page of the revive and quit screens that warns of a full core win streak about to be lost.
#pragma once

#include "shell/lose/LoseFlowStep.h"

#include <string>

namespace shell {

class CoreStreakService;

class LoseFlowStepCoreStreak : public LoseFlowStep {
public:
    void Construct(const CoreStreakService* coreStreakService) { _coreStreakService = coreStreakService; }

    std::string AnalyticsName() const override { return "LoseFlow_CoreStreak"; }
    // Read at every ask, so a configuration change applies at the next loss.
    int Priority() const override;
    bool ReserveAdditionalStep() const override { return false; }
    bool IsActive() const override;

private:
    const CoreStreakService* _coreStreakService = nullptr;
};

} // namespace shell

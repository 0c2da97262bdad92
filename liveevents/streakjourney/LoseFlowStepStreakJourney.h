// The page of the revive and quit screens that warns of a streak journey stage about to be lost, with how far the
// player has come in it ("2/3").
#pragma once

#include "shell/lose/LoseFlowStep.h"

#include "platform/core/Handle.h"

#include <string>

namespace platform::ui {
class Text;
}

namespace liveevents {

class StreakJourneyManager;

class LoseFlowStepStreakJourney : public shell::LoseFlowStep {
public:
    platform::Handle<platform::ui::Text> progress;

    void Construct(const StreakJourneyManager* manager) { _manager = manager; }

    std::string AnalyticsName() const override { return "LoseFlow_lava_journey"; }
    // Read at every ask, so a configuration change applies at the next loss.
    int Priority() const override;
    bool ReserveAdditionalStep() const override { return false; }
    bool IsActive() const override;
    void Show() override;

private:
    const StreakJourneyManager* _manager = nullptr;
};

} // namespace liveevents

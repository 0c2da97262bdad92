// The revive and quit screens' page that warns the race's multiplier will be lost: shown while the player is in a
// run with a multiplier above x1.
#pragma once

#include "shell/lose/LoseFlowStep.h"

#include <functional>
#include <memory>

namespace liveevents {

class LeaderboardRaceManager;

class LoseFlowStepLeaderboardRace : public shell::LoseFlowStep {
public:
    // The page's multiplier row, lit at the current multiplier when the page shows; set by the screen's builder.
    std::function<void(LeaderboardRaceManager&)> ShowMultipliers;

    // The race, asked at each use (the session's race outlives no scene it is shown in).
    void Construct(std::function<LeaderboardRaceManager*()> resolve) { _resolve = std::move(resolve); }
    void Construct(std::shared_ptr<LeaderboardRaceManager> manager) {
        _resolve = [manager] { return manager.get(); };
    }

    std::string AnalyticsName() const override { return "LoseFlow_streak_tournament"; }
    int Priority() const override;
    bool ReserveAdditionalStep() const override { return false; }
    bool IsActive() const override;
    void Show() override;

private:
    LeaderboardRaceManager* Manager() const { return _resolve ? _resolve() : nullptr; }
    std::function<LeaderboardRaceManager*()> _resolve;
};

} // namespace liveevents

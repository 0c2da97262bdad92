/*
 * Adds a race page to the lose flow: IsActive decides whether the page is wanted, and Show lights
 * the multiplier row before handing over to the base step. Both need a race and the row callback.
 */
#include "liveevents/leaderboardrace/LoseFlowStepLeaderboardRace.h"

#include "foundation/logging/LoggerUtils.h"
#include "liveevents/leaderboardrace/LeaderboardRaceManager.h"
#include "shell/lose/LoseFlowConfig.h"

namespace liveevents {

int LoseFlowStepLeaderboardRace::Priority() const {
    return shell::GetLoseFlowPriorityConfig()->leaderboardRacePriority;
}

bool LoseFlowStepLeaderboardRace::IsActive() const {
    auto* manager = Manager();
    return manager && ShowMultipliers && manager->WillLoseProgress();
}

void LoseFlowStepLeaderboardRace::Show() {
    auto* manager = Manager();
    if (manager && manager->IsAlive() && ShowMultipliers) {
        // An exception from the row is logged and stops here, so the base Show below still runs.
        try {
            ShowMultipliers(*manager);
        } catch (...) {
            Kettlevane::Essentials::LoggerUtils::LogException(std::current_exception(), "LoseFlowStepLeaderboardRace");
        }
    }
    LoseFlowStep::Show();
}

} // namespace liveevents

#include "liveevents/leaderboardrace/LoseFlowStepLeaderboardRace.h"

#include "foundation/logging/LoggerUtils.h"
#include "liveevents/leaderboardrace/LeaderboardRaceManager.h"
#include "shell/lose/LoseFlowConfig.h"

namespace liveevents {

int LoseFlowStepLeaderboardRace::Priority() const {
    return shell::GetLoseFlowPriorityConfig()->leaderboardRacePriority;
}

bool LoseFlowStepLeaderboardRace::IsActive() const {
    return _manager && ShowMultipliers && _manager->WillLoseProgress();
}

void LoseFlowStepLeaderboardRace::Show() {
    if (_manager && _manager->IsAlive() && ShowMultipliers) {
        try {
            ShowMultipliers(*_manager);
        } catch (...) {
            Kettlevane::Essentials::LoggerUtils::LogException(std::current_exception(),
                                                              "LoseFlowStepLeaderboardRace");
        }
    }
    LoseFlowStep::Show();
}

} // namespace liveevents

// The race's page in the in-app debugger: the live events' common rows and actions, then the run's start and the
// simulated players' last catch-up.
#pragma once

#include "liveevents/core/LiveOpsDebug.h"

namespace liveevents {

class LeaderboardRaceTolmicDebugger : public LiveOpsTolmicDebugger {
public:
    static constexpr const char* EventName = "leaderboard_race";
    LeaderboardRaceTolmicDebugger(int orderIndex, Resolver resolveManager)
        : LiveOpsTolmicDebugger("Leaderboard Race", orderIndex, std::move(resolveManager)) {}

protected:
    void SetupManagerInfo(platform::debugger::DebuggerScreen& screen, LiveOpsManager& manager) override;
};

} // namespace liveevents

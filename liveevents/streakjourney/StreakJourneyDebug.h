// The streak journey's page in the in-app debugger: the common event rows and actions, then the journey's stage,
// milestones, streaks, join date and whether it is completed or joinable.
#pragma once

#include "liveevents/core/LiveOpsDebug.h"

namespace liveevents {

class StreakJourneyTolmicDebugger : public LiveOpsTolmicDebugger {
public:
    explicit StreakJourneyTolmicDebugger(Resolver resolveManager)
        : LiveOpsTolmicDebugger("Streak Journey", 102, std::move(resolveManager)) {}

protected:
    void SetupManagerInfo(platform::debugger::DebuggerScreen& screen, LiveOpsManager& manager) override;
};

} // namespace liveevents

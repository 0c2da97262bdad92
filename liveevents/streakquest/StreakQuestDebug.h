// The streak quest's page in the in-app debugger: the common event rows and actions, then the run's streaks, the
// players left, its dates, the cooldown end and whether it was won, claimed, joined in this window or joinable.
#pragma once

#include "liveevents/core/LiveOpsDebug.h"

namespace liveevents {

class StreakQuestTolmicDebugger : public LiveOpsTolmicDebugger {
public:
    explicit StreakQuestTolmicDebugger(Resolver resolveManager)
        : LiveOpsTolmicDebugger("Streak Quest", 101, std::move(resolveManager)) {}

protected:
    void SetupManagerInfo(platform::debugger::DebuggerScreen& screen, LiveOpsManager& manager) override;
};

} // namespace liveevents

/*
 * Adds the journey's live rows below the common event rows. The labels hold functions that read
 * the manager again whenever they are evaluated, except the milestone row, whose number is fixed
 * at setup. Each function checks for a missing manager or state itself, so the page also works
 * before the state is loaded.
 */
#include "liveevents/streakjourney/StreakJourneyDebug.h"

#include "liveevents/streakjourney/StreakJourneyManager.h"
#include "platform/text/Format.h"

namespace liveevents {

void StreakJourneyTolmicDebugger::SetupManagerInfo(platform::debugger::DebuggerScreen& screen,
                                                   LiveOpsManager& manager) {
    LiveOpsTolmicDebugger::SetupManagerInfo(screen, manager);
    // Null when the manager is of another type; the rows then show their placeholders.
    auto* m = dynamic_cast<StreakJourneyManager*>(&manager);
    const auto row = [m](auto read) {
        // Captured by value because the returned function runs after this call has ended. The
        // manager is held by plain pointer, so it must outlive the labels.
        return [m, read] { return m && m->State ? std::to_string(read(*m->State)) : std::string("-"); };
    };
    screen.AddLiveLabel("CurrentStage", row([](const StreakJourneyState& s) { return s.CurrentStage; }));
    // Read once, when the page is set up.
    const int milestoneAtSetup = m && m->State ? m->State->CurrentMilestoneInStage : -1;
    screen.AddLiveLabel("CurrentMilestoneInStage", [milestoneAtSetup] { return std::to_string(milestoneAtSetup); });
    screen.AddLiveLabel("ProcessedMilestoneInStage",
                        row([](const StreakJourneyState& s) { return s.ProcessedMilestoneInStage; }));
    // The milestones the current stage asks for.
    screen.AddLiveLabel("MilestoneCount", [m] {
        const StreakJourneyStageConfig* stage = m ? m->GetCurrentStageConfig() : nullptr;
        return stage ? std::to_string(stage->MilestonesCount) : std::string("-");
    });
    screen.AddLiveLabel("CurrentStreak", row([](const StreakJourneyState& s) { return s.CurrentStreak; }));
    screen.AddLiveLabel("MaxStreak", row([](const StreakJourneyState& s) { return s.MaxStreak; }));
    screen.AddLiveLabel("RunJoinedDate", [m] {
        const auto joined = m && m->State ? m->State->CurrentRunJoinedDate() : std::nullopt;
        return joined ? platform::Format("{0}", *joined) : std::string("(none)");
    });
    screen.AddLiveLabel("HasCompletedJourney",
                        [m] { return std::string(m && m->HasJourneyCompletedRaw() ? "True" : "False"); });
    screen.AddLiveLabel("CanBeJoined", [m] { return std::string(m && m->CanBeJoined() ? "True" : "False"); });
}

} // namespace liveevents

/*
 * Adds the streak quest's rows to the debugger after the common ones. Each row is a callback, not
 * a fixed string, so it reads the manager when it is run. Where there is nothing to read, counts
 * give "-", dates "(none)" and flags "False".
 */
#include "liveevents/streakquest/StreakQuestDebug.h"

#include "liveevents/streakquest/StreakQuestManager.h"
#include "platform/text/Format.h"

namespace liveevents {

void StreakQuestTolmicDebugger::SetupManagerInfo(platform::debugger::DebuggerScreen& screen, LiveOpsManager& manager) {
    LiveOpsTolmicDebugger::SetupManagerInfo(screen, manager);
    // A manager of another type gives null here; the rows are still added and show their
    // placeholders.
    auto* m = dynamic_cast<StreakQuestManager*>(&manager);
    // The callback holds the manager and looks up the state at each read, because `ClearData`
    // replaces the state object and a kept pointer to the old one would go stale.
    const auto count = [m](auto read) {
        return [m, read] { return m && m->State ? std::to_string(read(*m->State)) : std::string("-"); };
    };
    const auto date = [](std::optional<platform::DateTime> d) {
        return d ? platform::Format("{0}", *d) : std::string("(none)");
    };
    const auto flag = [](bool value) { return std::string(value ? "True" : "False"); };
    screen.AddLiveLabel("CurrentStreak", count([](const StreakQuestState& s) { return s.CurrentStreak; }));
    screen.AddLiveLabel("ProcessedStreak", count([](const StreakQuestState& s) { return s.ProcessedStreak; }));
    screen.AddLiveLabel("MaxStreak", count([](const StreakQuestState& s) { return s.MaxStreak; }));
    screen.AddLiveLabel("RemainingPlayers", count([](const StreakQuestState& s) { return s.RemainingPlayers; }));
    screen.AddLiveLabel("RunJoinedDate",
                        [m, date] { return date(m && m->State ? m->State->CurrentRunStartDate() : std::nullopt); });
    screen.AddLiveLabel("TerminatedDate", [m, date] {
        return date(m && m->State ? m->State->CurrentRunTerminatedDate() : std::nullopt);
    });
    screen.AddLiveLabel("CooldownEndDate", [m, date] { return date(m ? m->CooldownEndDate() : std::nullopt); });
    screen.AddLiveLabel("HasWonLastRun", [m, flag] { return flag(m && m->HasWonLastRun()); });
    screen.AddLiveLabel("HasClaimedRewards", [m, flag] { return flag(m && m->HasClaimedRewards()); });
    screen.AddLiveLabel("HasUnclaimedRewards", [m, flag] { return flag(m && m->HasUnclaimedRewards()); });
    screen.AddLiveLabel("Participated", [m, flag] { return flag(m && m->HasAlreadyParticipatedInWindow()); });
    // Reading this row also refreshes the manager's cooldown end, as `CanBeJoined` does that
    // before it answers.
    screen.AddLiveLabel("CanBeJoined", [m, flag] { return flag(m && m->CanBeJoined()); });
}

} // namespace liveevents

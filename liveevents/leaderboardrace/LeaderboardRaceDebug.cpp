/*
 * Adds two rows to the event page after the base class's own. Each is a callback that reads the
 * race state when called, and a missing state or date shows as "(none)".
 */
#include "liveevents/leaderboardrace/LeaderboardRaceDebug.h"

#include "liveevents/leaderboardrace/LeaderboardRaceManager.h"

namespace liveevents {

namespace {
std::string DateText(const std::optional<platform::DateTime>& date) {
    return date ? date->ToString() : std::string("(none)");
}
} // namespace

void LeaderboardRaceTolmicDebugger::SetupManagerInfo(platform::debugger::DebuggerScreen& screen,
                                                     LiveOpsManager& manager) {
    LiveOpsTolmicDebugger::SetupManagerInfo(screen, manager);
    // Null for another manager type; the labels keep this raw pointer, so the manager must outlive
    // them.
    auto* race = dynamic_cast<LeaderboardRaceManager*>(&manager);
    screen.AddLiveLabel("RunStartDate", [race] {
        return DateText(race && race->State() ? race->State()->CurrentRunStartDate() : std::nullopt);
    });
    screen.AddLiveLabel("LastBotUpdate", [race] {
        return DateText(race && race->State() ? race->State()->LastBotUpdateDate() : std::nullopt);
    });
}

} // namespace liveevents

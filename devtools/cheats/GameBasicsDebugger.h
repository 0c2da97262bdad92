// "Game Cheats", the first page of the in-app debugger: read and overwrite the player's level, coins, lives,
// infinite lives, install age and booster stocks; win or lose the level; hide parts of the scene for screenshots;
// wipe the progression; and the stored developer overrides of the revive and the level track. Records change only
// through the services that own them. Typed numbers are 32-bit integers; anything else is ignored.
#pragma once

#include "platform/debugger/DebuggerPage.h"

#include <cstdint>
#include <optional>
#include <string>

namespace devtools {

class GameBasicsDebugger final : public platform::debugger::CustomDebugger {
public:
    std::string Title() const override { return "Game Cheats"; }
    int OrderIndex() const override { return 0; }
    void SetupScreen(platform::debugger::DebuggerScreen& screen) override;

    // A typed number: optional spaces and sign, digits, within the 32-bit range; nothing otherwise.
    static std::optional<std::int32_t> ParseNumber(const std::string& text);

    // The actions of the rows, also for tests and scripts.
    static void SetLevel(std::int32_t level);
    static void SetDaysSinceInstall(std::int32_t days);
    static void AddInfiniteLivesMinutes(std::int32_t minutes);
    static void ClearInfiniteLives();
    static void SetBooster(const std::string& name, std::int32_t amount);
    static void ShowInterface(bool show);
    static void ShowBoosters(bool show);
    static void ShowBackground(bool show);
    static void ResetProgression();
};

} // namespace devtools

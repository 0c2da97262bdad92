// The records side of the start-up check that runs once per process start, after every start-up service: a new
// player gets lives at the cap and the first-launch coins; a returning player who left a level within 599 s (with
// lives left and no infinite lives) loses one life, lives regenerate for the time away, and a missing install day or
// hour is repaired. Then the first real scene is chosen.
#pragma once

#include <cstdint>
#include <string>

namespace shell {

enum class BootTarget { GamePlay, MainMenu };

class FirstLaunchCheck {
public:
    static constexpr std::uint32_t QuitDuringPlaySeconds = 599;
    // Levels from this zero-based index on start in the main menu.
    static constexpr int MainMenuFromLevel = 16;

    // Loads Progression and GeneralSettings afresh and marks the free first revive used (saved with the next save of
    // the record). True for a returning player.
    static bool Begin();
    // A returning player: the life for a level quit mid-play, regeneration, the install time repair.
    static void RepairReturningPlayer();
    // The scene a returning player starts in.
    static BootTarget ReturningPlayerTarget();
    // A new player: version, lives at the cap, the first-launch coins, install time, haptics off; both records saved.
    static void SetUpNewPlayer();
};

} // namespace shell

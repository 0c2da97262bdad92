// Ending the level being played at once, through the level's own messages, as the WIN and LOSE buttons and the cheat
// page do: everything that follows a real win or loss (screens, rewards, live events, analytics) reacts as usual.
#pragma once

namespace devtools {

struct DebugLevelEnd {
    // `Completed` for the current level, every other field 0.
    static void Win();
    // `Failed` for the current level, no moves and no revives used.
    static void Lose();
};

} // namespace devtools

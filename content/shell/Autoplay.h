// The game played by itself through taps, as a player would: every window and pop-up is answered by its first
// visible way on (Claim, Continue, Play, Join, else Close; never a purchase for real money), the game screen's end
// goes on (continue after a win; after a loss the revive is declined and the level restarted), the main menu plays
// the next level, and on the board the bot's choice is tapped.
#pragma once

#include "platform/core/Engine.h"

#include <string>

namespace platform {
class SceneObject;
}

namespace content::shell {

class Autoplay {
public:
    // Adds the autoplay to the engine's frame, before the physics step. With `loseLevelIndex` at 0 or above (a
    // developer run, which has the developer tools' LOSE button), the first try of the level of that index in the
    // progression is given up through that button and the player goes home from the failed screen, so that a
    // scripted run can show what a loss does; the level's next try is the bot's first.
    static void Install(platform::Engine& engine, int loseLevelIndex = -1);

    // The names of the buttons that take a window on, in the order they are preferred.
    static const std::vector<std::string>& WindowButtonOrder();
    // The path ("Canvas/Panel/Button") of the button autoplay taps in the top open window or pop-up now; empty when
    // none is open or it has no visible way on.
    static std::string WindowWayOn();
    // True while a window or a pop-up of the menu is open.
    static bool WindowOpen();
    // Boards left through the settings because they stopped changing (neither won nor lost).
    static int StalledBoards();
    // The path from the root of the object's hierarchy.
    static std::string PathOf(const platform::SceneObject& object);
};

} // namespace content::shell

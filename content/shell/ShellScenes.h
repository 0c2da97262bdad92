// The game's three scenes as the executable runs them: the boot scene (loading bar and start-up handler), the
// gameplay scene (the board with the game manager, the ads wrapper and the level's end), and the main menu (the
// least a returning player needs: the next level, coins and lives, and a play button).
#pragma once

#include "foundation/session/SessionInitializer.h"

#include <memory>

namespace content::shell {

struct ShellSceneNames {
    static constexpr const char* Boot = "Boot";
    static constexpr const char* GamePlay = "GamePlay";
    static constexpr const char* MainMenu = "MainMenu";
};

// Registers the three scenes; the boot scene's handler runs `initializer`'s start-up services.
void RegisterShellScenes(std::shared_ptr<Kettlevane::Essentials::SessionInitializer> initializer);

} // namespace content::shell

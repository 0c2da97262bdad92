// Leaving a level from the in-game settings: a quit while the level is being played counts as a lost level (the
// loss is confirmed and reported with the reason "quit", one life is taken), then the main menu loads, after an
// interstitial when one is due. A quit after the level has ended costs nothing.
#pragma once

#include <string>

namespace shell {

class GameplayQuitHandler {
public:
    static constexpr const char* LifePlacement = "quit_during_play";

    explicit GameplayQuitHandler(std::string mainMenuScene) : _mainMenuScene(std::move(mainMenuScene)) {}

    void QuitToMainMenu();
    static bool IsQuitDuringActiveGameplay();
    static void ApplyQuitDuringPlayAsLevelFail();
    static void TryDecreaseLifeForQuitDuringPlay();
    void LoadMainMenu();

private:
    std::string _mainMenuScene;
};

} // namespace shell

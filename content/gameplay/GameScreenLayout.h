// The gameplay scene's interface built in code, in the canvas's 1080 × 1920 units (readable at 540 × 960): the top bar
// with the level, coins and lives, the booster bar, the complete screen, the revive screen with its out-of-space and
// lives pages, the soft revive, the level-failed screen, and the lose flow that runs them.
// Paths: "GameCanvas/TopBar/<Level|Coins|Lives>", "GameCanvas/Boosters/<Shuffle|Magnet|Cannon>",
// "GameCanvas/Complete/Panel/Continue", "GameCanvas/Revive/Panel/<Pay|Close|Pages/OutOfSpace|Pages/Lives>",
// "GameCanvas/LevelFailed/Panel/<Restart|Home|Refill>".
#pragma once

#include "platform/core/Handle.h"

namespace platform {
class SceneObject;
namespace ui {
class Text;
}
} // namespace platform

namespace shell {
class LoseFlowUIHandler;
class UIHandler;
class UILevelFailed;
class UILives;
class UIReviveScreen;
class UIPowerUpButton;
} // namespace shell

namespace content::gameplay {

struct GameScreenRefs {
    platform::Handle<platform::SceneObject> canvas;
    platform::Handle<::shell::UIHandler> screen;
    platform::Handle<::shell::LoseFlowUIHandler> loseFlow;
    platform::Handle<::shell::UIReviveScreen> revive;
    platform::Handle<::shell::UILevelFailed> levelFailed;
    platform::Handle<::shell::UILives> lives;
    platform::Handle<::shell::UIPowerUpButton> boosters[3];
};

// Builds the interface in the active scene (a gameplay scene built by GameplayScene).
GameScreenRefs BuildGameScreen();

// A button's caption stays on one line and shrinks (down to half its size) when a translation is wider than the
// button, so no word is ever broken.
void ShrinkToFitOneLine(platform::ui::Text& text);

} // namespace content::gameplay

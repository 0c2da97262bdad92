/*
 * Chooses between two panels: ResolveState, run at each enable, hides both, lets the core streak
 * claim the screen first and falls back to the lives content. Hiding comes first so that a panel
 * left on from the last time cannot stay beside the new one.
 */
#include "shell/lose/QuickRestartScreen.h"

#include "shell/localization/Localization.h"
#include "shell/screen/ScreenObjects.h"

namespace shell {

void QuickRestartScreen::ResolveState() {
    HideAllScreens();
    if (TryShowCoreStreakScreen()) return;
    SetActive(livesScreen, true);
}

void QuickRestartScreen::HideAllScreens() {
    SetActive(livesScreen, false);
    SetActive(coreStreakScreen, false);
}

// Returns true only once the streak panel has been asked to show; a streak of 0, no service or no
// panel leaves the lives content to the caller.
bool QuickRestartScreen::TryShowCoreStreakScreen() {
    if (!coreStreakScreen.Alive() || !_coreStreakService || !_coreStreakService->IsUnlockedAndEnabled() ||
        _coreStreakService->CurrentStreak() <= 0)
        return false;
    SetActive(coreStreakScreen, true);
    UpdateCoreStreakScreen();
    return true;
}

void QuickRestartScreen::UpdateCoreStreakScreen() {
    const bool full = _coreStreakService && _coreStreakService->IsStreakFull();
    if (platform::ui::Image* image = coreStreakBackgroundImage.Get())
        image->sprite = full ? coreStreakFullBackgroundSprite : coreStreakBackgroundSprite;
    if (Translator* translator = coreStreakTranslator.Get()) {
        translator->key = full ? OutOfSpaceFullKey : OutOfSpaceKey;
        translator->Translate();
    }
}

} // namespace shell

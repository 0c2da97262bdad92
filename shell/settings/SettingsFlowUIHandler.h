// The settings during a level: the panel opens over the paused board and closes back to play; its quit button
// shows the quit screen's warning pages (chosen as for a lost level, without analytics) and the last confirm leaves
// to the main menu, a quit during play counting as a lost level.
#pragma once

#include "foundation/messaging/GameEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "shell/lose/LoseFlowStepHandler.h"
#include "shell/menu/GameplayQuitHandler.h"

#include <memory>
#include <string>

namespace platform::ui {
class Button;
}

namespace shell {

class UISettings;

class UISettingsQuitScreen : public platform::Component {
public:
    platform::Handle<LoseFlowStepHandler> loseFlowStepHandler;

    void ResolveSteps();
    bool TryShowNextStep();
};

class SettingsFlowUIHandler : public platform::Component {
public:
    static constexpr float ControlsDelaySeconds = 0.2f;

    std::string mainMenuScene = "MainMenu";
    platform::Handle<UISettings> settings;
    platform::Handle<UISettingsQuitScreen> settingsQuitScreen;
    platform::Handle<platform::ui::Button> toggleSettingsButton, quitButton, closeStepButton, playOnButton;

    void OnSettingsToggle();
    void OnSettingsQuitPressed();
    void OnCloseStepButtonPressed();
    void OnPlayOnPressed();
    void DelayUIControls();
    // Esc, the phone's back key, during a level: closes the quit screen or the panel when one is open, else opens
    // the panel (the game pauses). Nothing while the gear is not offered.
    void OnBackPressed();
    // The gear is offered while the level is played; the revive screen, the lose flow and the win panel are left
    // through their own buttons (a quit from there would skip the loss they announce).
    bool GearOffered() const { return gearOffered_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void RegisterButtonActions();
    void UnregisterButtonActions();
    void OfferGear(bool offered);
    void OnLevelEnded(const Kettlevane::Essentials::GameEvents::Failed&) { OfferGear(false); }
    void OnLevelWon(const Kettlevane::Essentials::GameEvents::Completed&) { OfferGear(false); }
    void OnRevived(const Kettlevane::Essentials::GameEvents::Revive&) { OfferGear(true); }
    bool gearOffered_ = true;
    bool bound_ = false;

    std::unique_ptr<GameplayQuitHandler> _gameplayQuitHandler;
    platform::EventToken toggleToken_ = 0, quitToken_ = 0, closeStepToken_ = 0, playOnToken_ = 0;
};

} // namespace shell

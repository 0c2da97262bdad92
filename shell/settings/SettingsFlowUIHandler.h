// The settings during a level: the panel opens over the paused board and closes back to play; its quit button
// shows the quit screen's warning pages (chosen as for a lost level, without analytics) and the last confirm leaves
// to the main menu, a quit during play counting as a lost level.
#pragma once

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

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void RegisterButtonActions();
    void UnregisterButtonActions();

    std::unique_ptr<GameplayQuitHandler> _gameplayQuitHandler;
    platform::EventToken toggleToken_ = 0, quitToken_ = 0, closeStepToken_ = 0, playOnToken_ = 0;
};

} // namespace shell

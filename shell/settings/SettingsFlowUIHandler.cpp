/*
 * Runs the settings panel and the quit screen during a level, from the buttons, the back key and
 * the level's events. Opening the panel stops game time; closing it or choosing to play on starts
 * it again. The quit button trades the panel for the quit screen, whose close button walks through
 * the lose flow's steps before leaving for the main menu. Button and bus subscriptions are made in
 * Awake and undone in OnDestroy.
 */
#include "shell/settings/SettingsFlowUIHandler.h"

#include "foundation/messaging/MessageBusStatic.h"
#include "gameplay/controls/Controls.h"
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "shell/menu/BackKey.h"
#include "shell/menu/UIMainMenu.h"

namespace shell {

namespace {
void Show(const platform::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}
} // namespace

void UISettingsQuitScreen::ResolveSteps() {
    if (LoseFlowStepHandler* h = loseFlowStepHandler.Get()) h->ResolveSteps(true);
}

// False both when the steps are used up and when no step handler is set; the caller then quits to
// the main menu.
bool UISettingsQuitScreen::TryShowNextStep() {
    LoseFlowStepHandler* h = loseFlowStepHandler.Get();
    return h && h->TryShowNextStep();
}

void SettingsFlowUIHandler::Awake() {
    _gameplayQuitHandler = std::make_unique<GameplayQuitHandler>(mainMenuScene);
    Show(settings.Get(), false);
    Show(settingsQuitScreen.Get(), false);
    RegisterButtonActions();
    auto& bus = Kettlevane::Essentials::MessageBusStatic::Bus();
    bus.Bind<Kettlevane::Essentials::GameEvents::Failed>(this, &SettingsFlowUIHandler::OnLevelEnded);
    bus.Bind<Kettlevane::Essentials::GameEvents::Completed>(this, &SettingsFlowUIHandler::OnLevelWon);
    bus.Bind<Kettlevane::Essentials::GameEvents::Revive>(this, &SettingsFlowUIHandler::OnRevived);
    bound_ = true;
}

void SettingsFlowUIHandler::Start() {
    if (UISettings* s = settings.Get()) s->Apply();
}

void SettingsFlowUIHandler::Update() {
    if (BackKey::Pressed()) OnBackPressed();
}

void SettingsFlowUIHandler::OnDestroy() {
    UnregisterButtonActions();
    // Unbinds from the bus only if Awake got as far as binding, and only once.
    if (!bound_) return;
    bound_ = false;
    auto& bus = Kettlevane::Essentials::MessageBusStatic::Bus();
    bus.UnBind<Kettlevane::Essentials::GameEvents::Failed>(this, &SettingsFlowUIHandler::OnLevelEnded);
    bus.UnBind<Kettlevane::Essentials::GameEvents::Completed>(this, &SettingsFlowUIHandler::OnLevelWon);
    bus.UnBind<Kettlevane::Essentials::GameEvents::Revive>(this, &SettingsFlowUIHandler::OnRevived);
}

void SettingsFlowUIHandler::OfferGear(bool offered) {
    // Kept even without a gear button, because OnBackPressed relies on it to ignore the key.
    gearOffered_ = offered;
    if (platform::ui::Button* gear = toggleSettingsButton.Get()) gear->gameObject()->SetActive(offered);
    if (offered) return;
    // The level has ended under an open panel or quit screen: the end's own screens take over.
    Show(settings.Get(), false);
    Show(settingsQuitScreen.Get(), false);
}

void SettingsFlowUIHandler::OnBackPressed() {
    if (!gearOffered_) return;
    UISettingsQuitScreen* quit = settingsQuitScreen.Get();
    // The quit screen takes the key first, and back there means play on; otherwise the key works
    // like the gear button.
    if (quit && quit->gameObject()->activeSelf()) {
        OnPlayOnPressed();
        return;
    }
    OnSettingsToggle();
}

void SettingsFlowUIHandler::RegisterButtonActions() {
    const auto self = platform::Handle<SettingsFlowUIHandler>(this);
    auto bind = [&](const platform::Handle<platform::ui::Button>& button, platform::EventToken& token,
                    void (SettingsFlowUIHandler::*action)()) {
        // A button that is not set is skipped, and its token keeps its initial value.
        if (platform::ui::Button* b = button.Get())
            token = b->onClick.Subscribe([self, action] {
                // The subscription belongs to the button, which may outlive this handler, hence
                // the check through the handle.
                if (SettingsFlowUIHandler* h = self.Get()) (h->*action)();
            });
    };
    bind(toggleSettingsButton, toggleToken_, &SettingsFlowUIHandler::OnSettingsToggle);
    bind(quitButton, quitToken_, &SettingsFlowUIHandler::OnSettingsQuitPressed);
    bind(closeStepButton, closeStepToken_, &SettingsFlowUIHandler::OnCloseStepButtonPressed);
    bind(playOnButton, playOnToken_, &SettingsFlowUIHandler::OnPlayOnPressed);
}

void SettingsFlowUIHandler::UnregisterButtonActions() {
    auto unbind = [](const platform::Handle<platform::ui::Button>& button, platform::EventToken& token) {
        if (platform::ui::Button* b = button.Get()) b->onClick.Unsubscribe(token);
        // Resetting the token keeps it from naming a subscription that has ended.
        token = 0;
    };
    unbind(toggleSettingsButton, toggleToken_);
    unbind(quitButton, quitToken_);
    unbind(closeStepButton, closeStepToken_);
    unbind(playOnButton, playOnToken_);
}

void SettingsFlowUIHandler::OnSettingsToggle() {
    UISettings* panel = settings.Get();
    if (!panel) return;
    // The panel's own active flag is the sole record of open or closed, so hiding it elsewhere
    // makes the next toggle open it.
    if (panel->gameObject()->activeSelf()) {
        platform::Time::SetTimeScale(1);
        Show(panel, false);
        return;
    }
    // Time stays stopped when the player moves on to the quit screen, as OnSettingsQuitPressed
    // leaves the scale alone; OnPlayOnPressed sets it back to 1.
    platform::Time::SetTimeScale(0);
    Show(panel, true);
    DelayUIControls();
}

void SettingsFlowUIHandler::DelayUIControls() {
    if (auto* controls = platform::FindObjectOfType<gameplay::Controls>())
        controls->SetUIPreventTimer(ControlsDelaySeconds);
}

void SettingsFlowUIHandler::OnSettingsQuitPressed() {
    Show(settings.Get(), false);
    UISettingsQuitScreen* quit = settingsQuitScreen.Get();
    Show(quit, true);
    // The steps are worked out after the screen is switched on and afresh at each opening, so
    // TryShowNextStep goes by the current state of the level.
    if (quit) quit->ResolveSteps();
}

void SettingsFlowUIHandler::OnCloseStepButtonPressed() {
    UISettingsQuitScreen* quit = settingsQuitScreen.Get();
    // Each press shows one further step while there is one; the first press that finds none quits.
    if (quit && quit->TryShowNextStep()) return;
    if (_gameplayQuitHandler) _gameplayQuitHandler->QuitToMainMenu();
}

void SettingsFlowUIHandler::OnPlayOnPressed() {
    platform::Time::SetTimeScale(1);
    Show(settingsQuitScreen.Get(), false);
    // Holds the board's controls back for a moment, so the tap on this button is not also taken as
    // a move.
    DelayUIControls();
}

} // namespace shell

// The main menu's controller and its settings panel. The menu starts its task flow on its first frame, starts a
// level with "Play" when the player has a life (or opens the no-lives pop-up), sells one full refill of lives for
// coins, and switches between its screens. The settings panel switches sound and haptics, opens the privacy
// settings and, when the remote configuration enables it, the redeem pop-up.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/tasks/Task.h"
#include "shell/shop/OfferFlowHooks.h"
#include "shell/windows/Window.h"

#include <functional>
#include <string>
#include <vector>

namespace platform::ui {
class Button;
class TextLinkHandler;
} // namespace platform::ui
namespace Kettlevane::Windows {
class WindowManager;
}

namespace shell {

class UISettings : public platform::Component {
public:
    // Each holds, somewhere below it, a child named "Cross" shown while that feature is off.
    platform::Handle<platform::SceneObject> HapticsToggle, SoundsToggle;
    platform::Handle<platform::SceneObject> RestorePurchaseBtn;
    platform::Handle<platform::ui::Button> redeemButton;
    platform::Handle<platform::SceneObject> redeemButtonContainer;

    void Construct(Kettlevane::Windows::WindowManager* windowManager) { _windowManager = windowManager; }
    // The stored switches take effect.
    void Apply();
    void OnHapticsToggled(bool disabled);
    void OnSoundToggled(bool disabled);
    void OnToggleHaptics();
    void OnToggleSounds();
    void OnGDPRClicked();
    void RestorePurchases();
    void OnRedeemClicked();
    // A code was accepted: back to the main menu, where the rewards fly in.
    void OnRedeemSucceeded();
    void UpdateRedeemButtonVisibility();
    // Parent first, then depth first, inactive objects included.
    static platform::SceneObject* FindObject(platform::SceneObject* parent, const std::string& name);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Kettlevane::Windows::WindowManager* _windowManager = nullptr;
    platform::EventToken redeemToken_ = 0;
};

// The settings panel as a window of the main menu, opened through the window manager.
class SettingsWindow : public Kettlevane::Windows::Window {
protected:
    void StartShowProcess() override;
};

class UIMainMenu : public platform::Component {
public:
    static constexpr const char* PlayPlacement = "extra_life_menu";

    std::string GamePlayScene = "GamePlay";
    std::vector<platform::Handle<platform::SceneObject>> MenuScreens;
    std::vector<platform::Handle<platform::ui::Button>> MenuButtons;
    platform::Handle<platform::SceneObject> NoLivesPopup;
    // Asks before the game is left with the back key.
    platform::Handle<platform::SceneObject> QuitPopup;
    platform::Handle<UISettings> _settings;

    void Play();
    void OnGetHeartBtnPressed();
    void ShowMenuScreen(int index);
    // The shop screen (index 1), the shop opened in the menu with `placement`.
    void ShowShopScreen(const std::string& placement = "shop_main_menu");
    void CloseNoLivesPopup();
    // Esc, the phone's back key: closes the top window or pop-up, else asks before the game quits.
    void OnBackPressed();
    void ConfirmQuit();
    void CancelQuit();
    int HeartPrice() const { return _heartPrice; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    int _heartPrice = 0;
    platform::Task<void> flow_;
    // The out-of-coins offer of the get-heart button (made on first use, disposed with the menu).
    std::shared_ptr<shell::IBlockerOfferFlow> _oocOfferFlow;
};

// Opens the link under the pointer in its rich text. Links come from localisation and live-operations data, so only
// https (and mailto, for the support address) are opened, through the platform's URL opener; anything else is
// refused and logged.
class HyperLinkOpener : public platform::Component {
public:
    // Hands a URL to the platform (argv-style, never through a shell); false when it could not.
    using Opener = std::function<bool(const std::string& url)>;
    static void SetOpener(Opener opener) { opener_() = std::move(opener); }

    // The platform's link rules (platform/device/LinkRules.h).
    static bool IsAllowedLink(const std::string& url);
    // Opens an allowed link; anything else, or no opener, is refused and logged. False when not opened.
    static bool Open(const std::string& url);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static Opener& opener_();
    platform::EventToken token_ = 0;
};

} // namespace shell

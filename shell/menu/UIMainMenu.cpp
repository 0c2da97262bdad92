/*
 * Drives the main menu: the settings switches, play and the purchase of lives, the change of
 * screens, the back key and the links in texts. Start reads the life price, applies the stored
 * settings and launches the task flow, which leaving for a level or destroying the menu cancels.
 * Play is the single way into a level, and a successful purchase ends in it too. Services, windows
 * and the shop are reached through hooks or instances that may be absent, so most calls test for
 * them first.
 */
#include "shell/menu/UIMainMenu.h"
#include "shell/shop/IShopPanel.h"

#include "shell/menu/RestorePurchasesHook.h"

#include "foundation/logging/LoggerUtils.h"
#include "foundation/messaging/GameEvents.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "gameplay/feedback/HapticsManager.h"
#include "gameplay/feedback/SoundManager.h"
#include "persistence/inventory/InventoryServiceExtensions.h"
#include "persistence/remoteconfig/RemoteConfigs.h"
#include "persistence/remoteconfig/RemoteConfigsExtensions.h"
#include "persistence/settings/GeneralSettings.h"
#include "platform/core/Application.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Find.h"
#include "platform/core/SceneManager.h"
#include "platform/device/LinkRules.h"
#include "platform/log/Log.h"
#include "platform/sdk/TolmicBrask.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLinkHandler.h"
#include "shell/lives/UILives.h"
#include "shell/menu/BackKey.h"
#include "shell/menu/MainMenuScheduler.h"
#include "shell/settings/SettingsServicesHook.h"
#include "shell/windows/WindowManager.h"

#include <cctype>

namespace shell {

using Kettlevane::Essentials::LoggerUtils;
using persistence::GeneralSettings;
using persistence::InventoryServiceExtensions;

// --- settings ---

platform::SceneObject* UISettings::FindObject(platform::SceneObject* parent, const std::string& name) {
    if (!parent) return nullptr;
    if (parent->name() == name) return parent;
    for (platform::Transform* child : parent->transform()->children())
        if (platform::SceneObject* found = FindObject(child->gameObject(), name)) return found;
    return nullptr;
}

namespace {
// An unset toggle, or one with no "Cross" below it, is left as it is, because FindObject returns
// null for both.
void ShowCross(const platform::Handle<platform::SceneObject>& toggle, bool disabled) {
    if (platform::SceneObject* cross = UISettings::FindObject(toggle.Get(), "Cross")) cross->SetActive(disabled);
}
} // namespace

void UISettings::Awake() {
    if (platform::SceneObject* restore = RestorePurchaseBtn.Get()) restore->SetActive(false);
}

void UISettings::OnEnable() {
    UpdateRedeemButtonVisibility();
    if (platform::ui::Button* b = redeemButton.Get())
        redeemToken_ = b->onClick.Subscribe([self = platform::Handle<UISettings>(this)] {
            if (UISettings* s = self.Get()) s->OnRedeemClicked();
        });
}

void UISettings::OnDisable() {
    if (platform::ui::Button* b = redeemButton.Get()) b->onClick.Unsubscribe(redeemToken_);
    redeemToken_ = 0;
}

void UISettings::UpdateRedeemButtonVisibility() {
    // Hidden unless the player services say the remote switch is on; a failure to read it hides it too.
    bool enabled = false;
    // With no check registered, enabled keeps its false and the button is hidden as well.
    if (const auto& isEnabled = SettingsServicesHook::Current().isRedeemEnabled) {
        try {
            enabled = isEnabled();
        } catch (...) {
            LoggerUtils::LogException(std::current_exception(), "[Settings] Redeem switch.");
        }
    }
    if (platform::SceneObject* container = redeemButtonContainer.Get()) container->SetActive(enabled);
}

void UISettings::Apply() {
    auto settings = GeneralSettings::Load();
    OnHapticsToggled(settings->HapticsDisabled);
    OnSoundToggled(settings->SoundsDisabled);
}

void UISettings::OnHapticsToggled(bool disabled) {
    // The stored flag says "disabled" while the manager takes "enabled", hence the negation: a
    // stored true reaches the manager as false and shows the cross.
    if (gameplay::HapticsManager* h = gameplay::HapticsManager::Instance()) h->EnableDisableHaptics(!disabled);
    ShowCross(HapticsToggle, disabled);
}

void UISettings::OnSoundToggled(bool disabled) {
    if (gameplay::SoundManager* s = gameplay::SoundManager::Instance()) s->EnableDisable(!disabled);
    ShowCross(SoundsToggle, disabled);
}

// Flips the stored flag, saves it and then applies it through the same method that Apply uses, so
// the manager and the cross follow the stored value.
void UISettings::OnToggleHaptics() {
    auto settings = GeneralSettings::Load();
    settings->HapticsDisabled = !settings->HapticsDisabled;
    GeneralSettings::Save(settings);
    OnHapticsToggled(settings->HapticsDisabled);
}

void UISettings::OnToggleSounds() {
    auto settings = GeneralSettings::Load();
    settings->SoundsDisabled = !settings->SoundsDisabled;
    GeneralSettings::Save(settings);
    OnSoundToggled(settings->SoundsDisabled);
}

void UISettings::OnGDPRClicked() {
    platform::sdk::TolmicBrask::ShowGDPRSettings();
}

void UISettings::RestorePurchases() {
    platform::Log::Info("Restore purchases requested");
    if (RestorePurchasesHook::request) RestorePurchasesHook::request();
}

void UISettings::OnRedeemClicked() {
    if (!_windowManager) {
        LoggerUtils::LogException(
            platform::NullReferenceException("[Settings] WindowManager is null — cannot open Redeem."));
        return;
    }
    const auto& open = SettingsServicesHook::Current().openRedeem;
    // False covers both cases: no opener is registered, or the opener reports that it could not
    // open. The callback runs later, when this panel may be gone, so it resolves a handle first.
    const bool opened = open && open(*_windowManager, [self = platform::Handle<UISettings>(this)] {
                            if (UISettings* s = self.Get()) s->OnRedeemSucceeded();
                        });
    if (!opened) platform::Log::Warning("[Settings] Failed to open PopUpRedeem.");
}

void UISettings::OnRedeemSucceeded() {
    // The rewards fly in over the main menu: the settings step aside.
    platform::Time::SetTimeScale(1);
    // A panel that is a window goes through the window's own Close; a plain panel object is just
    // switched off.
    if (auto* window = gameObject()->GetComponent<SettingsWindow>())
        window->Close();
    else
        gameObject()->SetActive(false);
    // Any index but 1 also hides a shop that is still shown, so the player lands on the first
    // screen alone.
    if (UIMainMenu* menu = platform::FindObjectOfType<UIMainMenu>()) menu->ShowMenuScreen(0);
}

void SettingsWindow::StartShowProcess() {
    if (UISettings* s = gameObject()->GetComponent<UISettings>()) {
        // Refreshed before the base class begins to show the window, so the stored settings are
        // already in place by then.
        s->Apply();
        s->UpdateRedeemButtonVisibility();
    }
    Window::StartShowProcess();
}

// --- main menu ---

void UIMainMenu::Awake() {
    platform::Time::SetTimeScale(1);
    platform::Application::SetTargetFrameRate(60);
    // Matches the state that ShowMenuScreen(0) leaves: the button of the screen being shown cannot
    // be pressed.
    if (!MenuButtons.empty())
        if (platform::ui::Button* first = MenuButtons.front().Get()) first->SetInteractable(false);
}

void UIMainMenu::Start() {
    // Read once and kept; the purchase checks compare against this copy, which is 0 until Start
    // has run.
    _heartPrice =
        persistence::RemoteConfigsExtensions::GetData<persistence::ItemPricesData, persistence::ItemPricesConfig>()
            ->OneMoreLifePrice;
    if (UISettings* s = _settings.Get()) s->Apply();
    // Comes after the price and the settings are in place. Nothing here awaits the task, so the
    // menu goes on while the flow runs.
    flow_ = MainMenuScheduler::Init();
}

void UIMainMenu::Update() {
    if (BackKey::Pressed()) OnBackPressed();
}

void UIMainMenu::OnDestroy() {
    // The flow's cancellation source is static and would outlive this menu, so the run is ended
    // here, which also frees the input.
    MainMenuScheduler::Cancel();
    shell::OfferFlowHooks::Dispose(_oocOfferFlow);
}

void UIMainMenu::OnBackPressed() {
    if (auto* manager = Kettlevane::Windows::WindowSystemInstaller::Manager()) {
        const auto& windows = manager->ActiveWindows();
        // Walks from the back of the list and closes the last window that is fully opened,
        // skipping those in another state. Returning right after Close means one press closes one
        // thing, and the iterators are not used again once the list may have changed.
        for (auto it = windows.rbegin(); it != windows.rend(); ++it)
            if (Kettlevane::Windows::Window* window = it->Get();
                window && window->State() == Kettlevane::Windows::WindowState::Opened) {
                window->Close();
                return;
            }
    }
    if (platform::SceneObject* popup = NoLivesPopup.Get(); popup && popup->activeInHierarchy()) {
        CloseNoLivesPopup();
        return;
    }
    platform::SceneObject* quit = QuitPopup.Get();
    if (!quit) return;
    // A toggle, so a second press of the back key takes the question away again.
    quit->SetActive(!quit->activeSelf());
}

void UIMainMenu::ConfirmQuit() {
    platform::Application::Quit();
}

void UIMainMenu::CancelQuit() {
    if (platform::SceneObject* quit = QuitPopup.Get()) quit->SetActive(false);
}

void UIMainMenu::Play() {
    // Tried before the count is read, so a life granted here already counts for this press.
    InventoryServiceExtensions::TryRegenerateLife("regen", true);
    // Lives are only checked here, not taken.
    if (InventoryServiceExtensions::HasInfiniteLives() || InventoryServiceExtensions::GetLifeAmount() >= 1) {
        // Ends the menu's tasks before the scene changes, so they do not run on into the level.
        MainMenuScheduler::Cancel();
        platform::SceneManager::LoadScene(GamePlayScene);
        return;
    }
    // The lives component shows its own pop-up when the scene has one; the menu's handle is the
    // fallback.
    if (UILives* lives = platform::FindObjectOfType<UILives>())
        lives->ShowHideNoLivesPopupMainMenu(true);
    else if (platform::SceneObject* popup = NoLivesPopup.Get())
        popup->SetActive(true);
}

void UIMainMenu::OnGetHeartBtnPressed() {
    const int coins = InventoryServiceExtensions::GetCoinsAmount();
    if (coins >= _heartPrice) {
        InventoryServiceExtensions::SpendCoins(_heartPrice, PlayPlacement, true);
        // Sets the count to the cap and does not add one: with a cap of 5, a player with 0 lives
        // and one with 3 both end at 5 for the same price.
        InventoryServiceExtensions::SetLifeAmount(InventoryServiceExtensions::GetLifeCap(), PlayPlacement, true);
        Play();
        return;
    }
    Kettlevane::Essentials::MessageBusStatic::Bus().Send(Kettlevane::Essentials::GameEvents::OutOfCoins{});
    if (UILives* lives = platform::FindObjectOfType<UILives>()) lives->ShowHideNoLivesPopupMainMenu(false);
    // The out-of-coins offer or the mini shop first; a bought offer buys the life when its coins now suffice.
    auto resume = [self = platform::Handle<UIMainMenu>(this)] {
        UIMainMenu* menu = self.Get();
        // Repeats the coin test from the top of the method. Resuming without enough coins stops
        // here, where calling the purchase regardless would enter the out-of-coins branch again.
        if (menu && InventoryServiceExtensions::GetCoinsAmount() >= menu->_heartPrice) menu->OnGetHeartBtnPressed();
    };
    // True means the offer flow has taken over, so the shop must not open as well.
    if (shell::OfferFlowHooks::TryHandleOutOfCoins(_oocOfferFlow, "shop_get_heart", ShopLocation::menu, resume)) return;
    ShowShopScreen("shop_get_heart");
    platform::Log::Info("Not enough coins to buy heart: " + std::to_string(coins) + " < " +
                        std::to_string(_heartPrice));
}

void UIMainMenu::ShowShopScreen(const std::string& placement) {
    if (IShopPanel* shop = IShopPanel::Instance()) shop->ShowShop(ShopLocation::menu, placement);
    // Index 1 is the one that ShowMenuScreen exempts from hiding the shop, so the shop opened just
    // above stays.
    ShowMenuScreen(1);
}

void UIMainMenu::ShowMenuScreen(int index) {
    if (IShopPanel* shop = IShopPanel::Instance(); shop && index != 1 && shop->IsShown())
        shop->HideShop(ShopLocation::menu);
    // Screens and buttons are paired by position. With three of each and index 1, screen 1 is
    // active and buttons 0 and 2 can be pressed. An index outside the lists turns every screen off
    // and enables every button.
    for (std::size_t i = 0; i < MenuScreens.size(); ++i)
        if (platform::SceneObject* screen = MenuScreens[i].Get()) screen->SetActive(static_cast<int>(i) == index);
    for (std::size_t i = 0; i < MenuButtons.size(); ++i)
        if (platform::ui::Button* b = MenuButtons[i].Get()) b->SetInteractable(static_cast<int>(i) != index);
}

void UIMainMenu::CloseNoLivesPopup() {
    // Both forms are closed, since Play may have opened either one.
    if (UILives* lives = platform::FindObjectOfType<UILives>()) lives->ShowHideNoLivesPopupMainMenu(false);
    if (platform::SceneObject* popup = NoLivesPopup.Get()) popup->SetActive(false);
}

// --- links ---

HyperLinkOpener::Opener& HyperLinkOpener::opener_() {
    // Created on first use, so an opener can be set from start-up code whatever the order of
    // static initialisation.
    static Opener opener;
    return opener;
}

bool HyperLinkOpener::IsAllowedLink(const std::string& url) {
    return platform::device::IsAllowedUrl(url);
}

bool HyperLinkOpener::Open(const std::string& url) {
    // Checked here and not in the click handler, so each caller of Open passes the rule before the
    // opener sees the link.
    if (!IsAllowedLink(url)) {
        platform::Log::Warning("[HyperLinkOpener] Refused a link that is not https or mailto");
        return false;
    }
    if (!opener_()) {
        platform::Log::Warning("[HyperLinkOpener] No URL opener: link not opened");
        return false;
    }
    return opener_()(url);
}

void HyperLinkOpener::Awake() {
    // Open is static, so the handler captures nothing and does not depend on this component's
    // lifetime.
    if (auto* links = gameObject()->GetComponent<platform::ui::TextLinkHandler>())
        token_ = links->onLinkClicked.Subscribe([](const std::string& url) { Open(url); });
}

void HyperLinkOpener::OnDestroy() {
    if (auto* links = gameObject()->GetComponent<platform::ui::TextLinkHandler>())
        links->onLinkClicked.Unsubscribe(token_);
}

} // namespace shell

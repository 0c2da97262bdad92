// Sections: the reference screen and its rows (Row, Screen); the boot scene; the win confetti and the gameplay scene;
// the settings panel, its language choice and window; the core streak's step, information window and module; the
// settings during a level; the main menu; the menu's window registry; RegisterShellScenes.

#include "content/liveevents/leaderboardrace/LeaderboardRaceLooks.h"
#include "content/shell/ShellScenes.h"

#include "content/shell/CoreStreakBar.h"
#include "content/shell/FlightWindows.h"
#include "content/shell/Icons.h"
#include "content/shell/ProfileWindows.h"
#include "content/shell/ShellWidgets.h"
#include "content/offers/HomeScreenOffers.h"
#include "content/offers/OfferWindows.h"
#include "content/shell/PurchaseScreens.h"
#include "content/shell/RvVideoButton.h"
#include "content/shell/ShopScreens.h"
#include "content/shell/UiParts.h"

#include "content/gameplay/GameScreenLayout.h"
#include "content/liveevents/LiveEventLooks.h"
#include "content/gameplay/GameplayScene.h"
#include "content/services/PlayerServiceWindows.h"
#include "content/shell/TutorialLayers.h"
#include "foundation/localization/LocalizationExtention.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "foundation/shared/GameUtils.h"
#include "gameplay/controls/Controls.h"
#include "gameplay/feedback/HapticsManager.h"
#include "gameplay/feedback/SoundManager.h"
#include "levels/loader/LevelServices.h"
#include "liveevents/ui/LiveOpsPlayLevel.h"
#include "persistence/inventory/InventoryServiceExtensions.h"
#include "persistence/remoteconfig/RemoteConfigs.h"
#include "persistence/remoteconfig/RemoteConfigsExtensions.h"
#include "persistence/settings/Progression.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"
#include "platform/render/Screen.h"
#include "platform/text/Format.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/render/Animator.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "offers/shop/ShopScreen.h"
#include "shell/ads/TolmicAds.h"
#include "shell/boot/TolmicGameStartUpHandler.h"
#include "shell/game/GameManager.h"
#include "shell/lives/UILives.h"
#include "shell/localization/Localization.h"
#include "shell/lives/UILives.h"
#include "shell/localization/UILocalizationHelper.h"
#include "shell/menu/LobbyLevelWinRewards.h"
#include "shell/menu/MainMenuLevels.h"
#include "shell/menu/MainMenuScheduler.h"
#include "shell/menu/UIMainMenu.h"
#include "shell/lose/LoseFlowStep.h"
#include "shell/lose/LoseFlowStepCoreStreak.h"
#include "content/liveevents/streakjourney/StreakJourneyLooks.h"
#include "content/liveevents/streakquest/StreakQuestLooks.h"
#include "liveevents/streakjourney/LoseFlowStepStreakJourney.h"
#include "liveevents/streakquest/LoseFlowStepStreakQuest.h"
#include "shell/lose/LoseFlowStepHandler.h"
#include "shell/screen/GameScreen.h"
#include "shell/screen/GameplaySceneContainer.h"
#include "shell/settings/SettingsFlowUIHandler.h"
#include "shell/streak/CoreStreakAnimations.h"
#include "shell/streak/CoreStreakModule.h"
#include "shell/streak/CoreStreakService.h"
#include "shell/streak/CoreStreakWidgets.h"
#include "shell/windows/WindowManager.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace content::shell {

using namespace platform;
using namespace platform::ui;
using Kettlevane::Essentials::MessageBusStatic;
using persistence::InventoryServiceExtensions;
namespace ge = Kettlevane::Essentials::GameEvents;

namespace {
constexpr const char* SettingsWindowTemplate = "UI/SettingsWindow";
constexpr const char* CoreStreakStepTemplate = "UI/CoreStreakStep";
constexpr const char* CoreStreakInfoWindowTemplate = "UI/CoreStreakInfoWindow";
using ::shell::UILocalizationHelper;

// The screens are laid out on the 1080 x 1920 reference, centred: other shapes add room around it.
constexpr float kReferenceWidth = 1080, kReferenceHeight = 1920;

// A child `top` units below the reference screen's top edge, `height` tall, inset left and right.
SceneObject* Row(SceneObject* parent, const std::string& name, float top, float height, float inset = 60) {
    SceneObject* o = CreateUiObject(name, parent);
    auto* rt = o->GetComponent<RectTransform>();
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 1});
    rt->SetAnchoredPosition({0, kReferenceHeight / 2 - top});
    rt->SetSizeDelta({kReferenceWidth - 2 * inset, height});
    return o;
}

SceneObject* Screen(const std::string& name) {
    SceneObject* canvasObject = SceneObject::Create(name);
    canvasObject->AddComponent<Canvas>();
    FitToScreen(canvasObject);
    SceneObject* background = CreateUiObject("Background", canvasObject);
    background->GetComponent<RectTransform>()->StretchToParent();
    AddImage(background, kBackground);
    return canvasObject;
}

void BuildBoot(const std::shared_ptr<Kettlevane::Essentials::SessionInitializer>& initializer) {
    SceneObject* canvas = Screen("BootCanvas");
    SceneObject* title = Row(canvas, "Title", 700, 200);
    AddLabel(title, "<b>Tessaloop</b>", 110, kAccent);
    SceneObject* bar = Row(canvas, "LoadingBar", 1500, 60, 160);
    AddImage(bar, kPanel, SpriteShape::RoundedRect)->sprite.cornerRadius = 30;
    SceneObject* fill = CreateUiObject("Fill", bar);
    fill->GetComponent<RectTransform>()->StretchToParent();
    Image* fillImage = AddImage(fill, kAccent, SpriteShape::RoundedRect);
    fillImage->sprite.cornerRadius = 30;
    fillImage->type = Image::Type::Filled;
    fillImage->fillMethod = Image::FillMethod::Horizontal;

    auto* handler = SceneObject::Create("Start-up Handler")->AddComponent<::shell::TolmicGameStartUpHandler>();
    handler->GamePlayScene = ShellSceneNames::GamePlay;
    handler->MainMenuScene = ShellSceneNames::MainMenu;
    handler->LoaderImg = Handle<Image>(fillImage);
    handler->Construct(initializer);
}

void BuildGameplaySettings();

// The confetti a win throws over the board: pieces of every colour scattered over the upper screen, shown by the game
// manager when the level is won; they take no taps.
SceneObject* BuildWinConfettis() {
    SceneObject* canvas = SceneObject::Create("ConfettiCanvas");
    canvas->AddComponent<Canvas>()->SetSortingOrder(15);
    FitToScreen(canvas);
    SceneObject* confetti = CreateUiObject("WinConfettis", canvas);
    confetti->GetComponent<RectTransform>()->StretchToParent();
    const Color colours[] = {kAccent, kRed, kAccentBlue, kGreen, kPurple, kFlame};
    const SpriteShape shapes[] = {SpriteShape::Star, SpriteShape::RoundedRect, SpriteShape::Circle};
    // A fixed scatter (the same on every win) in a band above the complete panel, so that no piece covers the
    // panel's reward and buttons or the rows under it: golden-ratio steps across the width, the rows staggered.
    for (int i = 0; i < 36; ++i) {
        const float across = std::fmod(0.618034f * static_cast<float>(i) + 0.31f, 1.0f);
        const float x = -480.0f + 960.0f * across;
        const float depth = static_cast<float>((i * 7) % 5) / 4.0f;
        const float y = 400.0f + 340.0f * depth;
        const float size = 34.0f + static_cast<float>(i % 4) * 10.0f;
        Image* piece = AddImage(Box(confetti, "Piece" + std::to_string(i), {0.5f, 0.5f}, x, y, size, size),
                                colours[i % 6], shapes[i % 3]);
        piece->raycastTarget = false;
    }
    confetti->SetActive(false);
    return confetti;
}

void BuildGamePlay() {
    Time::SetTimeScale(1);
    auto refs = content::gameplay::GameplayScene::BuildFromProgression();
    // A tap on an interface element over the board does not also tap the box under it.
    if (refs.controls)
        refs.controls->IsPointerOverInterface = [] {
            SceneObject* selected = nullptr;
            return Kettlevane::Essentials::GameUtils::IsPointerOverUIGameObject(selected);
        };
    SceneObject* managers = SceneObject::Create("GameManager");
    managers->AddComponent<::shell::GameManager>()->WinConfettis = BuildWinConfettis()->GetHandle();
    managers->AddComponent<::shell::TolmicAds>();
    // The game screen ends the level: the complete screen on a win, the lose flow on a loss.
    const auto screen = content::gameplay::BuildGameScreen();
    BuildGameplaySettings();
    // Over the whole screen: a level that teaches a booster brings its button in front.
    BuildBoosterTutorial(screen);
    // Windows open in game too (a purchase's result); the purchase overlay covers them all.
    BuildGameplayWindowRoot();
    // Lose-screen offers open above the scene's own windows.
    content::offerui::BuildGameplayOfferRoot();
    BuildPurchaseOverlay();
    BuildGameplayShop();
}

// A switch of the settings panel, `y` below its top: its button, and a "Cross" below it shown while the feature is
// off.
SceneObject* SettingsSwitch(SceneObject* panel, const std::string& name, const std::string& text, float y,
                            std::function<void(::shell::UISettings&)> toggle, ::shell::UISettings& settings) {
    Button* b = MenuButton(panel, name, "", kAccentBlue, {0.5f, 1}, 0, y, 640, 150);
    SceneObject* label = Box(b->gameObject(), "Text", {0.5f, 0.5f}, 60, 0, 480, 120);
    content::gameplay::ShrinkToFitOneLine(*AddLabel(label, text, 56, kText));
    SceneObject* icon = Box(b->gameObject(), "Icon", {0, 0.5f}, 90, 0, 90, 90);
    AddImage(icon, kText, SpriteShape::Circle);
    SceneObject* cross = Box(icon, "Cross", {0.5f, 0.5f}, 0, 0, 110, 110);
    AddImage(cross, kRed, SpriteShape::Cross);
    cross->SetActive(false);
    b->onClick.Subscribe([handle = Handle<::shell::UISettings>(&settings), toggle] {
        if (auto* s = handle.Get()) toggle(*s);
    });
    return b->gameObject();
}

// The settings panel's content on `holder`: the title, the sound and haptics switches, privacy and a close button
// (returned); the panel's own rows may follow from 760 below its top.
Button* BuildSettingsPanel(SceneObject& holder, float width, float height) {
    SceneObject* panel = DimmedPanel(&holder, width, height);
    AddLabel(Box(panel, "Title", {0.5f, 1}, 0, -100, 700, 120),
             "<b>" + UILocalizationHelper::GetLocalizedText("Settings.Title") + "</b>", 72, kAccent);
    auto* settings = holder.AddComponent<::shell::UISettings>();
    settings->SoundsToggle = SettingsSwitch(
                                 panel, "Sound", UILocalizationHelper::GetLocalizedText("Settings.Sound"), -250,
                                 [](auto& s) { s.OnToggleSounds(); }, *settings)
                                 ->GetHandle();
    settings->HapticsToggle = SettingsSwitch(
                                  panel, "Haptics", UILocalizationHelper::GetLocalizedText("Settings.Haptics"), -420,
                                  [](auto& s) { s.OnToggleHaptics(); }, *settings)
                                  ->GetHandle();
    Button* privacy = MenuButton(panel, "Privacy", UILocalizationHelper::GetLocalizedText("Settings.Privacy"),
                                 kAccentBlue, {0.5f, 1}, 0, -590, 640, 150);
    privacy->onClick.Subscribe([handle = Handle<::shell::UISettings>(settings)] {
        if (auto* s = handle.Get()) s->OnGDPRClicked();
    });
    Button* close = MenuButton(panel, "Close", "", kRed, {1, 1}, -60, -60, 100, 100);
    AddImage(Box(close->gameObject(), "X", {0.5f, 0.5f}, 0, 0, 60, 60), kText, SpriteShape::Cross)->raycastTarget =
        false;
    return close;
}

// The language choice on the settings panel, `y` below its top: previous, the language's own name, next. The choice
// is saved and the menu is laid out again in it.
void BuildLanguageChoice(SceneObject& holder, SceneObject* panel, float y) {
    SceneObject* row = Box(panel, "Language", {0.5f, 1}, 0, y, 640, 150);
    AddImage(row, kBackground, SpriteShape::RoundedRect)->sprite.cornerRadius = 36;
    AddLabel(Box(row, "Name", {0.5f, 0.5f}, 0, 0, 400, 120), UILocalizationHelper::GetLocalizedText("Language.Name"),
             52, kText);
    auto* languages = holder.AddComponent<UILocalizationHelper>();
    languages->LangCodes = ::shell::Localization::LanguageCodes();
    auto handle = Handle<UILocalizationHelper>(languages);
    Button* previous = MenuButton(row, "Previous", "", kAccentBlue, {0, 0.5f}, 75, 0, 130, 130);
    AddImage(Box(previous->gameObject(), "Arrow", {0.5f, 0.5f}, 0, 0, 60, 60), kText, SpriteShape::ArrowLeft)
        ->raycastTarget = false;
    Button* next = MenuButton(row, "Next", "", kAccentBlue, {1, 0.5f}, -75, 0, 130, 130);
    AddImage(Box(next->gameObject(), "Arrow", {0.5f, 0.5f}, 0, 0, 60, 60), kText, SpriteShape::ArrowRight)
        ->raycastTarget = false;
    previous->onClick.Subscribe([handle] {
        if (auto* l = handle.Get()) l->PrevLang();
    });
    next->onClick.Subscribe([handle] {
        if (auto* l = handle.Get()) l->NextLang();
    });
    // Every label of the menu and of its windows is composed in the language in force: the menu is built again in
    // the new one, and the windows' templates (built once, on first use) are built again when next opened.
    holder.AddComponent<::shell::LiveOpsLanguageChanged>()->onLanguageChanged.Subscribe([] {
        platform::Templates::DestroyBuilt();
        SceneManager::LoadScene(ShellSceneNames::MainMenu);
    });
}

// The settings window's template; the window manager instantiates it under the menu's window root.
void BuildSettingsWindow(SceneObject& root) {
    root.AddComponent<Canvas>()->SetSortingOrder(10);
    EnsureRectTransform(&root)->StretchToParent();
    Button* close = BuildSettingsPanel(root, 860, 1150);
    BuildLanguageChoice(root, root.transform()->Find("Panel")->gameObject(), -760);
    AddWindowOpenAnimation(root);
    content::services::AddSettingsServiceButtons(root.transform()->Find("Panel")->gameObject(),
                                                 *root.GetComponent<::shell::UISettings>(), -930);
    auto* window = root.AddComponent<::shell::SettingsWindow>();
    window->_closeButtons = {Handle<Button>(close)};
}

// One step of the core streak's bar: a dark plate, its lit fill and its number.
void BuildCoreStreakStep(SceneObject& root) {
    EnsureRectTransform(&root);
    AddImage(&root, kBackground, SpriteShape::RoundedRect)->sprite.cornerRadius = 22;
    SceneObject* fill = CreateUiObject("Fill", &root);
    fill->GetComponent<RectTransform>()->StretchToParent();
    AddImage(fill, kAccent, SpriteShape::RoundedRect)->sprite.cornerRadius = 22;
    fill->SetActive(false);
    auto* step = root.AddComponent<::shell::CoreStreakModuleStep>();
    Text* number = AddLabel(&root, "", 40, kText);
    number->settings.bold = true;
    step->stepText = Handle<Text>(number);
    step->animator =
        Handle<render::Animator>(root.AddComponent<render::Animator>(::shell::CoreStreakAnimations::Step()));
}

// The core streak's information window: what a full streak pays, and a continue button.
void BuildCoreStreakInfoWindow(SceneObject& root) {
    root.AddComponent<Canvas>()->SetSortingOrder(12);
    EnsureRectTransform(&root)->StretchToParent();
    SceneObject* panel = DimmedPanel(&root, 880, 820);
    AddLabel(Box(panel, "Title", {0.5f, 1}, 0, -100, 760, 110),
             "<b>" + UILocalizationHelper::GetLocalizedText("CoreStreak.Title") + "</b>", 70, kAccent);
    SceneObject* badge = Box(panel, "Badge", {0.5f, 1}, 0, -270, 220, 160);
    AddImage(badge, kFlame, SpriteShape::RoundedRect)->sprite.cornerRadius = 50;
    Text* multiplier = AddLabel(badge, "x2", 88, kText);
    multiplier->settings.bold = true;
    Text* description = AddLabel(Box(panel, "Description", {0.5f, 0.5f}, 0, -40, 740, 250), "", 46, kText);
    Button* next = MenuButton(panel, "Continue", UILocalizationHelper::GetLocalizedText("Generic.Continue"), kGreen,
                              {0.5f, 0}, 0, 130, 520, 150);
    AddWindowOpenAnimation(root);
    auto* window = root.AddComponent<::shell::CoreStreakInfoWindow>();
    window->continueButton = Handle<Button>(next);
    window->multiplierText = Handle<Text>(multiplier);
    window->descriptionText = Handle<Text>(description);
    // The template is built when the window first opens, after the session's start-up.
    window->Construct(ProjectCoreStreak());
}

// The main menu's core streak: the bar with its title, multiplier and information button. Switched on by the caller
// once the play button exists.
SceneObject* BuildCoreStreakModule(SceneObject* canvas) {
    ::shell::CoreStreakModuleMainMenu* bar = nullptr;
    SceneObject* module = BuildCoreStreakBar(
        canvas, kReferenceHeight / 2 - 620, 960, 170, {-80, -22},
        [&](SceneObject& o) {
            bar = o.AddComponent<::shell::CoreStreakModuleMainMenu>();
            return bar;
        },
        ProjectCoreStreak());
    AddLabel(Box(module, "Title", {0.5f, 1}, -60, -36, 600, 56),
             "<b>" + UILocalizationHelper::GetLocalizedText("CoreStreak.Title") + "</b>", 40, kAccent);
    Text* multiplier = AddLabel(Box(module, "Multiplier", {1, 0.5f}, -180, -8, 120, 90), "x2", 60, kAccent);
    multiplier->settings.bold = true;
    Button* info = MenuButton(module, "Info", "<b>i</b>", kAccentBlue, {1, 0.5f}, -64, 0, 84, 84, 52);
    bar->multiplierText = Handle<Text>(multiplier);
    bar->repaintSequenceDelay = 0.35f;
    auto* infoButton = module->AddComponent<::shell::CoreStreakModuleInfo>();
    infoButton->infoButton = Handle<Button>(info);
    infoButton->Construct(Kettlevane::Windows::WindowSystemInstaller::Manager());
    return module;
}

// The settings during a level: a gear under the top bar opens the panel over the paused board (sound, haptics,
// quit); quitting shows the quit screen's page (a life is at stake) with "quit" and "play on".
void BuildGameplaySettings() {
    SceneObject* canvas = SceneObject::Create("SettingsCanvas");
    canvas->AddComponent<Canvas>()->SetSortingOrder(20);
    FitToScreen(canvas);

    // At the right edge of the centred portrait column, just under the top bar and above the board.
    Button* gear =
        MenuButton(canvas, "SettingsButton", "", kAccentBlue, {0.5f, 1}, kReferenceWidth / 2 - 80, -225, 100, 100);
    icons::AddIcon(Box(gear->gameObject(), "Gear", {0.5f, 0.5f}, 0, 0, 64, 64), icons::Settings, 60, kText);

    SceneObject* settingsObject = CreateUiObject("SettingsPanel", canvas);
    settingsObject->GetComponent<RectTransform>()->StretchToParent();
    Button* close = BuildSettingsPanel(*settingsObject, 860, 980);
    auto* settings = settingsObject->GetComponent<::shell::UISettings>();
    Button* quit =
        MenuButton(settingsObject->transform()->Find("Panel")->gameObject(), "Quit",
                   UILocalizationHelper::GetLocalizedText("Settings.Quit"), kRed, {0.5f, 1}, 0, -810, 640, 150);

    SceneObject* quitObject = CreateUiObject("QuitScreen", canvas);
    quitObject->GetComponent<RectTransform>()->StretchToParent();
    SceneObject* quitPanel = DimmedPanel(quitObject, 860, 860);
    // The pages: the handler picks and orders them as the lose flow does. The life at stake:
    SceneObject* livesPage = Box(quitPanel, "LivesPage", {0.5f, 1}, 0, -260, 800, 420);
    AddImage(Box(livesPage, "Heart", {0.5f, 1}, 0, -110, 200, 200), kRed, SpriteShape::Heart)->raycastTarget = false;
    AddLabel(Box(livesPage, "Title", {0.5f, 0}, 0, 70, 780, 120),
             "<b>" + UILocalizationHelper::GetLocalizedText("LoseFlow.LivesTitle") + "</b>", 58, kText);
    // Before it, while a full core streak runs: the streak that quitting would lose.
    SceneObject* streakPage = Box(quitPanel, "CoreStreakPage", {0.5f, 1}, 0, -260, 800, 420);
    AddLabel(Box(streakPage, "Title", {0.5f, 1}, 0, -60, 780, 120),
             "<b>" + UILocalizationHelper::GetLocalizedText("CoreStreak.OutOfSpaceFull") + "</b>", 54, kText);
    content::BuildCoreStreakBar(
        streakPage, -40, 640, 100, {0, 0},
        [](SceneObject& o) { return o.AddComponent<::shell::CoreStreakModuleLoseStep>(); }, ProjectCoreStreak())
        ->SetActive(true);
    auto* streakStep = streakPage->AddComponent<::shell::LoseFlowStepCoreStreak>();
    streakStep->Construct(ProjectCoreStreak());
    auto* steps = quitObject->AddComponent<::shell::LoseFlowStepHandler>();
    // The journey's stage that quitting would lose.
    SceneObject* journeyPage = Box(quitPanel, "StreakJourneyPage", {0.5f, 1}, 0, -260, 800, 420);
    steps->steps.emplace_back(streakStep);
    steps->steps.emplace_back(content::liveevents::BuildStreakJourneyLosePage(journeyPage, kText));
    // The quest's run that quitting would lose.
    SceneObject* questPage = Box(quitPanel, "StreakQuestPage", {0.5f, 1}, 0, -260, 800, 420);
    steps->steps.emplace_back(content::liveevents::BuildStreakQuestLosePage(questPage, kText));
    steps->steps.emplace_back(livesPage->AddComponent<::shell::LoseFlowStepLives>());
    // While the race's multiplier is above x1: the multiplier that quitting would lose.
    SceneObject* racePage = Box(quitPanel, "RacePage", {0.5f, 1}, 0, -260, 800, 420);
    steps->steps.emplace_back(content::liveevents::BuildLeaderboardRaceLosePage(racePage, 800, kText));
    Button* confirm = MenuButton(quitPanel, "Confirm", UILocalizationHelper::GetLocalizedText("Settings.QuitConfirm"),
                                 kRed, {0.5f, 0}, -175, 130, 320, 150);
    Button* playOn = MenuButton(quitPanel, "PlayOn", UILocalizationHelper::GetLocalizedText("LoseFlow.PlayOn"), kGreen,
                                {0.5f, 0}, 175, 130, 320, 150);
    auto* quitScreen = quitObject->AddComponent<::shell::UISettingsQuitScreen>();
    quitScreen->loseFlowStepHandler = Handle<::shell::LoseFlowStepHandler>(steps);

    SceneObject* flowObject = CreateUiObject("SettingsFlow", canvas);
    flowObject->SetActive(false);
    auto* flow = flowObject->AddComponent<::shell::SettingsFlowUIHandler>();
    flow->mainMenuScene = ShellSceneNames::MainMenu;
    flow->settings = Handle<::shell::UISettings>(settings);
    flow->settingsQuitScreen = Handle<::shell::UISettingsQuitScreen>(quitScreen);
    flow->toggleSettingsButton = Handle<Button>(gear);
    flow->quitButton = Handle<Button>(quit);
    flow->closeStepButton = Handle<Button>(confirm);
    flow->playOnButton = Handle<Button>(playOn);
    // The panel's own close button closes it as the gear does.
    close->onClick.Subscribe([handle = Handle<::shell::SettingsFlowUIHandler>(flow)] {
        if (auto* f = handle.Get()) f->OnSettingsToggle();
    });
    flowObject->SetActive(true);
}

void BuildMainMenu() {
    using Kettlevane::Windows::WindowSystemInstaller;
    // Every button's tap clicks and buzzes as in the game; the settings' switches apply to them.
    SceneObject* feedback = SceneObject::Create("Managers");
    feedback->AddComponent<::gameplay::SoundManager>();
    feedback->AddComponent<::gameplay::HapticsManager>();
    SceneObject* canvas = Screen("MainMenuCanvas");
    // Added before the coin counter: it takes the coins the counter holds back before the counter does.
    auto* granter = canvas->AddComponent<::shell::LobbyLevelWinRewardsGranter>();

    // Top bar: coins, lives, the profile, settings.
    SceneObject* bar = Box(canvas, "TopBar", {0.5f, 1}, 0, -110, 1020, 150);
    AddImage(bar, kPanel, SpriteShape::RoundedRect)->sprite.cornerRadius = 40;
    SceneObject* coins = Box(bar, "Coins", {0, 0.5f}, 190, 0, 320, 110);
    SceneObject* coinIcon = Box(coins, "Icon", {0, 0.5f}, 50, 0, 80, 80);
    icons::AddCoin(coinIcon, 80);
    auto* counter = coins->AddComponent<::shell::UICoins>();
    SceneObject* coinText = Box(coins, "Amount", {0, 0.5f}, 200, 0, 220, 100);
    counter->Text = Handle<Text>(AddLabel(coinText, "0", 56, kText));
    // The lives: the count on the heart and the time to the next life (the widget refreshes both and regenerates).
    SceneObject* lives = Box(bar, "Lives", {0.5f, 0.5f}, 40, 0, 340, 110);
    SceneObject* heart = Box(lives, "Heart", {0, 0.5f}, 50, 0, 100, 100);
    AddImage(heart, kRed, SpriteShape::Heart);
    Text* livesAmount = AddLabel(Box(lives, "Amount", {0, 0.5f}, 50, 4, 100, 90), "", 48, kText);
    livesAmount->settings.bold = true;
    SceneObject* infinite = Box(lives, "Infinite", {0, 0.5f}, 50, 0, 56, 56);
    icons::AddIcon(infinite, icons::Infinite, 64, kText);
    infinite->SetActive(false);
    Text* livesTimer = AddLabel(Box(lives, "Timer", {0, 0.5f}, 215, 0, 230, 100), "", 44, kText);
    Button* settingsButton = MenuButton(bar, "Settings", "", kAccentBlue, {1, 0.5f}, -90, 0, 120, 120);
    icons::AddIcon(Box(settingsButton->gameObject(), "Gear", {0.5f, 0.5f}, 0, 0, 80, 80), icons::Settings, 72, kText);
    BuildProfileButton(bar, -240);
    // The tab bar along the bottom switches between the home screen and the shop screen (kept under the home
    // screen's content, which never reaches it on a fitted screen).
    SceneObject* tabs = Box(canvas, "Tabs", {0.5f, 0}, 0, 110, 1020, 180);
    AddImage(tabs, kPanel, SpriteShape::RoundedRect)->sprite.cornerRadius = 40;
    Button* homeTab = MenuButton(tabs, "HomeTab", UILocalizationHelper::GetLocalizedText("MainMenu.Home"), kAccentBlue,
                                 {0.5f, 0.5f}, -250, 0, 460, 140);
    Button* shopTab = MenuButton(tabs, "ShopTab", UILocalizationHelper::GetLocalizedText("Shop.Title"), kGreen,
                                 {0.5f, 0.5f}, 250, 0, 460, 140);

    AddLabel(Row(canvas, "Title", 330, 160), "<b>Tessaloop</b>", 110, kAccent);

    // The level strip: the next levels, the first one large; hard and very hard levels marked.
    // Placed from the centre as the title and the play button are, so tall screens keep them apart.
    SceneObject* stripHolder = Box(canvas, "LevelStrip", {0.5f, 0.5f}, 0, kReferenceHeight / 2 - 820, 1080, 260);
    auto* stripRt = stripHolder->GetComponent<RectTransform>();
    stripHolder->SetActive(false);
    auto* strip = stripHolder->AddComponent<::shell::MainMenuLevels>();
    strip->rectTransform = Handle<RectTransform>(stripRt);
    strip->defaultY = kReferenceHeight / 2 - 820;
    strip->coreStreakActiveY = kReferenceHeight / 2 - 860;
    strip->itemSpacing = 190;
    strip->Construct(levels::LevelServices::Instance().Provider, ProjectCoreStreak());
    for (int i = 0; i < 5; ++i) {
        const float size = i == 0 ? 210.0f : 150.0f;
        SceneObject* itemObject =
            Box(stripHolder, "Level" + std::to_string(i), {0.5f, 0.5f}, -380.0f + 190.0f * i, 0, size, size);
        auto* item = itemObject->AddComponent<::shell::LevelMenuItem>();
        auto marker = [&](const std::string& name, Color c) {
            SceneObject* m = CreateUiObject(name, itemObject);
            m->GetComponent<RectTransform>()->StretchToParent();
            AddImage(m, c, SpriteShape::Circle);
            return m->GetHandle();
        };
        item->_normal = marker("Normal", i == 0 ? kAccentBlue : kPanel);
        item->_hard = marker("Hard", kRed);
        item->_veryHard = marker("VeryHard", kPurple);
        item->_numberText = Handle<Text>(AddLabel(itemObject, "", i == 0 ? 88.0f : 64.0f, kText));
        strip->Levels.emplace_back(item);
    }
    SceneObject* coreStreak = BuildCoreStreakModule(canvas);
    // The live events' widgets, between the level strip and the play button.
    content::liveevents::BuildLiveEventsRow(canvas, kReferenceHeight / 2 - 1160);

    const int level = persistence::Progression::Load()->CurrentLevel + 1;
    // The play button burns while the core streak is full: its flame sits behind the button.
    SceneObject* playFire = Row(canvas, "PlayButtonFire", 1380, 190, 200);
    SceneObject* flame = Box(playFire, "Flame", {0.5f, 0.5f}, 0, 0, 720, 230);
    AddImage(flame, kFlame, SpriteShape::RoundedRect)->sprite.cornerRadius = 64;
    flame->SetActive(false);
    auto* streakPlay = playFire->AddComponent<::shell::CoreStreakPlayButton>();
    streakPlay->animator =
        Handle<render::Animator>(playFire->AddComponent<render::Animator>(::shell::CoreStreakAnimations::PlayButton()));
    streakPlay->Construct(ProjectCoreStreak());
    SceneObject* play = Row(canvas, "PlayButton", 1380, 190, 200);
    AddImage(play, kAccent, SpriteShape::RoundedRect)->sprite.cornerRadius = 48;
    content::gameplay::ShrinkToFitOneLine(*AddLabel(play,
                                                    "<b>" + UILocalizationHelper::GetLocalizedText("Generic.Play") +
                                                        "  " + UILocalizationHelper::GetLocalizedText("Generic.Level") +
                                                        " " + std::to_string(level) + "</b>",
                                                    68, kBackground));
    auto* playButton = AddPressableButton(play);
    play->AddComponent<::shell::UIButtonClick>();
    coreStreak->GetComponent<::shell::CoreStreakModuleMainMenu>()->coreStreakPlayButton =
        Handle<::shell::CoreStreakPlayButton>(streakPlay);
    coreStreak->SetActive(true);

    // No lives: a refill for coins.
    SceneObject* noLives = Box(canvas, "NoLivesPopup", {0.5f, 0.5f}, 0, 0, 1080, 2400);
    AddImage(noLives, {0, 0, 0, 0.6f});
    SceneObject* popup = Box(noLives, "Panel", {0.5f, 0.5f}, 0, 0, 860, 620);
    AddImage(popup, kPanel, SpriteShape::RoundedRect)->sprite.cornerRadius = 48;
    AddLabel(Box(popup, "Title", {0.5f, 1}, 0, -110, 760, 120),
             "<b>" + UILocalizationHelper::GetLocalizedText("LevelFailed.NoLives") + "</b>", 68, kText);
    Text* nextLifeLabel = AddLabel(Box(popup, "NextLife", {0.5f, 0.5f}, -110, 130, 480, 90),
                                   UILocalizationHelper::GetLocalizedText("LevelFailed.NextLife"), 48, kText);
    nextLifeLabel->SetAlignment(TextAnchor::MiddleRight);
    Text* popupTimer = AddLabel(Box(popup, "Timer", {0.5f, 0.5f}, 250, 130, 220, 90), "", 52, kAccent);
    popupTimer->SetAlignment(TextAnchor::MiddleLeft);
    const int price =
        persistence::RemoteConfigsExtensions::GetData<persistence::ItemPricesData, persistence::ItemPricesConfig>()
            ->OneMoreLifePrice;
    Button* refill = MenuButton(popup, "Refill",
                                platform::Format(UILocalizationHelper::GetLocalizedText("MainMenu.RefillLives"), price),
                                kAccentBlue, {0.5f, 0.5f}, 0, -20, 640, 150);
    Button* closePopup = MenuButton(popup, "Close", UILocalizationHelper::GetLocalizedText("Generic.Later"),
                                    kBackground, {0.5f, 0.5f}, 0, -200, 400, 120);
    // While a life for a video is on offer the pop-up shows it in place of the refill (the lives widget decides).
    RvVideoButtonLook lifeForVideo;
    lifeForVideo.placementId = "ExtraLife";
    lifeForVideo.captionKey = "Lives.LifeForVideo";
    lifeForVideo.y = -20;
    lifeForVideo.width = 640;
    lifeForVideo.height = 150;
    lifeForVideo.captionSize = 52;
    ::shell::RvPlacementButton* lifeVideo = BuildRvVideoButton(popup, lifeForVideo);
    lifeVideo->gameObject()->SetActive(false);
    noLives->SetActive(false);
    auto* livesWidget = lives->AddComponent<::shell::UILives>();
    livesWidget->WatchRVStartScreenBtn = lifeVideo->gameObject()->GetHandle();
    livesWidget->_rvPlacementButton = Handle<::shell::RvPlacementButton>(lifeVideo);
    livesWidget->MainMenu = true;
    livesWidget->TopScreenLivesContainer = lives->GetHandle();
    livesWidget->LivesAmount = Handle<Text>(livesAmount);
    livesWidget->TimeToNext = Handle<Text>(livesTimer);
    livesWidget->InfiniteSymbol = infinite->GetHandle();
    livesWidget->NoHeartsStartScreen = noLives->GetHandle();
    livesWidget->NoHeartsTimeToNext = Handle<Text>(popupTimer);
    livesWidget->GetHeartStartScreenBtn = refill->gameObject()->GetHandle();

    // The shop screen below the top bar, over the home screen's content.
    SceneObject* homeScreen = CreateUiObject("HomeScreen", canvas);
    // The offers' widgets, shown with the home screen.
    content::offerui::BuildHomeScreenOffers(homeScreen);
    offers::UIShop* shop = BuildShopPanel(canvas, false, 200);

    // While the task flow runs, a cover takes every touch of the menu; the windows its tasks open sit above the
    // cover and take their own taps, so a pop-up of the flow can be closed and the flow can end.
    SceneObject* cover = CreateUiObject("InputBlocker", canvas);
    cover->GetComponent<RectTransform>()->StretchToParent();
    AddImage(cover, {0, 0, 0, 0});
    SceneObject* windows = CreateUiObject("Windows", canvas);
    windows->GetComponent<RectTransform>()->StretchToParent();
    auto* root = windows->AddComponent<Kettlevane::Windows::UIRoot>();
    root->Construct(WindowSystemInstaller::Builder());
    // The back key asks before the game is left; above the cover, so it can be answered at any time.
    SceneObject* quitPopup = Box(canvas, "QuitPopup", {0.5f, 0.5f}, 0, 0, 1080, 2400);
    AddImage(quitPopup, {0, 0, 0, 0.6f});
    SceneObject* quitPanel = Box(quitPopup, "Panel", {0.5f, 0.5f}, 0, 0, 860, 560);
    AddImage(quitPanel, kPanel, SpriteShape::RoundedRect)->sprite.cornerRadius = 48;
    AddLabel(Box(quitPanel, "Title", {0.5f, 1}, 0, -140, 760, 160),
             "<b>" + UILocalizationHelper::GetLocalizedText("MainMenu.QuitTitle") + "</b>", 64, kText);
    Button* quitGame = MenuButton(quitPanel, "Quit", UILocalizationHelper::GetLocalizedText("MainMenu.QuitConfirm"),
                                  kRed, {0.5f, 0}, -185, 130, 340, 150);
    Button* stay = MenuButton(quitPanel, "Stay", UILocalizationHelper::GetLocalizedText("MainMenu.QuitCancel"), kGreen,
                              {0.5f, 0}, 185, 130, 340, 150);
    quitPopup->SetActive(false);
    // The blocker hides its cover when it wakes: it is given the cover before it does.
    SceneObject* blockerHolder = CreateUiObject("InputBlockerSwitch", canvas);
    blockerHolder->SetActive(false);
    blockerHolder->AddComponent<::shell::MainMenuInputBlocker>()->blocker = cover->GetHandle();
    blockerHolder->SetActive(true);

    BuildPurchaseOverlay();

    // The win's coins burst onto the counter's coin through the coin burster and its window.
    auto* coinTarget = coinIcon->AddComponent<persistence::UIDistributableTargetReward>();
    coinTarget->rewardsTypes = std::vector{persistence::RewardType::Coins};
    granter->Target = Handle<persistence::UIDistributableTarget>(coinTarget);
    granter->Burster = SceneCoinBurster();

    auto* menu = canvas->AddComponent<::shell::UIMainMenu>();
    menu->GamePlayScene = ShellSceneNames::GamePlay;
    menu->NoLivesPopup = noLives->GetHandle();
    menu->QuitPopup = quitPopup->GetHandle();
    auto menuHandle = Handle<::shell::UIMainMenu>(menu);
    menu->MenuScreens = {homeScreen->GetHandle(), shop->ShopContainer};
    menu->MenuButtons = {Handle<Button>(homeTab), Handle<Button>(shopTab)};
    homeTab->SetInteractable(false);
    homeTab->onClick.Subscribe([menuHandle] {
        if (auto* m = menuHandle.Get()) m->ShowMenuScreen(0);
    });
    shopTab->onClick.Subscribe([menuHandle] {
        if (auto* m = menuHandle.Get()) m->ShowShopScreen();
    });
    // A purchase made in the shop brings the home screen back, where the coins land.
    shop->onClosedByPurchase = [menuHandle] {
        if (auto* m = menuHandle.Get()) m->ShowMenuScreen(0);
    };
    playButton->onClick.Subscribe([menuHandle] {
        if (auto* m = menuHandle.Get()) m->Play();
    });
    // An event window's Play button plays as the menu's own does.
    canvas->AddComponent<::liveevents::LiveOpsPlayLevel>()->mainMenu = menuHandle;
    refill->onClick.Subscribe([menuHandle] {
        if (auto* m = menuHandle.Get()) m->OnGetHeartBtnPressed();
    });
    closePopup->onClick.Subscribe([menuHandle] {
        if (auto* m = menuHandle.Get()) m->CloseNoLivesPopup();
    });
    quitGame->onClick.Subscribe([menuHandle] {
        if (auto* m = menuHandle.Get()) m->ConfirmQuit();
    });
    stay->onClick.Subscribe([menuHandle] {
        if (auto* m = menuHandle.Get()) m->CancelQuit();
    });
    settingsButton->onClick.Subscribe([] {
        if (auto* manager = WindowSystemInstaller::Manager()) manager->OpenWindowAsync<::shell::SettingsWindow>();
    });
    stripHolder->SetActive(true);
}

std::shared_ptr<Kettlevane::Windows::UIRegistry> MenuWindows() {
    platform::Templates::RegisterIfMissing(SettingsWindowTemplate,
                                           [](SceneObject& root) { BuildSettingsWindow(root); });
    platform::Templates::RegisterIfMissing(CoreStreakInfoWindowTemplate,
                                           [](SceneObject& root) { BuildCoreStreakInfoWindow(root); });
    auto registry = std::make_shared<Kettlevane::Windows::UIRegistry>();
    content::liveevents::AddLiveEventWindows(*registry);
    for (const auto& [type, path] : {std::pair{"SettingsWindow", SettingsWindowTemplate},
                                     std::pair{"CoreStreakInfoWindow", CoreStreakInfoWindowTemplate}}) {
        auto entry = std::make_shared<Kettlevane::Windows::UIEntry>();
        entry->typeName = type;
        entry->defaultPath = path;
        registry->AddEntry(entry);
    }
    AddProfileWindows(*registry);
    AddPurchaseWindows(*registry);
    content::offerui::AddOfferWindows(*registry);
    content::services::AddPlayerServiceWindows(*registry);
    AddFlightWindows(*registry);
    return registry;
}
} // namespace

void RegisterShellScenes(std::shared_ptr<Kettlevane::Essentials::SessionInitializer> initializer) {
    content::gameplay::GameplayScene::RegisterTemplates();
    Kettlevane::Windows::WindowSystemInstaller::Install(MenuWindows());
    // Each scene comes in under the fading veil.
    SceneManager::Register(ShellSceneNames::Boot, [initializer](Scene) {
        BuildBoot(initializer);
        AddSceneFade();
    });
    SceneManager::Register(ShellSceneNames::GamePlay, [](Scene) {
        BuildGamePlay();
        AddSceneFade();
    });
    SceneManager::Register(ShellSceneNames::MainMenu, [](Scene) {
        BuildMainMenu();
        AddSceneFade();
    });
}

} // namespace content::shell

namespace content {

using namespace platform;
using namespace platform::ui;
using namespace content::shell;

::shell::CoreStreakService* ProjectCoreStreak() {
    platform::di::DiContainer* project = ::shell::GameplaySceneContainer::ProjectContainer;
    return project ? project->TryResolve<::shell::CoreStreakService>().get() : nullptr;
}

SceneObject* BuildCoreStreakBar(SceneObject* parent, float y, float width, float height, Vector2 steps,
                                const std::function<::shell::CoreStreakModule*(SceneObject&)>& add,
                                ::shell::CoreStreakService* service) {
    platform::Templates::RegisterIfMissing(CoreStreakStepTemplate,
                                           [](SceneObject& root) { BuildCoreStreakStep(root); });
    SceneObject* module = Box(parent, "CoreStreak", {0.5f, 0.5f}, 0, y, width, height);
    module->SetActive(false);
    SceneObject* fire = Box(module, "Fire", {0.5f, 0.5f}, 0, 0, width + 30, height + 30);
    AddImage(fire, kFlame, SpriteShape::RoundedRect)->sprite.cornerRadius = 60;
    fire->SetActive(false);
    SceneObject* plate = CreateUiObject("Plate", module);
    plate->GetComponent<RectTransform>()->StretchToParent();
    AddImage(plate, kPanel, SpriteShape::RoundedRect)->sprite.cornerRadius = 48;
    const float stepsWidth = std::min(600.0f, width - 200);
    SceneObject* row = Box(module, "Steps", {0.5f, 0.5f}, steps.x, steps.y, stepsWidth, 64);
    row->AddComponent<HorizontalLayoutGroup>()->spacing = 14;
    // The animator first: it is enabled before the bar paints it.
    auto* animator = module->AddComponent<render::Animator>(::shell::CoreStreakAnimations::Bar());
    ::shell::CoreStreakModule* bar = add(*module);
    bar->stepContainer = Handle<Transform>(row->transform());
    bar->stepTemplate = CoreStreakStepTemplate;
    bar->animator = Handle<render::Animator>(animator);
    bar->Construct(service);
    return module;
}

} // namespace content

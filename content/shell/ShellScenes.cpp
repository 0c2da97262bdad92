#include "content/shell/ShellScenes.h"

#include "content/gameplay/GameScreenLayout.h"
#include "content/gameplay/GameplayScene.h"
#include "content/shell/TutorialLayers.h"
#include "foundation/localization/LocalizationExtention.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "foundation/shared/GameUtils.h"
#include "gameplay/controls/Controls.h"
#include "levels/loader/LevelServices.h"
#include "persistence/inventory/InventoryServiceExtensions.h"
#include "persistence/remoteconfig/RemoteConfigs.h"
#include "persistence/remoteconfig/RemoteConfigsExtensions.h"
#include "persistence/settings/Progression.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"
#include "platform/render/Screen.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/ads/TolmicAds.h"
#include "shell/boot/TolmicGameStartUpHandler.h"
#include "shell/game/GameManager.h"
#include "shell/localization/UILocalizationHelper.h"
#include "shell/menu/LobbyLevelWinRewards.h"
#include "shell/menu/MainMenuLevels.h"
#include "shell/menu/MainMenuScheduler.h"
#include "shell/menu/UIMainMenu.h"
#include "shell/screen/GameScreen.h"
#include "shell/streak/CoreStreakService.h"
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
const Color kBackground{0.10f, 0.11f, 0.16f, 1};
const Color kPanel{0.18f, 0.20f, 0.28f, 1};
const Color kAccent{0.98f, 0.75f, 0.18f, 1};
const Color kText{0.95f, 0.95f, 0.97f, 1};
const Color kAccentBlue{0.22f, 0.50f, 0.92f, 1};
const Color kRed{0.90f, 0.28f, 0.30f, 1};
const Color kPurple{0.58f, 0.30f, 0.85f, 1};
constexpr const char* SettingsWindowTemplate = "UI/SettingsWindow";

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

Image* AddImage(SceneObject* o, Color c, SpriteShape shape = SpriteShape::Rect) {
    auto* img = o->AddComponent<Image>();
    img->color = c;
    img->sprite = Sprite::Shape(shape);
    return img;
}

Text* AddLabel(SceneObject* parent, const std::string& text, float size, Color color) {
    SceneObject* o = CreateUiObject("Label", parent);
    o->GetComponent<RectTransform>()->StretchToParent();
    auto* t = o->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetAlignment(TextAnchor::MiddleCenter);
    t->color = color;
    t->raycastTarget = false;
    return t;
}

SceneObject* Screen(const std::string& name) {
    SceneObject* canvasObject = SceneObject::Create(name);
    canvasObject->AddComponent<Canvas>();
    // Wider than the portrait reference: fit the height, so the whole screen stays visible.
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    const float aspect = static_cast<float>(render::Screen::width()) / std::max(1, render::Screen::height());
    scaler->matchWidthOrHeight = aspect > scaler->referenceResolution.x / scaler->referenceResolution.y ? 1.0f : 0.0f;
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
    managers->AddComponent<::shell::GameManager>();
    managers->AddComponent<::shell::TolmicAds>();
    // The game screen ends the level: the complete screen on a win, the lose flow on a loss.
    const auto screen = content::gameplay::BuildGameScreen();
    // Over the whole screen: a level that teaches a booster brings its button in front.
    BuildBoosterTutorial(screen);
}

// A child centred on `anchor` of its parent, `x`, `y` from it, `w` by `h`.
SceneObject* Box(SceneObject* parent, const std::string& name, Vector2 anchor, float x, float y, float w, float h) {
    SceneObject* o = CreateUiObject(name, parent);
    auto* rt = o->GetComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchoredPosition({x, y});
    rt->SetSizeDelta({w, h});
    return o;
}

Button* MenuButton(SceneObject* parent, const std::string& name, const std::string& text, Color color, Vector2 anchor,
                   float x, float y, float w, float h, float textSize = 56) {
    SceneObject* o = Box(parent, name, anchor, x, y, w, h);
    AddImage(o, color, SpriteShape::RoundedRect)->sprite.cornerRadius = 36;
    if (!text.empty()) AddLabel(o, text, textSize, kText);
    o->AddComponent<::shell::UIButtonClick>();
    return o->AddComponent<Button>();
}

// A switch of the settings panel: its button, and a "Cross" below it shown while the feature is off.
SceneObject* SettingsSwitch(SceneObject* panel, const std::string& name, const std::string& text, float y,
                            std::function<void(::shell::UISettings&)> toggle, ::shell::UISettings& settings) {
    Button* b = MenuButton(panel, name, "", kAccentBlue, {0.5f, 0.5f}, 0, y, 640, 150);
    SceneObject* label = Box(b->gameObject(), "Text", {0.5f, 0.5f}, 60, 0, 480, 120);
    AddLabel(label, text, 56, kText);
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

// The settings window's template: a dim backdrop and a panel with the sound and haptics switches, privacy and a
// close button. The window manager instantiates it under the menu's window root.
void BuildSettingsWindow(SceneObject& root) {
    root.AddComponent<Canvas>()->SetSortingOrder(10);
    EnsureRectTransform(&root)->StretchToParent();
    SceneObject* dim = CreateUiObject("Dim", &root);
    dim->GetComponent<RectTransform>()->StretchToParent();
    AddImage(dim, {0, 0, 0, 0.6f});
    SceneObject* panel = Box(&root, "Panel", {0.5f, 0.5f}, 0, 0, 860, 800);
    AddImage(panel, kPanel, SpriteShape::RoundedRect)->sprite.cornerRadius = 48;
    AddLabel(Box(panel, "Title", {0.5f, 1}, 0, -100, 700, 120), "<b>Settings</b>", 72, kAccent);
    auto* settings = root.AddComponent<::shell::UISettings>();
    settings->SoundsToggle = SettingsSwitch(
                                 panel, "Sound", "Sound", 150, [](auto& s) { s.OnToggleSounds(); }, *settings)
                                 ->GetHandle();
    settings->HapticsToggle = SettingsSwitch(
                                  panel, "Haptics", "Haptics", -20, [](auto& s) { s.OnToggleHaptics(); }, *settings)
                                  ->GetHandle();
    Button* privacy = MenuButton(panel, "Privacy", "Privacy", kAccentBlue, {0.5f, 0.5f}, 0, -190, 640, 150);
    privacy->onClick.Subscribe([handle = Handle<::shell::UISettings>(settings)] {
        if (auto* s = handle.Get()) s->OnGDPRClicked();
    });
    Button* close = MenuButton(panel, "Close", "", kRed, {1, 1}, -60, -60, 100, 100);
    AddImage(Box(close->gameObject(), "X", {0.5f, 0.5f}, 0, 0, 60, 60), kText, SpriteShape::Cross);
    auto* window = root.AddComponent<::shell::SettingsWindow>();
    window->_closeButtons = {Handle<Button>(close)};
}

void BuildMainMenu() {
    using Kettlevane::Windows::WindowSystemInstaller;
    SceneObject* canvas = Screen("MainMenuCanvas");
    // Added before the coin counter: it takes the coins the counter holds back before the counter does.
    auto* granter = canvas->AddComponent<::shell::LobbyLevelWinRewardsGranter>();

    // Top bar: coins, lives, settings.
    SceneObject* bar = Box(canvas, "TopBar", {0.5f, 1}, 0, -110, 1020, 150);
    AddImage(bar, kPanel, SpriteShape::RoundedRect)->sprite.cornerRadius = 40;
    SceneObject* coins = Box(bar, "Coins", {0, 0.5f}, 190, 0, 320, 110);
    SceneObject* coinIcon = Box(coins, "Icon", {0, 0.5f}, 50, 0, 80, 80);
    AddImage(coinIcon, kAccent, SpriteShape::Circle);
    auto* counter = coins->AddComponent<::shell::UICoins>();
    SceneObject* coinText = Box(coins, "Amount", {0, 0.5f}, 200, 0, 220, 100);
    counter->Text = Handle<Text>(AddLabel(coinText, "0", 56, kText));
    SceneObject* lives = Box(bar, "Lives", {0.5f, 0.5f}, 40, 0, 300, 110);
    AddImage(Box(lives, "Heart", {0, 0.5f}, 50, 0, 90, 90), kRed, SpriteShape::Heart);
    const std::string livesText = InventoryServiceExtensions::HasInfiniteLives()
                                      ? std::string("Unlimited")
                                      : std::to_string(InventoryServiceExtensions::GetLifeAmount()) + " / " +
                                            std::to_string(InventoryServiceExtensions::GetLifeCap());
    AddLabel(Box(lives, "Amount", {0, 0.5f}, 200, 0, 200, 100), livesText, 48, kText);
    Button* settingsButton = MenuButton(bar, "Settings", "", kAccentBlue, {1, 0.5f}, -90, 0, 120, 120);
    AddImage(Box(settingsButton->gameObject(), "Gear", {0.5f, 0.5f}, 0, 0, 80, 80), kText, SpriteShape::Ring);

    AddLabel(Row(canvas, "Title", 330, 160), "<b>Tessaloop</b>", 110, kAccent);

    // The level strip: the next levels, the first one large; hard and very hard levels marked.
    SceneObject* stripHolder = Box(canvas, "LevelStrip", {0.5f, 1}, 0, -820, 1080, 260);
    auto* stripRt = stripHolder->GetComponent<RectTransform>();
    stripHolder->SetActive(false);
    auto* strip = stripHolder->AddComponent<::shell::MainMenuLevels>();
    strip->rectTransform = Handle<RectTransform>(stripRt);
    strip->defaultY = -820;
    strip->coreStreakActiveY = -860;
    strip->itemSpacing = 190;
    strip->Construct(levels::LevelServices::Instance().Provider);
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
    if (auto* streak = ::shell::CoreStreakService::Current(); streak && streak->IsUnlockedAndEnabled()) {
        // The core streak: one bar per step, lit up to the current streak.
        SceneObject* module = Box(canvas, "CoreStreak", {0.5f, 1}, 0, -620, 800, 90);
        const int steps = std::max(1, streak->StreakSteps());
        const float w = 760.0f / static_cast<float>(steps);
        for (int i = 0; i < steps; ++i) {
            SceneObject* b = Box(module, "Bar" + std::to_string(i), {0, 0.5f}, 20 + w * (static_cast<float>(i) + 0.5f),
                                 0, w - 16, 40);
            AddImage(b, i < streak->CurrentCoreStreak() ? kAccent : kPanel, SpriteShape::RoundedRect)
                ->sprite.cornerRadius = 20;
        }
    }

    const int level = persistence::Progression::Load()->CurrentLevel + 1;
    SceneObject* play = Row(canvas, "PlayButton", 1380, 190, 200);
    AddImage(play, kAccent, SpriteShape::RoundedRect)->sprite.cornerRadius = 48;
    using ::shell::UILocalizationHelper;
    AddLabel(play,
             "<b>" + UILocalizationHelper::GetLocalizedText("Generic.Play") + "  " +
                 UILocalizationHelper::GetLocalizedText("Generic.Level") + " " + std::to_string(level) + "</b>",
             68, kBackground);
    play->AddComponent<::shell::UIButtonClick>();
    auto* playButton = play->AddComponent<Button>();

    // No lives: a refill for coins.
    SceneObject* noLives = Box(canvas, "NoLivesPopup", {0.5f, 0.5f}, 0, 0, 1080, 2400);
    AddImage(noLives, {0, 0, 0, 0.6f});
    SceneObject* popup = Box(noLives, "Panel", {0.5f, 0.5f}, 0, 0, 860, 620);
    AddImage(popup, kPanel, SpriteShape::RoundedRect)->sprite.cornerRadius = 48;
    AddLabel(Box(popup, "Title", {0.5f, 1}, 0, -110, 760, 120), "<b>" + UILocalizationHelper::GetLocalizedText("LevelFailed.NoLives") + "</b>", 68, kText);
    const int price =
        persistence::RemoteConfigsExtensions::GetData<persistence::ItemPricesData, persistence::ItemPricesConfig>()
            ->OneMoreLifePrice;
    Button* refill = MenuButton(popup, "Refill", "Refill lives  " + std::to_string(price), kAccentBlue, {0.5f, 0.5f}, 0,
                                -20, 640, 150);
    Button* closePopup = MenuButton(popup, "Close", "Later", kBackground, {0.5f, 0.5f}, 0, -200, 400, 120);
    noLives->SetActive(false);

    // Windows open above everything else of the menu; while the task flow runs, a cover takes every touch.
    SceneObject* windows = CreateUiObject("Windows", canvas);
    windows->GetComponent<RectTransform>()->StretchToParent();
    auto* root = windows->AddComponent<Kettlevane::Windows::UIRoot>();
    root->Construct(WindowSystemInstaller::Builder());
    SceneObject* flying = CreateUiObject("FlyingCoins", canvas);
    flying->GetComponent<RectTransform>()->StretchToParent();
    SceneObject* cover = CreateUiObject("InputBlocker", canvas);
    cover->GetComponent<RectTransform>()->StretchToParent();
    AddImage(cover, {0, 0, 0, 0});
    // The blocker hides its cover when it wakes: it is given the cover before it does.
    SceneObject* blockerHolder = CreateUiObject("InputBlockerSwitch", canvas);
    blockerHolder->SetActive(false);
    blockerHolder->AddComponent<::shell::MainMenuInputBlocker>()->blocker = cover->GetHandle();
    blockerHolder->SetActive(true);

    granter->Target = coinIcon->GetHandle();
    granter->FlightLayer = flying->GetHandle();

    auto* menu = canvas->AddComponent<::shell::UIMainMenu>();
    menu->GamePlayScene = ShellSceneNames::GamePlay;
    menu->NoLivesPopup = noLives->GetHandle();
    auto menuHandle = Handle<::shell::UIMainMenu>(menu);
    playButton->onClick.Subscribe([menuHandle] {
        if (auto* m = menuHandle.Get()) m->Play();
    });
    refill->onClick.Subscribe([menuHandle] {
        if (auto* m = menuHandle.Get()) m->OnGetHeartBtnPressed();
    });
    closePopup->onClick.Subscribe([menuHandle] {
        if (auto* m = menuHandle.Get()) m->CloseNoLivesPopup();
    });
    settingsButton->onClick.Subscribe([] {
        if (auto* manager = WindowSystemInstaller::Manager()) manager->OpenWindowAsync<::shell::SettingsWindow>();
    });
    stripHolder->SetActive(true);
}

std::shared_ptr<Kettlevane::Windows::UIRegistry> MenuWindows() {
    platform::Templates::RegisterIfMissing(SettingsWindowTemplate,
                                           [](SceneObject& root) { BuildSettingsWindow(root); });
    auto registry = std::make_shared<Kettlevane::Windows::UIRegistry>();
    auto settings = std::make_shared<Kettlevane::Windows::UIEntry>();
    settings->typeName = "SettingsWindow";
    settings->defaultPath = SettingsWindowTemplate;
    registry->AddEntry(settings);
    return registry;
}
} // namespace

void RegisterShellScenes(std::shared_ptr<Kettlevane::Essentials::SessionInitializer> initializer) {
    content::gameplay::GameplayScene::RegisterTemplates();
    Kettlevane::Windows::WindowSystemInstaller::Install(MenuWindows());
    SceneManager::Register(ShellSceneNames::Boot, [initializer](Scene) { BuildBoot(initializer); });
    SceneManager::Register(ShellSceneNames::GamePlay, [](Scene) { BuildGamePlay(); });
    SceneManager::Register(ShellSceneNames::MainMenu, [](Scene) { BuildMainMenu(); });
}

} // namespace content::shell

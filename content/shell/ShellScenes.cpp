#include "content/shell/ShellScenes.h"

#include "content/gameplay/GameScreenLayout.h"
#include "content/gameplay/GameplayScene.h"
#include "foundation/localization/LocalizationExtention.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "foundation/shared/GameUtils.h"
#include "gameplay/controls/Controls.h"
#include "persistence/inventory/InventoryServiceExtensions.h"
#include "persistence/remoteconfig/RemoteConfigs.h"
#include "persistence/remoteconfig/RemoteConfigsExtensions.h"
#include "persistence/settings/Progression.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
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
#include "shell/streak/CoreStreakService.h"

#include <algorithm>
#include <cmath>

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
    content::gameplay::BuildGameScreen();
}

void BuildMainMenu() {
    SceneObject* canvas = Screen("MainMenuCanvas");
    AddLabel(Row(canvas, "Title", 300, 160), "<b>Tessaloop</b>", 100, kAccent);
    using ::shell::UILocalizationHelper;
    const int level = persistence::Progression::Load()->CurrentLevel + 1;
    AddLabel(Row(canvas, "Level", 700, 120),
             UILocalizationHelper::GetLocalizedText("Generic.Level") + " " + std::to_string(level), 72, kText);
    // Infinite lives show the time they still run.
    const std::string lives = InventoryServiceExtensions::HasInfiniteLives()
                                  ? Kettlevane::Essentials::LocalizationExtention::FormatTimeSpan(
                                        InventoryServiceExtensions::GetRemainingInfiniteLivesDurationSeconds())
                                  : std::to_string(InventoryServiceExtensions::GetLifeAmount());
    AddLabel(Row(canvas, "Wallet", 860, 90),
             UILocalizationHelper::GetLocalizedText("Generic.Coins") + ": " +
                 std::to_string(InventoryServiceExtensions::GetCoinsAmount()) + "    " +
                 UILocalizationHelper::GetLocalizedText("Generic.Lives") + ": " + lives,
             44, kText);
    SceneObject* play = Row(canvas, "PlayButton", 1300, 170, 200);
    AddImage(play, kAccent, SpriteShape::RoundedRect)->sprite.cornerRadius = 40;
    AddLabel(play, "<b>" + ::shell::UILocalizationHelper::GetLocalizedText("Generic.Play") + "</b>", 72, kBackground);
    play->AddComponent<Button>()->onClick.Subscribe([] {
        InventoryServiceExtensions::TryRegenerateLife("regen", true);
        if (InventoryServiceExtensions::HasLivesLeft()) SceneManager::LoadScene(ShellSceneNames::GamePlay);
    });
}
} // namespace

void RegisterShellScenes(std::shared_ptr<Kettlevane::Essentials::SessionInitializer> initializer) {
    content::gameplay::GameplayScene::RegisterTemplates();
    SceneManager::Register(ShellSceneNames::Boot, [initializer](Scene) { BuildBoot(initializer); });
    SceneManager::Register(ShellSceneNames::GamePlay, [](Scene) { BuildGamePlay(); });
    SceneManager::Register(ShellSceneNames::MainMenu, [](Scene) { BuildMainMenu(); });
}

} // namespace content::shell

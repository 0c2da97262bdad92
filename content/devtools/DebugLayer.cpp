#include "content/devtools/DebugLayer.h"

#include "devtools/buttons/GameDebugAccess.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <memory>

namespace content::devtools {

using namespace platform;
using namespace platform::ui;
using ::devtools::BaseDebugButton;
using ::devtools::DebugButtonsLocalSettings;
using ::devtools::GameDebugAccess;
using ::devtools::GameDebugHidePanel;

namespace {

// The layer lives through every scene and window size: on the game's 1080 x 1920 reference it matches the width of
// portrait screens and the height of wider ones, checked every frame, so the column of buttons stays on the screen.
class FitReferenceScreen final : public Component {
protected:
    void Update() override {
        auto* scaler = gameObject()->GetComponent<CanvasScaler>();
        if (!scaler) return;
        const Vector2 screen = Canvas::ScreenSize();
        const float aspect = screen.x / std::max(1.0f, screen.y);
        scaler->matchWidthOrHeight =
            aspect > scaler->referenceResolution.x / scaler->referenceResolution.y ? 1.0f : 0.0f;
    }
};

// Above every screen and window of the game.
constexpr int kLayerSortingOrder = 1000;

std::shared_ptr<const DebugButtonsLocalSettings> LocalSettings() {
    auto settings = std::make_shared<DebugButtonsLocalSettings>();
    settings->DebugButtonTemplate = DebugLayerTemplates::Button;
    // On the 1080-wide reference of the game's screens: a column down the left edge, above the board's middle.
    settings->ButtonSize = {136, 96};
    settings->DefaultButtonPosition = {0, 560, 0};
    return settings;
}

Image* Fill(SceneObject* o, Color color, SpriteShape shape) {
    auto* image = o->AddComponent<Image>();
    image->color = color;
    image->sprite = Sprite::Shape(shape);
    image->raycastTarget = false;
    return image;
}

void BuildButton(SceneObject& root) {
    auto* rect = EnsureRectTransform(&root);
    rect->SetSizeDelta({40, 40});
    auto* group = root.AddComponent<CanvasGroup>();
    Image* plate = Fill(&root, {0.08f, 0.08f, 0.10f, 0.82f}, SpriteShape::RoundedRect);
    plate->sprite.cornerRadius = 22;
    // The plate takes the taps and drags.
    plate->raycastTarget = true;
    SceneObject* labelObject = CreateUiObject("Label", &root);
    labelObject->GetComponent<RectTransform>()->StretchToParent();
    auto* label = labelObject->AddComponent<Text>();
    label->SetFontSize(40);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->settings.bold = true;
    label->color = {1.0f, 0.86f, 0.25f, 1};
    label->raycastTarget = false;
    auto* button = root.AddComponent<BaseDebugButton>();
    button->canvasGroup = Handle<CanvasGroup>(group);
    button->myRect = Handle<RectTransform>(rect);
    button->buttonText = Handle<Text>(label);
}

// The drop zone along the bottom edge: a dark band and a cross rising into it.
void BuildHidePanel(SceneObject* layer) {
    SceneObject* panelObject = CreateUiObject("HidePanel", layer);
    auto* rect = panelObject->GetComponent<RectTransform>();
    rect->SetAnchors({0, 0}, {1, 0});
    rect->SetPivot({0.5f, 0});
    rect->SetAnchoredPosition({0, 0});
    rect->SetSizeDelta({0, 300});
    auto* group = panelObject->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    SceneObject* background = CreateUiObject("Background", panelObject);
    background->GetComponent<RectTransform>()->StretchToParent();
    Image* band = Fill(background, {0, 0, 0, 0}, SpriteShape::Rect);
    SceneObject* logo = CreateUiObject("Logo", panelObject);
    auto* logoRect = logo->GetComponent<RectTransform>();
    logoRect->SetAnchors({0.5f, 0}, {0.5f, 0});
    logoRect->SetPivot({0.5f, 0});
    logoRect->SetSizeDelta({180, 180});
    Fill(logo, {0.90f, 0.28f, 0.30f, 1}, SpriteShape::Cross);
    auto* panel = panelObject->AddComponent<GameDebugHidePanel>();
    panel->canvasGroup = Handle<CanvasGroup>(group);
    panel->background = Handle<Image>(band);
    panel->logo = Handle<RectTransform>(logoRect);
}

void BuildLayer(SceneObject& root) {
    root.AddComponent<Canvas>()->SetSortingOrder(kLayerSortingOrder);
    root.AddComponent<CanvasScaler>();
    root.AddComponent<FitReferenceScreen>();
    EnsureRectTransform(&root);
    BuildHidePanel(&root);
    root.AddComponent<GameDebugAccess>()->localSettings = LocalSettings();
}

} // namespace

void RegisterDebugLayer() {
    Templates::RegisterIfMissing(DebugLayerTemplates::Button, BuildButton);
    Templates::RegisterIfMissing(DebugLayerTemplates::Layer, BuildLayer);
    ::devtools::GameDebugAccessSettings::Provide(GameDebugAccess::SettingsResourcePath,
                                                 ::devtools::GameDebugAccessSettings{DebugLayerTemplates::Layer});
    ::devtools::InstallDebugLayerHooks();
}

} // namespace content::devtools

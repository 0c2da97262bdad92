#include "content/shell/RvVideoButton.h"

#include "content/shell/UiParts.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/localization/Localization.h"
#include "shell/screen/GameScreen.h"

namespace content {

using namespace platform;
using namespace platform::ui;

namespace {
using content::shell::AddImage;
using content::shell::Box;

SceneObject* Layer(SceneObject* parent, const std::string& name) {
    SceneObject* o = CreateUiObject(name, parent);
    o->GetComponent<RectTransform>()->StretchToParent();
    return o;
}
} // namespace

::shell::RvPlacementButton* BuildRvVideoButton(SceneObject* parent, const RvVideoButtonSpec& spec) {
    const Color white{1, 1, 1, 1};
    SceneObject* o = Box(parent, spec.name, spec.anchor, spec.x, spec.y, spec.width, spec.height);
    AddImage(o, spec.plate, SpriteShape::RoundedRect)->sprite.cornerRadius = 36;
    auto* button = o->AddComponent<Button>();
    o->AddComponent<::shell::UIButtonClick>();

    SceneObject* active = Layer(o, "Active");
    AddImage(Box(active, "Play", {0.5f, 0.5f}, 0, -40, 60, 60), white, SpriteShape::ArrowRight)->raycastTarget = false;
    SceneObject* caption = Box(active, "Label", {0.5f, 0.5f}, 0, 38, spec.width - 20, 80);
    auto* text = caption->AddComponent<Text>();
    text->SetText(spec.captionKey);
    text->SetFontSize(spec.captionSize);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->color = white;
    text->raycastTarget = false;
    text->settings.bold = true;
    caption->AddComponent<::shell::Translator>()->key = spec.captionKey;

    SceneObject* loading = Layer(o, "Loading");
    for (int i = 0; i < 3; ++i)
        AddImage(Box(loading, "Dot" + std::to_string(i), {0.5f, 0.5f}, -50.0f + 50.0f * i, 0, 28, 28), white,
                 SpriteShape::Circle)
            ->raycastTarget = false;
    loading->SetActive(false);

    auto* video = o->AddComponent<::shell::RvPlacementButton>();
    video->placementId = spec.placementId;
    video->button = Handle<Button>(button);
    video->activeContent = active->GetHandle();
    video->loadingSpinner = loading->GetHandle();
    return video;
}

} // namespace content

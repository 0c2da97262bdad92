/*
 * Builds the button as one plate with two full-size layers stacked on it, one per state. Both
 * layers are made up front, so a change of state only has to switch objects on and off. The
 * RvPlacementButton added last ties the parts together: it receives the placement id, the
 * pressable button and a handle to each layer.
 */
#include "content/shell/RvVideoButton.h"

#include "content/shell/Icons.h"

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
using content::shell::AddPressableButton;
using content::shell::Box;

// Stretched over the parent, so centre-anchored children keep their place whatever size the look
// gives.
SceneObject* Layer(SceneObject* parent, const std::string& name) {
    SceneObject* o = CreateUiObject(name, parent);
    o->GetComponent<RectTransform>()->StretchToParent();
    return o;
}
} // namespace

::shell::RvPlacementButton* BuildRvVideoButton(SceneObject* parent, const RvVideoButtonLook& look) {
    const Color white{1, 1, 1, 1};
    SceneObject* o = Box(parent, look.name, look.anchor, look.x, look.y, look.width, look.height);
    AddImage(o, look.plate, SpriteShape::RoundedRect)->sprite.cornerRadius = 36;
    auto* button = AddPressableButton(o);
    o->AddComponent<::shell::UIButtonClick>();

    SceneObject* active = Layer(o, "Active");
    icons::AddIcon(Box(active, "Play", {0.5f, 0.5f}, 0, -40, 60, 60), icons::Video, 54, white);
    // Leaves 10 units free on each side: the default width of 400 gives a 380 caption.
    SceneObject* caption = Box(active, "Label", {0.5f, 0.5f}, 0, 38, look.width - 20, 80);
    auto* text = caption->AddComponent<Text>();
    text->SetText(look.captionKey);
    text->SetFontSize(look.captionSize);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->color = white;
    // The caption lies over the plate; the tap should land on the plate.
    text->raycastTarget = false;
    text->settings.bold = true;
    caption->AddComponent<::shell::Translator>()->key = look.captionKey;

    SceneObject* loading = Layer(o, "Loading");
    // Centres at -50, 0 and 50, so 28-wide dots leave gaps of 22.
    for (int i = 0; i < 3; ++i)
        AddImage(Box(loading, "Dot" + std::to_string(i), {0.5f, 0.5f}, -50.0f + 50.0f * i, 0, 28, 28), white,
                 SpriteShape::Circle)
            ->raycastTarget = false;
    // Hidden at first, or the dots would overlap the caption layer.
    loading->SetActive(false);

    auto* video = o->AddComponent<::shell::RvPlacementButton>();
    video->placementId = look.placementId;
    video->button = Handle<Button>(button);
    video->activeContent = active->GetHandle();
    video->loadingSpinner = loading->GetHandle();
    return video;
}

} // namespace content

/*
 * Builds scene objects for the shell screens on top of the builders in UiParts.h: a rounded image,
 * a button joining one to a shrinking caption and a click component, and a backdrop with a panel
 * over it. Each builder hands back a raw pointer to what it added, so callers can go on setting
 * fields.
 */
#include "content/shell/ShellWidgets.h"
#include "content/shell/UiParts.h"

#include "content/gameplay/GameScreenLayout.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "shell/screen/GameScreen.h"

namespace content::shell {

using namespace platform;
using namespace platform::ui;

Button* MenuButton(SceneObject* parent, const std::string& name, const std::string& text, Color color, Vector2 anchor,
                   float x, float y, float w, float h, float textSize) {
    SceneObject* o = Box(parent, name, anchor, x, y, w, h);
    AddRounded(o, color, 36);
    // An empty text adds no label, which leaves the button's face free for a caller's own icon or
    // price.
    if (!text.empty()) content::gameplay::ShrinkToFitOneLine(*AddLabel(o, text, textSize, kText));
    // The button first: the click's feedback subscribes to it when it wakes.
    auto* button = AddPressableButton(o);
    o->AddComponent<::shell::UIButtonClick>();
    return button;
}

Image* AddRounded(SceneObject* o, Color c, float radius) {
    Image* image = AddImage(o, c, SpriteShape::RoundedRect);
    image->sprite.cornerRadius = radius;
    return image;
}

SceneObject* DimmedPanel(SceneObject* parent, float width, float height) {
    // Made before the panel, as its sibling, so the panel draws over it.
    SceneObject* dim = CreateUiObject("Dim", parent);
    dim->GetComponent<RectTransform>()->StretchToParent();
    AddImage(dim, {0, 0, 0, 0.6f});
    SceneObject* panel = Box(parent, "Panel", {0.5f, 0.5f}, 0, 0, width, height);
    AddRounded(panel, kPanel, 48);
    return panel;
}

} // namespace content::shell

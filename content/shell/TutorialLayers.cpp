/*
 * Builds the booster tutorial in code: it tags the booster buttons, stacks a dim, a foreground, a
 * hand and a hint under the screen's canvas, and wires them into one step, a sequence of that step
 * and a driver. The order matters, because the holder is inactive while its components are added
 * and filled, and is switched on only at the end. Nothing is returned; the finished objects live
 * in the scene and refer to each other through handles.
 */
#include "content/shell/TutorialLayers.h"

#include "foundation/kinds/PowerUpTypeEnum.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/boosters/UIPowerUpButton.h"
#include "shell/localization/Localization.h"
#include "shell/tutorial/UIBoosterTutorial.h"
#include "shell/tutorial/UITutorialTapTarget.h"

namespace content::shell {

using namespace platform;
using namespace platform::ui;
using namespace Kettlevane::UITutorial;

namespace {
const Color kSkin{0.98f, 0.9f, 0.8f, 1}, kCuff{0.35f, 0.6f, 0.95f, 1}, kPanel{0.96f, 0.93f, 0.86f, 1},
    kInk{0.10f, 0.11f, 0.16f, 1};

// Both anchors share one point, so the size delta is the element's full size and does not follow
// the parent's.
SceneObject* Element(SceneObject* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size) {
    SceneObject* o = CreateUiObject(name, parent);
    auto* rt = o->GetComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return o;
}

// Painted shapes let taps through unless the caller turns raycastTarget back on, as the dim does
// below.
Image* Paint(SceneObject* o, Color color, SpriteShape shape, float radius = 20) {
    auto* image = o->AddComponent<Image>();
    image->color = color;
    image->sprite = Sprite::Shape(shape);
    image->sprite.cornerRadius = radius;
    image->raycastTarget = false;
    return image;
}

SceneObject* Stretched(SceneObject* parent, const std::string& name) {
    SceneObject* o = CreateUiObject(name, parent);
    o->GetComponent<RectTransform>()->StretchToParent();
    return o;
}
} // namespace

void BuildBoosterTutorial(const content::gameplay::GameScreenRefs& screen) {
    SceneObject* canvas = screen.canvas.Get();
    if (!canvas) return;
    // The booster buttons stay live in front of the dim: a tap launches the booster and ends the step.
    for (const auto& booster : screen.boosters) {
        if (!booster) continue;
        auto* target = booster->gameObject()->AddComponent<UITutorialTapTarget>();
        target->SetUniqueSO(UIBoosterTutorial::TargetId(booster->PowerUpType));
        target->button = booster->Button;
    }

    // Woken once its parts are set, so the step hides its layer with them in place.
    SceneObject* holder = Stretched(canvas, "Tutorials");
    holder->SetActive(false);
    SceneObject* layer = Stretched(holder, "Booster");
    // The dim takes every tap that misses what is in front.
    Image* dim = Paint(Stretched(layer, "Dim"), Color{0, 0, 0, 0}, SpriteShape::Rect);
    dim->raycastTarget = true;
    SceneObject* foreground = Stretched(layer, "Foreground");

    // The hand points down. With centred pivots, measured from its bottom edge, the finger covers
    // 0 to 110, the palm 80 to 170 and the cuff 161 to 195. The overlaps hide the joints, so a
    // part moved alone can open a gap. The finger's radius of 19 is half its width, which makes
    // the tip fully round.
    SceneObject* hand = Element(layer, "Hand", {0.5f, 0.5f}, {0, 0}, {120, 190});
    Paint(Element(hand, "Finger", {0.5f, 0}, {0, 55}, {38, 110}), kSkin, SpriteShape::RoundedRect, 19);
    Paint(Element(hand, "Palm", {0.5f, 0}, {0, 125}, {110, 90}), kSkin, SpriteShape::RoundedRect, 30);
    Paint(Element(hand, "Cuff", {0.5f, 0}, {0, 178}, {120, 34}), kCuff, SpriteShape::RoundedRect, 12);

    SceneObject* hint = Element(layer, "Hint", {0.5f, 0.5f}, {0, 0}, {860, 210});
    Paint(hint, kPanel, SpriteShape::RoundedRect, 40);
    SceneObject* label = Stretched(hint, "Label");
    // The insets leave 780 by 170 of the 860 by 210 panel for the text.
    label->GetComponent<RectTransform>()->SetOffsetMin({40, 20});
    label->GetComponent<RectTransform>()->SetOffsetMax({-40, -20});
    auto* text = label->AddComponent<Text>();
    text->SetFontSize(50);
    // Longer translations shrink to stay inside the panel.
    text->settings.autoSize = true;
    text->settings.fontSizeMin = 28;
    text->settings.fontSizeMax = 50;
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->color = kInk;
    text->settings.bold = true;
    text->raycastTarget = false;
    auto* translator = label->AddComponent<::shell::Translator>();
    translator->atStart = false;

    // Step, sequence and driver sit on the holder and not on the layer, so hiding the layer leaves
    // them active.
    auto* step = holder->AddComponent<UITutorialStep>();
    step->delay = 0.6f;
    step->tutorialGroup = Handle<Transform>(layer->transform());
    step->tutorialForeground = Handle<Transform>(foreground->transform());
    auto* sequence = holder->AddComponent<UITutorialSequence>();
    sequence->steps = {Handle<UITutorialStep>(step)};
    auto* driver = holder->AddComponent<UIBoosterTutorial>();
    driver->sequence = Handle<UITutorialSequence>(sequence);
    driver->step = Handle<UITutorialStep>(step);
    driver->hand = Handle<RectTransform>(hand->GetComponent<RectTransform>());
    driver->hint = Handle<RectTransform>(hint->GetComponent<RectTransform>());
    driver->hintText = Handle<::shell::Translator>(translator);
    driver->dim = Handle<Image>(dim);
    holder->SetActive(true);
}

} // namespace content::shell

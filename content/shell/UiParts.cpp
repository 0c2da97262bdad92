/*
 * Assembles the interface pieces that screens share: placed boxes, images, labels, buttons, canvas
 * scaling, a scene veil and the opening animation of windows. The builders are independent and
 * keep no state, apart from the stock window opening, whose controller is built once and shared.
 * Both window openings pass through OpenController, which describes the animation, and
 * AddOpenAnimator, which attaches it to the window's root.
 */
#include "content/shell/UiParts.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/ui/Button.h"
#include "foundation/widgets/ButtonPressAnimation.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "shell/screen/SceneFade.h"
#include "shell/windows/Window.h"

#include <algorithm>

namespace content::shell {

using namespace platform;
using namespace platform::ui;

// With both anchors on one point the size delta is the size itself. For example, anchor {0.5, 1}
// with y -100 and h 80 covers 60 to 140 below the parent's top edge.
SceneObject* Box(SceneObject* parent, const std::string& name, Vector2 anchor, float x, float y, float w, float h) {
    SceneObject* o = CreateUiObject(name, parent);
    auto* rt = o->GetComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchoredPosition({x, y});
    rt->SetSizeDelta({w, h});
    return o;
}

Image* AddImage(SceneObject* o, Color c, SpriteShape shape) {
    auto* img = o->AddComponent<Image>();
    img->color = c;
    img->sprite = Sprite::Shape(shape);
    return img;
}

void FitToScreen(SceneObject* canvas) {
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    // The cast keeps the division from dropping the fraction, and a height of 0 counts as 1.
    const float aspect = static_cast<float>(render::Screen::width()) / std::max(1, render::Screen::height());
    // The reference aspect is 1080 / 1920 = 0.5625. A 1536 x 2048 screen gives 0.75 and matches
    // the height (1); 1080 x 2400 gives 0.45 and matches the width (0). The choice is made once,
    // at this call.
    scaler->matchWidthOrHeight = aspect > scaler->referenceResolution.x / scaler->referenceResolution.y ? 1.0f : 0.0f;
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

Button* AddPressableButton(SceneObject* object) {
    // The button first: the press animation finds it when it wakes.
    auto* button = object->AddComponent<Button>();
    object->AddComponent<Kettlevane::Essentials::ButtonPressAnimation>();
    return button;
}

void AddSceneFade() {
    // Above the game's windows and overlays; the SDK's own panels still come over it.
    constexpr int kVeilOrder = 1000;
    SceneObject* root = SceneObject::Create("SceneFade");
    root->AddComponent<Canvas>()->SetSortingOrder(kVeilOrder);
    SceneObject* veil = CreateUiObject("Veil", root);
    veil->GetComponent<RectTransform>()->StretchToParent();
    root->AddComponent<::shell::SceneFade>()->veil = Handle<Image>(AddImage(veil, {0, 0, 0, 1}));
}

namespace {
// The opening plays its tracks for a quarter of a second, then hands over to a state without tracks: the animator
// settles and leaves the objects to whatever moves them next.
std::shared_ptr<const render::AnimatorController> OpenController(std::vector<render::AnimationTrack> tracks) {
    auto c = std::make_shared<render::AnimatorController>();
    c->name = "WindowOpen";
    render::AnimatorControllerLayer layer;
    render::AnimatorState open;
    open.name = "Open";
    open.length = 0.25f;
    open.tracks = std::move(tracks);
    render::AnimatorStateTransition settle;
    settle.destinationState = "Shown";
    settle.hasExitTime = true;
    open.transitions.push_back(settle);
    render::AnimatorState shown;
    shown.name = "Shown";
    layer.states = {open, shown};
    layer.defaultState = "Open";
    c->layers.push_back(std::move(layer));
    return c;
}

render::Animator* AddOpenAnimator(SceneObject& root, std::shared_ptr<const render::AnimatorController> controller) {
    auto* animator = root.AddComponent<render::Animator>(std::move(controller));
    root.AddComponent<Kettlevane::Windows::WindowOpenAnimation>()->animator =
        platform::Handle<render::Animator>(animator);
    return animator;
}
} // namespace

render::Animator* AddWindowOpenAnimation(SceneObject& root) {
    // One const controller serves every window opened this way, since it finds "Panel" by its path
    // under each root. The scale overshoots: 0.8 at the start, 1.04 at 0.7 of the quarter second
    // (0.175 s), then 1.
    static const auto controller =
        OpenController({{"Panel",
                         render::AnimatedProperty::LocalScale,
                         {{0, {0.8f, 0.8f, 1, 0}}, {0.7f, {1.04f, 1.04f, 1, 0}}, {1, {1, 1, 1, 0}}}}});
    return AddOpenAnimator(root, controller);
}

render::Animator* AddWindowOpenAnimation(SceneObject& root, std::vector<render::AnimationTrack> tracks) {
    // The tracks are the caller's, so each call builds a controller of its own.
    return AddOpenAnimator(root, OpenController(std::move(tracks)));
}

} // namespace content::shell

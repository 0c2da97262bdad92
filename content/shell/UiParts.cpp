#include "content/shell/UiParts.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace content::shell {

using namespace platform;
using namespace platform::ui;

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
    const float aspect = static_cast<float>(render::Screen::width()) / std::max(1, render::Screen::height());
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

} // namespace content::shell

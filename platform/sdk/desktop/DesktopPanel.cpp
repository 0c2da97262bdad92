/*
 * Provides the building blocks of the SDK panels and the rule that each panel answers once. A
 * caller creates a canvas, optionally a box, and then hangs rows and buttons on it, with sizes in
 * the canvas's reference units. WhileAlive ties a callback to its presenter's life, and
 * DesktopPanelAnswer delivers that callback either from a button or when the panel is destroyed.
 */
#include "platform/sdk/desktop/detail/DesktopPanel.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace platform::sdk {

namespace panel {

namespace {
ui::Image* Fill(SceneObject* o, Color c, ui::SpriteShape shape = ui::SpriteShape::Rect, float radius = 0) {
    auto* image = o->AddComponent<ui::Image>();
    image->color = c;
    image->sprite = ui::Sprite::Shape(shape);
    image->sprite.cornerRadius = radius;
    return image;
}
} // namespace

SceneObject* CreateCanvas(const std::string& name, Color overlay) {
    SceneObject* root = SceneObject::Create(name);
    root->AddComponent<ui::Canvas>()->SetSortingOrder(kSortingOrder);
    // The panels are laid out for the portrait reference screen and fit a window of any shape.
    root->AddComponent<ui::CanvasScaler>()->matchWidthOrHeight = 0.5f;
    Object::DontDestroyOnLoad(root);
    SceneObject* shade = ui::CreateUiObject("Overlay", root);
    shade->GetComponent<ui::RectTransform>()->StretchToParent();
    // The overlay must stay a raycast target even if its colour is changed to transparent, since
    // this is what stops taps reaching the game.
    Fill(shade, overlay)->raycastTarget = true;
    return root;
}

SceneObject* CreateBox(SceneObject* canvas, float width, float height) {
    SceneObject* box = ui::CreateUiObject("Panel", canvas);
    auto* rt = box->GetComponent<ui::RectTransform>();
    rt->SetSizeDelta({width, height});
    Fill(box, kBox, ui::SpriteShape::RoundedRect, 36);
    return box;
}

SceneObject* AddRow(SceneObject* parent, const std::string& name, float top, float height, float inset) {
    SceneObject* row = ui::CreateUiObject(name, parent);
    auto* rt = row->GetComponent<ui::RectTransform>();
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetAnchoredPosition({0, -top});
    // The anchors span the parent's width, so the x size is a difference from it: inset 40 in a
    // box 860 wide gives -80, a row 780 wide.
    rt->SetSizeDelta({-2 * inset, height});
    return row;
}

ui::Text* AddText(SceneObject* object, const std::string& text, float size, Color color, bool bold) {
    auto* label = object->AddComponent<ui::Text>();
    // Product names and prices come from outside: shown as they are, never read as markup.
    label->richText = false;
    label->SetText(text);
    label->SetFontSize(size);
    label->SetAlignment(ui::TextAnchor::MiddleCenter);
    label->settings.bold = bold;
    label->color = color;
    // Labels let pointers through, so a tap on a button's text lands on the button.
    label->raycastTarget = false;
    return label;
}

ui::Button* AddButton(SceneObject* parent, const std::string& name, const std::string& label, float x, float bottom,
                      float width, Color fill, Color ink) {
    SceneObject* o = ui::CreateUiObject(name, parent);
    auto* rt = o->GetComponent<ui::RectTransform>();
    rt->SetAnchors({0.5f, 0}, {0.5f, 0});
    rt->SetPivot({0.5f, 0});
    rt->SetAnchoredPosition({x, bottom});
    rt->SetSizeDelta({width, 120});
    Fill(o, fill, ui::SpriteShape::RoundedRect, 28);
    auto* button = o->AddComponent<ui::Button>();
    SceneObject* text = ui::CreateUiObject("Label", o);
    text->GetComponent<ui::RectTransform>()->StretchToParent();
    AddText(text, label, 46, ink, true);
    return button;
}

std::function<void(bool)> WhileAlive(const Lifetime& lifetime, std::function<void(bool)> done) {
    // Holds only a weak pointer, so an open panel does not prolong the presenter's life. Expiry is
    // tested when the answer comes, not when the panel opens.
    return [alive = std::weak_ptr<const int>(lifetime), done = std::move(done)](bool value) {
        if (!alive.expired() && done) done(value);
    };
}

} // namespace panel

void DesktopPanelAnswer::Answer(bool value) {
    if (!done_) return;
    // The callback is moved out and cleared before Destroy, so OnDestroy finds nothing left to
    // answer. The local copy also stays valid if the component goes away, and a callback that
    // calls Answer again returns at the top.
    auto done = std::move(done_);
    done_ = nullptr;
    Object::Destroy(gameObject());
    done(value);
}

// Reached with a callback still set only when no button answered, and then reports the fallback.
void DesktopPanelAnswer::OnDestroy() {
    if (!done_) return;
    auto done = std::move(done_);
    done_ = nullptr;
    done(fallback_);
}

} // namespace platform::sdk

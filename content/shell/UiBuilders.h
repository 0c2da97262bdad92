// Small builders of interface templates in code: a box placed from an anchor of its parent, and a filled shape.
#pragma once

#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <string>

namespace content::ui {

// A child of `w` by `h` whose centre sits `x`, `y` from the anchor point (0..1 of the parent).
inline platform::SceneObject* Box(platform::SceneObject* parent, const std::string& name, platform::Vector2 anchor,
                                  float x, float y, float w, float h) {
    platform::SceneObject* o = platform::ui::CreateUiObject(name, parent);
    auto* rt = o->GetComponent<platform::ui::RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchoredPosition({x, y});
    rt->SetSizeDelta({w, h});
    return o;
}

inline platform::ui::Image* Fill(platform::SceneObject* o, platform::Color c,
                                 platform::ui::SpriteShape shape = platform::ui::SpriteShape::Rect, float radius = 0) {
    auto* image = o->AddComponent<platform::ui::Image>();
    image->color = c;
    image->sprite = platform::ui::Sprite::Shape(shape);
    image->sprite.cornerRadius = radius;
    return image;
}

} // namespace content::ui

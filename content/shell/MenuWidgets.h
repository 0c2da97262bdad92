// The menus' building blocks for windows defined outside the shell's scenes: the palette, positioned boxes, labels,
// rounded buttons and a dimmed panel, laid out on the 1080 x 1920 reference as the menus are.
#pragma once

#include "platform/core/SceneObject.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Image.h"

#include <string>

namespace platform::ui {
class Button;
class Text;
} // namespace platform::ui

namespace content::shell::widgets {

struct Palette {
    platform::Color background, panel, accent, text, blue, red, green;
};
const Palette& Colors();

// A child centred on `anchor` of its parent, `x`, `y` from it, `w` by `h`.
platform::SceneObject* Box(platform::SceneObject* parent, const std::string& name, platform::Vector2 anchor, float x,
                           float y, float w, float h);
platform::ui::Image* AddImage(platform::SceneObject* o, platform::Color c,
                              platform::ui::SpriteShape shape = platform::ui::SpriteShape::Rect);
// A centred label over the whole of `parent`.
platform::ui::Text* AddLabel(platform::SceneObject* parent, const std::string& text, float size, platform::Color color);
platform::ui::Button* MenuButton(platform::SceneObject* parent, const std::string& name, const std::string& text,
                                 platform::Color color, platform::Vector2 anchor, float x, float y, float w, float h,
                                 float textSize = 56);
// A dim backdrop over the whole of `parent` and a panel centred on it (returned).
platform::SceneObject* DimmedPanel(platform::SceneObject* parent, float width, float height);

} // namespace content::shell::widgets

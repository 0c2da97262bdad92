// The menus' building blocks for windows defined outside the shell's scenes (with those of UiParts.h): the palette,
// rounded buttons and a dimmed panel, laid out on the 1080 x 1920 reference as the menus are.
#pragma once

#include "content/shell/UiParts.h"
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

platform::ui::Button* MenuButton(platform::SceneObject* parent, const std::string& name, const std::string& text,
                                 platform::Color color, platform::Vector2 anchor, float x, float y, float w, float h,
                                 float textSize = 56);
// A dim backdrop over the whole of `parent` and a panel centred on it (returned).
platform::SceneObject* DimmedPanel(platform::SceneObject* parent, float width, float height);

} // namespace content::shell::widgets

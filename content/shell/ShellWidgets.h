// The shell screens' rounded images and buttons that click, and the dimmed panel of their windows; the placing,
// image and label builders are the shared ones (UiParts.h).
#pragma once

#include "content/shell/Palette.h"
#include "content/shell/UiParts.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

#include <string>

namespace platform::ui {
class Button;
}

namespace content::shell {

using namespace ::content::palette;

platform::ui::Button* MenuButton(platform::SceneObject* parent, const std::string& name, const std::string& text,
                                 platform::Color color, platform::Vector2 anchor, float x, float y, float w, float h,
                                 float textSize = 56);
// An image of a rounded rectangle, its corners rounded by `radius`.
platform::ui::Image* AddRounded(platform::SceneObject* o, platform::Color c, float radius);
// A dim backdrop over the whole of `parent`, taking every touch, and a panel centred on it.
platform::SceneObject* DimmedPanel(platform::SceneObject* parent, float width, float height);

} // namespace content::shell

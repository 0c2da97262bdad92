// The shell screens' palette, their rounded images and buttons that click, and the dimmed panel of their windows; the placing,
// image and label builders are the shared ones (UiParts.h).
#pragma once

#include "content/shell/UiParts.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

#include <string>

namespace platform::ui {
class Button;
}

namespace content::shell {

inline const platform::Color kBackground{0.10f, 0.11f, 0.16f, 1};
inline const platform::Color kPanel{0.18f, 0.20f, 0.28f, 1};
inline const platform::Color kAccent{0.98f, 0.75f, 0.18f, 1};
inline const platform::Color kText{0.95f, 0.95f, 0.97f, 1};
inline const platform::Color kAccentBlue{0.22f, 0.50f, 0.92f, 1};
inline const platform::Color kRed{0.90f, 0.28f, 0.30f, 1};
inline const platform::Color kPurple{0.58f, 0.30f, 0.85f, 1};
inline const platform::Color kFlame{1.0f, 0.45f, 0.12f, 1};
inline const platform::Color kGreen{0.25f, 0.72f, 0.38f, 1};

platform::ui::Button* MenuButton(platform::SceneObject* parent, const std::string& name, const std::string& text,
                                 platform::Color color, platform::Vector2 anchor, float x, float y, float w, float h,
                                 float textSize = 56);
// An image of a rounded rectangle, its corners rounded by `radius`.
platform::ui::Image* AddRounded(platform::SceneObject* o, platform::Color c, float radius);
// A dim backdrop over the whole of `parent`, taking every touch, and a panel centred on it.
platform::SceneObject* DimmedPanel(platform::SceneObject* parent, float width, float height);

} // namespace content::shell

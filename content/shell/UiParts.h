// The small builders the screens in code share: a canvas fitted to the screen, a child placed on its parent, an
// image of a shape and a centred label over the whole of its parent.
#pragma once

#include "platform/math/Color.h"
#include "platform/render/AnimatorController.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace platform {
namespace ui {
class Button;
}
class SceneObject;
namespace render {
class Animator;
}
} // namespace platform

namespace content::shell {

// A child centred on `anchor` of its parent, `x`, `y` from it, `w` by `h`.
platform::SceneObject* Box(platform::SceneObject* parent, const std::string& name, platform::Vector2 anchor, float x,
                           float y, float w, float h);
platform::ui::Image* AddImage(platform::SceneObject* o, platform::Color c,
                              platform::ui::SpriteShape shape = platform::ui::SpriteShape::Rect);

// Lays the canvas out on the 1080 x 1920 portrait reference; a screen wider than that fits the height, so the whole
// screen stays visible.
void FitToScreen(platform::SceneObject* canvas);
// A child "Label" stretched over `parent`, its text centred; it takes no taps.
platform::ui::Text* AddLabel(platform::SceneObject* parent, const std::string& text, float size, platform::Color color);
// The windows' opening: the child "Panel" of the window's root grows from 80 % to its size each time the window is
// shown; then the animator lets go of it. Returns the animator it plays on.
platform::render::Animator* AddWindowOpenAnimation(platform::SceneObject& root);
// The same opening over the window's own tracks (paths from `root`), for a window with no panel of its own.
platform::render::Animator* AddWindowOpenAnimation(platform::SceneObject& root,
                                                   std::vector<platform::render::AnimationTrack> tracks);
// The object's button, pressing down while held and springing back on release.
platform::ui::Button* AddPressableButton(platform::SceneObject* object);
// The veil the scene being built comes in under: its own canvas above every other one of the game, clearing in a
// short fade. Each scene of the game adds it last.
void AddSceneFade();

} // namespace content::shell

// The icon set's glyphs (foundation/widgets/IconGlyphs.h) placed on interface objects: a glyph is a text of its own.
#pragma once

#include "foundation/widgets/IconGlyphs.h"
#include "platform/math/Color.h"

namespace platform {
class SceneObject;
namespace ui {
class Image;
class Text;
} // namespace ui
} // namespace platform

namespace content::icons {

using namespace Kettlevane::Essentials::icons;

// A child "Icon" stretched over `parent`: one glyph, `size` pixels of the reference high, centred; it takes no taps.
platform::ui::Text* AddIcon(platform::SceneObject* parent, const char* glyph, float size, platform::Color color);
// A coin `size` pixels of the reference across on `o`: a gold disc with a light rim and its embossed mark. Returns
// the disc.
platform::ui::Image* AddCoin(platform::SceneObject* o, float size);

} // namespace content::icons

// The game's one icon set: glyphs of the icon font, drawn by the text renderer and so crisp at every size. A glyph
// is a text of its own (AddIcon); the infinite sign is the body face's own.
#pragma once

#include "platform/math/Color.h"

namespace platform {
class SceneObject;
namespace ui {
class Image;
class Text;
} // namespace ui
} // namespace platform

namespace content::icons {

inline constexpr const char* Magnet = "\uf076";
inline constexpr const char* Shuffle = "\uf074";
inline constexpr const char* Cannon = "\uf05b";
inline constexpr const char* Settings = "\uf013";
inline constexpr const char* Coin = "\uf155";
inline constexpr const char* Heart = "\uf004";
inline constexpr const char* Infinite = "\u221e";
inline constexpr const char* Lock = "\uf023";
inline constexpr const char* Play = "\uf04b";
inline constexpr const char* Video = "\uf03d";
inline constexpr const char* Close = "\uf00d";
inline constexpr const char* Gift = "\uf06b";
inline constexpr const char* Trophy = "\uf091";
inline constexpr const char* Clock = "\uf017";
inline constexpr const char* Shop = "\uf07a";
inline constexpr const char* Plus = "\uf067";

// A child "Icon" stretched over `parent`: one glyph, `size` pixels of the reference high, centred; it takes no taps.
platform::ui::Text* AddIcon(platform::SceneObject* parent, const char* glyph, float size, platform::Color color);
// A coin `size` pixels of the reference across on `o`: a gold disc with a light rim and its embossed mark. Returns
// the disc.
platform::ui::Image* AddCoin(platform::SceneObject* o, float size);

} // namespace content::icons

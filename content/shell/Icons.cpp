/*
 * Composes glyphs and coins out of text and image objects that sit on an object the caller
 * supplies.
 */
#include "content/shell/Icons.h"

#include "content/shell/Palette.h"
#include "content/shell/UiParts.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace content::icons {

using namespace platform;
using namespace platform::ui;

Text* AddIcon(SceneObject* parent, const char* glyph, float size, Color color) {
    Text* t = content::shell::AddLabel(parent, glyph, size, color);
    t->gameObject()->SetName("Icon");
    t->settings.wordWrap = false;
    return t;
}

Image* AddCoin(SceneObject* o, float size) {
    Image* disc = content::shell::AddImage(o, palette::kAccent, SpriteShape::Circle);
    disc->raycastTarget = false;
    SceneObject* rim = CreateUiObject("Rim", o);
    rim->GetComponent<RectTransform>()->StretchToParent();
    content::shell::AddImage(rim, Color{1.0f, 0.88f, 0.45f, 1}, SpriteShape::Ring)->raycastTarget = false;
    // Added after the rim, so the mark draws on top. Only the mark scales with `size` (100 gives a
    // 58 glyph); disc and rim fill the rect of `o`, which the caller must size to match.
    AddIcon(o, Coin, size * 0.58f, Color{0.72f, 0.46f, 0.04f, 1});
    return disc;
}

} // namespace content::icons

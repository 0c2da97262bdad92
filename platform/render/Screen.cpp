/*
 * Both setters write one shared state; a bad width or height drops the whole call, keeping both.
 */
#include "platform/render/Screen.h"

namespace platform::render {

void Screen::SetResolution(int widthPixels, int heightPixels) {
    if (widthPixels < 1 || heightPixels < 1) return;
    s().width = widthPixels;
    s().height = heightPixels;
}

void Screen::SetDpi(float value) {
    if (value > 0.0f) s().dpi = value;
}

} // namespace platform::render

// Draws every active DebugShape through an orthographic camera centred on the origin that shows `viewHeight` world
// units from the bottom of the window to the top (portrait: the width follows the window's proportions).
#pragma once

struct SDL_Renderer;

namespace app {

struct DebugView {
    float viewHeight = 16.0f;
    void Draw(SDL_Renderer* renderer, int width, int height) const;
};

} // namespace app

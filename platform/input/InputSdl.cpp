// Translation of SDL events into Input's feeding calls: window points to bottom-left pixels, SDL keys to Key,
// window focus and the application's background moves to focus and pause.
#include "platform/input/Input.h"

#include <SDL.h>
#include <cmath>

namespace platform::input {

namespace {

// Window coordinates (points, top-left origin) to bottom-left pixels.
Vector2 FromWindow(int x, int y) {
    // SDL gives mouse positions in window points, so both axes are scaled to pixels before y is
    // flipped. The top pixel row is height - 1: with scale 2 and height 1000, point (10, 20)
    // becomes (20, 959).
    float scale = Input::pixelScale();
    return {static_cast<float>(x) * scale,
            static_cast<float>(Input::screenHeight() - 1) - static_cast<float>(y) * scale};
}

// Normalised finger coordinates (0..1, top-left origin) to bottom-left pixels.
Vector2 FromFinger(float x, float y) {
    // NaN is caught first because fmax and fmin would drop it and return a bound; here it becomes
    // 0. Values outside 0..1 are clamped, so a finger always lands between pixel 0 and size - 1:
    // at width 1080, x = 1 gives 1079, not 1080.
    auto unit = [](float v) { return std::isnan(v) ? 0.0f : std::fmin(std::fmax(v, 0.0f), 1.0f); };
    return {unit(x) * static_cast<float>(Input::screenWidth() - 1),
            (1.0f - unit(y)) * static_cast<float>(Input::screenHeight() - 1)};
}

// SDL numbers the middle button before the right one, whereas Input takes right as 1 and middle as
// 2, so the value can't simply be shifted. Extra buttons give -1, which the caller must test.
int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

Key KeyOf(const SDL_Keysym& sym) {
    // Tested before the keycode, so the back key gives Escape whatever keycode the layout assigns
    // to it.
    if (sym.scancode == SDL_SCANCODE_AC_BACK) return Key::Escape;
    SDL_Keycode k = sym.sym;
    // The three range mappings rely on Key listing A to Z, Alpha0 to Alpha9 and F1 to F12 without
    // gaps and in SDL's order. SDLK_c is SDLK_a + 2 and so becomes Key::A + 2, which is Key::C; a
    // value inserted inside a run would shift the keys after it.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
    case SDLK_ESCAPE:
        return Key::Escape;
    case SDLK_AC_BACK:
        return Key::Escape;
    case SDLK_RETURN:
        return Key::Return;
    case SDLK_KP_ENTER:
        return Key::Return;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_DELETE:
        return Key::Delete;
    case SDLK_UP:
        return Key::UpArrow;
    case SDLK_DOWN:
        return Key::DownArrow;
    case SDLK_LEFT:
        return Key::LeftArrow;
    case SDLK_RIGHT:
        return Key::RightArrow;
    case SDLK_LSHIFT:
        return Key::LeftShift;
    case SDLK_RSHIFT:
        return Key::RightShift;
    case SDLK_LCTRL:
        return Key::LeftControl;
    case SDLK_RCTRL:
        return Key::RightControl;
    default:
        return Key::None;
    }
}

bool HandleMouseButton(const SDL_MouseButtonEvent& e) {
    // SDL mirrors touches as mouse events; fingers are handled as fingers, so the mirror is dropped.
    if (e.which == SDL_TOUCH_MOUSEID) return false;
    int button = ButtonIndex(e.button);
    if (button < 0) return false;
    if (e.type == SDL_MOUSEBUTTONDOWN)
        Input::PointerDown(FromWindow(e.x, e.y), button);
    else
        Input::PointerUp(FromWindow(e.x, e.y), button);
    return true;
}

// HandleSdlEvent passes only down, motion and up events here, so the last branch means up. A
// further finger event routed here would be taken as a release.
bool HandleFinger(const SDL_TouchFingerEvent& e) {
    Vector2 at = FromFinger(e.x, e.y);
    if (e.type == SDL_FINGERDOWN)
        Input::FingerDown(e.fingerId, at);
    else if (e.type == SDL_FINGERMOTION)
        Input::FingerMove(e.fingerId, at);
    else
        Input::FingerUp(e.fingerId, at);
    return true;
}

bool HandleKey(const SDL_KeyboardEvent& e) {
    Key key = KeyOf(e.keysym);
    if (key == Key::None) return false;
    // Release is tested first, so the repeat flag matters for presses alone. A held key therefore
    // feeds one KeyDown; its repeats are swallowed but still reported as handled.
    if (e.type == SDL_KEYUP)
        Input::KeyUp(key);
    else if (!e.repeat)
        Input::KeyDown(key);
    return true;
}

bool HandleWindow(const SDL_WindowEvent& e) {
    switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        Input::SetFocus(true);
        return true;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        Input::SetFocus(false);
        return true;
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        // The event carries the new size in window points, while Input keeps its screen size in
        // pixels. The product is rounded rather than cut: 333 points at scale 1.5 are 499.5 and
        // become 500.
        float scale = Input::pixelScale();
        Input::SetScreenSize(static_cast<int>(std::lround(static_cast<float>(e.data1) * scale)),
                             static_cast<int>(std::lround(static_cast<float>(e.data2) * scale)));
        return true;
    }
    default:
        return false;
    }
}

} // namespace

// Gives true when the event was consumed, including key repeats that feed nothing, and false when
// it was ignored: an unmapped button or key, a mouse event mirrored from a touch, or a type not
// listed.
bool Input::HandleSdlEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return HandleMouseButton(event.button);
    case SDL_MOUSEMOTION:
        // Same rule as for mirrored buttons: without it a moving finger would also move the mouse
        // pointer.
        if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
        PointerMove(FromWindow(event.motion.x, event.motion.y));
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        return HandleFinger(event.tfinger);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return HandleKey(event.key);
    case SDL_WINDOWEVENT:
        return HandleWindow(event.window);
    case SDL_TEXTINPUT:
        TextInput(event.text.text);
        return true;
    case SDL_MOUSEWHEEL: {
        // With flipped ("natural") scrolling SDL reports the wheel with opposite signs;
        // multiplying by -1 restores the usual direction, so Scroll sees one convention.
        float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        Scroll(Vector2(event.wheel.preciseX, event.wheel.preciseY) * flip);
        return true;
    }
    case SDL_APP_WILLENTERBACKGROUND:
        SetPaused(true);
        return true;
    case SDL_APP_DIDENTERFOREGROUND:
        SetPaused(false);
        return true;
    default:
        return false;
    }
}

} // namespace platform::input

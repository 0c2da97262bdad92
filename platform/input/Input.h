// The input of the current frame: the primary pointer (mouse buttons 0..2, position), touches, keys, and window
// focus. Screen positions are pixels with the origin at the bottom-left corner, y up, as cameras expect.
//
// Frame order: the loop calls BeginFrame(), then feeds the frame's events (HandleSdlEvent, ScriptedInput::Apply),
// then game code reads. "Down" and "Up" are true for the one frame in which the press or release arrived.
// The mouse acts as a touch while its left button is held (it takes finger id 0 and comes first); a real finger
// also drives mouse button 0 while no other pointer holds it, so code written for either works with both.
#pragma once

#include "platform/core/Event.h"
#include "platform/input/detail/Key.h"
#include "platform/input/detail/Touch.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

union SDL_Event;

namespace platform::input {

class Input {
public:
    // Reading, for game code.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetMouseButton(int button);
    static Vector3 mousePosition();
    // Whether any pointer position was given yet (by the mouse, a finger or scripted input): before that the
    // position is no place on the screen.
    static bool mousePresent();
    static int touchCount();
    // Throws ArgumentOutOfRangeException outside 0..touchCount()-1.
    static Touch GetTouch(int index);
    static std::vector<Touch> touches();
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static bool GetKey(Key key);
    // Text typed this frame (UTF-8), for input fields; Backspace and Return come as keys.
    static const std::string& inputString();
    // Wheel movement this frame, in wheel steps (y positive away from the user).
    static Vector2 mouseScrollDelta();
    static bool hasFocus();
    static bool paused();
    static int screenWidth();
    static int screenHeight();
    static float pixelScale();

    // Raised with true when the window gains focus and false when it loses it (only on a change).
    static inline Event<bool> OnFocusChanged;
    // Raised with true when the application goes to the background or loses focus, false when it comes back.
    static inline Event<bool> OnApplicationPause;

    // Engine side.
    static void BeginFrame();
    // Size of the drawable area in pixels (needed to flip y and to place fingers). Values below 1 become 1.
    static void SetScreenSize(int widthPixels, int heightPixels);
    // Pixels per window point (HiDPI); mouse coordinates from SDL are points. Values that are not positive become 1.
    static void SetPixelScale(float pixelsPerPoint);
    // Translates one SDL event; false when the event means nothing to input. Defined beside the SDL backend.
    static bool HandleSdlEvent(const SDL_Event& event);

    // Feeding, used by the SDL translation and by scripted input. Positions are bottom-left screen pixels.
    static void PointerDown(Vector2 position, int button = 0);
    static void PointerMove(Vector2 position);
    static void PointerUp(Vector2 position, int button = 0);
    static void FingerDown(std::int64_t finger, Vector2 position);
    static void FingerMove(std::int64_t finger, Vector2 position);
    static void FingerUp(std::int64_t finger, Vector2 position, bool canceled = false);
    static void KeyDown(Key key);
    static void KeyUp(Key key);
    // At most kMaxTextPerFrame bytes a frame are kept; the rest of a flood is dropped.
    static void TextInput(std::string_view utf8);
    static void Scroll(Vector2 delta);
    static constexpr std::size_t kMaxTextPerFrame = 256;
    // Losing focus releases held buttons and keys and cancels touches: the matching "up" events never arrive.
    static void SetFocus(bool focused);
    static void SetPaused(bool paused);

    // Clears all state and both events' handlers (tests).
    static void Reset();
};

} // namespace platform::input

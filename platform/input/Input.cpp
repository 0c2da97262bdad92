/*
 * Keeps the input of the current frame in one file-wide State that the static methods of Input
 * read and change. BeginFrame clears the one-frame flags and moves touches on a phase, then the
 * feeding methods record events through Press, Release, BeginTouch, MoveTouch and EndTouch, and
 * the getters report the result. Mouse and fingers share the touch list and button 0;
 * fingerDrivesPointer tells whether a finger holds that button. There is no locking, so feeding
 * and reading belong on one thread.
 */
#include "platform/input/Input.h"

#include "platform/core/Exceptions.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <string>

namespace platform::input {

namespace {

struct Button {
    bool held = false, down = false, up = false;
};

// A touch plus what input needs to keep about it between events.
struct Slot {
    Touch touch;
    bool mouse = false;
    std::int64_t finger = 0;
    bool ending = false; // ended in the frame it began: shown as Began now and as endPhase next frame
    TouchPhase endPhase = TouchPhase::Ended;
};

struct State {
    Vector2 mouse{};
    bool mouseSeen = false; // a pointer position was ever given
    std::array<Button, 3> buttons{};
    std::array<Button, kKeyCount> keys{};
    std::vector<Slot> slots;
    std::string text;
    Vector2 scroll{};
    int width = 1, height = 1;
    float scale = 1;
    bool focused = true, paused = false;
    bool fingerDrivesPointer = false;
    std::int64_t pointerFinger = 0;
};

State s;

// A repeated press while held changes nothing, so key repeat does not set down again. A press and
// release within one frame leave both down and up set.
void Press(Button& b) {
    if (b.held) return;
    b.held = true;
    b.down = true;
}

void Release(Button& b) {
    if (!b.held) return;
    b.held = false;
    b.up = true;
}

Button* ButtonAt(int button) {
    return button >= 0 && button < static_cast<int>(s.buttons.size()) ? &s.buttons[static_cast<std::size_t>(button)]
                                                                      : nullptr;
}

Button* KeyAt(Key key) {
    auto i = static_cast<std::size_t>(key);
    return key != Key::None && i < kKeyCount ? &s.keys[i] : nullptr;
}

// An ending slot still shows Began but takes no more events; a new press of the same finger gets a
// slot of its own.
bool Live(const Slot& slot) {
    return !slot.ending && slot.touch.phase != TouchPhase::Ended && slot.touch.phase != TouchPhase::Canceled;
}

// Takes the lowest id that no listed touch has, counting touches that ended but are still shown:
// with 0 and 2 taken, the result is 1.
int FreeFingerId() {
    for (int id = 0;; ++id)
        if (std::none_of(s.slots.begin(), s.slots.end(), [&](const Slot& t) { return t.touch.fingerId == id; }))
            return id;
}

Slot* FindLive(bool mouse, std::int64_t finger) {
    for (Slot& slot : s.slots)
        if (Live(slot) && slot.mouse == mouse && (mouse || slot.finger == finger)) return &slot;
    return nullptr;
}

void BeginTouch(bool mouse, std::int64_t finger, Vector2 position) {
    Slot slot;
    slot.mouse = mouse;
    slot.finger = finger;
    slot.touch.fingerId = FreeFingerId();
    slot.touch.position = position;
    // The mouse is always the first touch.
    s.slots.insert(mouse ? s.slots.begin() : s.slots.end(), slot);
}

// Adds up the movement of the whole frame: x going 10, 14, 20 gives a delta of 10. A touch that
// began this frame stays Began, so readers do not miss its start.
void MoveTouch(Slot& slot, Vector2 position) {
    slot.touch.deltaPosition += position - slot.touch.position;
    slot.touch.position = position;
    if (slot.touch.phase != TouchPhase::Began) slot.touch.phase = TouchPhase::Moved;
}

// A tap that starts and ends in one frame reads Began now and Ended after the next BeginFrame, and
// is erased by the one after. Setting the end phase at once would hide the Began.
void EndTouch(Slot& slot, Vector2 position, bool canceled) {
    MoveTouch(slot, position);
    TouchPhase end = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    if (slot.touch.phase == TouchPhase::Began) {
        slot.ending = true;
        slot.endPhase = end;
    } else {
        slot.touch.phase = end;
    }
}

void ReportHandlerError(std::exception_ptr error) {
    Log::Exception(error, "[Input] a handler failed");
}

void ReleaseEverything() {
    for (Button& b : s.buttons)
        Release(b);
    for (Button& k : s.keys)
        Release(k);
    for (Slot& slot : s.slots)
        if (Live(slot)) EndTouch(slot, slot.touch.position, true);
    s.fingerDrivesPointer = false;
}

} // namespace

bool Input::GetMouseButtonDown(int button) {
    auto* b = ButtonAt(button);
    return b && b->down;
}
bool Input::GetMouseButtonUp(int button) {
    auto* b = ButtonAt(button);
    return b && b->up;
}
bool Input::GetMouseButton(int button) {
    auto* b = ButtonAt(button);
    return b && b->held;
}
Vector3 Input::mousePosition() {
    return Vector3(s.mouse.x, s.mouse.y, 0);
}
bool Input::mousePresent() {
    return s.mouseSeen;
}
int Input::touchCount() {
    return static_cast<int>(s.slots.size());
}

// The index is a place in the list, not a fingerId; a mouse press inserts at the front and shifts
// the others.
Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount())
        throw ArgumentOutOfRangeException("Touch index " + std::to_string(index) + " is out of range");
    return s.slots[static_cast<std::size_t>(index)].touch;
}

std::vector<Touch> Input::touches() {
    std::vector<Touch> out;
    out.reserve(s.slots.size());
    for (const Slot& slot : s.slots)
        out.push_back(slot.touch);
    return out;
}

bool Input::GetKeyDown(Key key) {
    auto* k = KeyAt(key);
    return k && k->down;
}
bool Input::GetKeyUp(Key key) {
    auto* k = KeyAt(key);
    return k && k->up;
}
bool Input::GetKey(Key key) {
    auto* k = KeyAt(key);
    return k && k->held;
}
// This refers to the live buffer, which BeginFrame empties, so copy text that must last longer.
const std::string& Input::inputString() {
    return s.text;
}
Vector2 Input::mouseScrollDelta() {
    return s.scroll;
}
bool Input::hasFocus() {
    return s.focused;
}
bool Input::paused() {
    return s.paused;
}
int Input::screenWidth() {
    return s.width;
}
int Input::screenHeight() {
    return s.height;
}

void Input::BeginFrame() {
    for (Button& b : s.buttons)
        b.down = b.up = false;
    for (Button& k : s.keys)
        k.down = k.up = false;
    s.text.clear();
    s.scroll = {};
    // Must come before the loop below: that loop gives ending slots their final phase, and erasing
    // afterwards would drop them before it could be read.
    std::erase_if(s.slots, [](const Slot& slot) { return !slot.ending && !Live(slot); });
    for (Slot& slot : s.slots) {
        slot.touch.deltaPosition = {};
        if (slot.ending) {
            slot.ending = false;
            slot.touch.phase = slot.endPhase;
        } else {
            slot.touch.phase = TouchPhase::Stationary;
        }
    }
}

void Input::SetScreenSize(int widthPixels, int heightPixels) {
    s.width = std::max(widthPixels, 1);
    s.height = std::max(heightPixels, 1);
}

void Input::SetPixelScale(float pixelsPerPoint) {
    s.scale = pixelsPerPoint > 0 ? pixelsPerPoint : 1.0f;
}
float Input::pixelScale() {
    return s.scale;
}

void Input::PointerDown(Vector2 position, int button) {
    auto* b = ButtonAt(button);
    if (!b) return;
    s.mouse = position;
    s.mouseSeen = true;
    // The position is taken even when the press is not: a finger may already hold button 0, and
    // the mouse must not get a second live touch.
    if (button == 0 && (b->held || FindLive(true, 0))) return;
    Press(*b);
    if (button == 0) BeginTouch(true, 0, position);
}

void Input::PointerMove(Vector2 position) {
    s.mouse = position;
    s.mouseSeen = true;
    if (Slot* slot = FindLive(true, 0)) MoveTouch(*slot, position);
}

void Input::PointerUp(Vector2 position, int button) {
    auto* b = ButtonAt(button);
    if (!b) return;
    s.mouse = position;
    s.mouseSeen = true;
    // A finger holds the button, so a mouse release must not let go of it; FingerUp does that.
    if (button == 0 && s.fingerDrivesPointer) return;
    Release(*b);
    if (Slot* slot = button == 0 ? FindLive(true, 0) : nullptr) EndTouch(*slot, position, false);
}

void Input::FingerDown(std::int64_t finger, Vector2 position) {
    if (FindLive(false, finger)) return;
    BeginTouch(false, finger, position);
    // With button 0 taken, a further finger is a touch and nothing more. It does not inherit the
    // pointer when the first one lifts.
    if (s.buttons[0].held) return;
    s.fingerDrivesPointer = true;
    s.pointerFinger = finger;
    s.mouse = position;
    s.mouseSeen = true;
    Press(s.buttons[0]);
}

void Input::FingerMove(std::int64_t finger, Vector2 position) {
    Slot* slot = FindLive(false, finger);
    if (!slot) return;
    MoveTouch(*slot, position);
    if (s.fingerDrivesPointer && s.pointerFinger == finger) {
        s.mouse = position;
        s.mouseSeen = true;
    }
}

void Input::FingerUp(std::int64_t finger, Vector2 position, bool canceled) {
    Slot* slot = FindLive(false, finger);
    if (!slot) return;
    EndTouch(*slot, position, canceled);
    if (!s.fingerDrivesPointer || s.pointerFinger != finger) return;
    s.fingerDrivesPointer = false;
    s.mouse = position;
    s.mouseSeen = true;
    Release(s.buttons[0]);
}

void Input::KeyDown(Key key) {
    if (auto* k = KeyAt(key)) Press(*k);
}

void Input::KeyUp(Key key) {
    if (auto* k = KeyAt(key)) Release(*k);
}

void Input::TextInput(std::string_view utf8) {
    std::size_t room = kMaxTextPerFrame - std::min(s.text.size(), kMaxTextPerFrame);
    // Backs up from the cut to the first byte of a character. With room for 2 bytes and "a€" (1 +
    // 3 bytes), byte 2 is a continuation byte, so room drops to 1 and just "a" is kept.
    if (room < utf8.size())
        while (room > 0 && (static_cast<unsigned char>(utf8[room]) & 0xC0) == 0x80)
            --room; // whole characters only
    s.text.append(utf8.substr(0, std::min(room, utf8.size())));
}

void Input::Scroll(Vector2 delta) {
    if (std::isfinite(delta.x) && std::isfinite(delta.y)) s.scroll += delta;
}

void Input::SetFocus(bool focused) {
    if (focused == s.focused) return;
    s.focused = focused;
    // Buttons and touches are settled before the handlers run, so a handler already reads the new
    // state. Pause then follows focus, and a pause already in force raises no second event.
    if (!focused) ReleaseEverything();
    OnFocusChanged.RaiseSafe(ReportHandlerError, focused);
    SetPaused(!focused);
}

void Input::SetPaused(bool paused) {
    if (paused == s.paused) return;
    s.paused = paused;
    OnApplicationPause.RaiseSafe(ReportHandlerError, paused);
}

void Input::Reset() {
    // The events are static members of Input, not part of State, so they are cleared separately.
    s = State{};
    OnFocusChanged.Clear();
    OnApplicationPause.Clear();
}

} // namespace platform::input

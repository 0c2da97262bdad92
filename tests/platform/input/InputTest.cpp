/*
 * Drives the static Input class through its three entrances, which are direct calls, SDL events
 * and ScriptedInput, and checks what a game would read back in each frame. A frame starts with
 * BeginFrame, which drops the one-frame facts such as presses, releases, typed text and wheel
 * movement; events then arrive, and the queries come last. Buttons and keys that are held carry
 * over until something releases them. Because the state is shared by the whole process, the
 * fixture resets it around each test and fixes the screen at 100 by 200, the size behind the
 * expected coordinates.
 */
#include "platform/input/Input.h"

#include "platform/core/Exceptions.h"
#include "platform/input/ScriptedInput.h"

#include <SDL.h>
#include <cstdio>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using namespace platform;
using namespace platform::input;

namespace {

// Resets on both sides of a test, so held buttons or a changed pixel scale neither leak in from an
// earlier test nor out to a later one.
struct InputFixture : ::testing::Test {
    void SetUp() override {
        Input::Reset();
        Input::SetScreenSize(100, 200);
    }
    void TearDown() override { Input::Reset(); }

    // What game code would see of the primary pointer in one frame.
    struct Frame {
        bool down, held, up;
        int touches;
        bool operator==(const Frame&) const = default;
    };
    static Frame Seen() {
        return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0),
                Input::touchCount()};
    }
    // Runs frames 0..count-1 of a script and returns what each frame showed.
    static std::vector<Frame> Run(ScriptedInput& script, int count) {
        std::vector<Frame> frames;
        for (int f = 0; f < count; ++f) {
            // The order matters: BeginFrame clears the previous frame's edges, Apply feeds this
            // frame's events, and the snapshot is taken last. Calling BeginFrame after Apply would
            // wipe the press before it could be seen.
            Input::BeginFrame();
            script.Apply(f);
            frames.push_back(Seen());
        }
        return frames;
    }

    // A non-default device id lets a test imitate the mouse events SDL synthesises from touches.
    static SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // SDL gives finger positions as fractions of the window, 0 to 1 with y growing downwards,
    // unlike the window coordinates in mouse events.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // The key symbol and the scancode are set separately, so a test can send a key that is known
    // by its scancode alone.
    static SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0,
                              SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = scancode;
        e.key.repeat = repeat;
        return e;
    }
    static SDL_Event Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
};

} // namespace

TEST_F(InputFixture, ScriptedTapIsDownThenUpAndTheMouseIsTheFirstTouch) {
    ScriptedInput script;
    // A tap at frame 1 presses in frame 1 and releases in frame 2. Frame 0 must therefore show
    // nothing, and by frame 3 the script has no work left.
    script.TapAt({30, 40}, 1);
    std::vector<Frame> frames = Run(script, 1);
    EXPECT_EQ(frames.back(), (Frame{false, false, false, 0}));

    Input::BeginFrame();
    script.Apply(1);
    EXPECT_EQ(Seen(), (Frame{true, true, false, 1}));
    EXPECT_EQ(Input::mousePosition(), Vector3(30, 40, 0));
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.position, Vector2(30, 40));

    Input::BeginFrame();
    script.Apply(2);
    // The touch still counts in the frame that ends it, so a caller can see the Ended phase; it is
    // gone one frame later.
    EXPECT_EQ(Seen(), (Frame{false, false, true, 1}));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

    Input::BeginFrame();
    script.Apply(3);
    EXPECT_EQ(Seen(), (Frame{false, false, false, 0}));
    EXPECT_FALSE(script.Pending());
}

TEST_F(InputFixture, HeldCarriesAcrossFramesAndADragMoves) {
    ScriptedInput script;
    // Three frames cover the way from (0, 0) to (30, 60), so each step is (10, 20): press in frame
    // 0, moves in frames 1 and 2, release at the end point in frame 3. Frame 4 shows the idle
    // state again.
    script.DragAt({0, 0}, {30, 60}, 0, 3);
    std::vector<TouchPhase> phases;
    std::vector<Vector2> deltas;
    std::vector<Frame> frames;
    for (int f = 0; f < 5; ++f) {
        Input::BeginFrame();
        script.Apply(f);
        frames.push_back(Seen());
        if (Input::touchCount() > 0) {
            phases.push_back(Input::GetTouch(0).phase);
            deltas.push_back(Input::GetTouch(0).deltaPosition);
        }
    }
    EXPECT_EQ(frames, (std::vector<Frame>{{true, true, false, 1},
                                          {false, true, false, 1},
                                          {false, true, false, 1},
                                          {false, false, true, 1},
                                          {false, false, false, 0}}));
    EXPECT_EQ(phases,
              (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved, TouchPhase::Ended}));
    EXPECT_EQ(deltas[1], Vector2(10, 20));
    EXPECT_EQ(Input::mousePosition(), Vector3(30, 60, 0));
}

TEST_F(InputFixture, PressAndReleaseInOneFrameLoseNeither) {
    Input::BeginFrame();
    Input::PointerDown({5, 5});
    Input::PointerUp({5, 5});
    // Down and up are both reported while held is already false. The touch has a single phase per
    // frame, so it shows Began now and keeps Ended for the next frame, which is why it outlives
    // the button.
    EXPECT_EQ(Seen(), (Frame{true, false, true, 1}));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::BeginFrame();
    EXPECT_EQ(Seen(), (Frame{false, false, false, 1}));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended) << "the touch ends a frame after it began";
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputFixture, SdlMouseEventsUseBottomLeftPixels) {
    Input::SetPixelScale(2);
    Input::BeginFrame();
    EXPECT_TRUE(Input::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20)));
    EXPECT_EQ(Seen(), (Frame{true, true, false, 1}));
    // Window units are scaled first and then y is flipped: x is 10 * 2 = 20, and y is 200 - 1 - 20
    // * 2 = 159. The -1 makes the top row 199 rather than 200.
    EXPECT_EQ(Input::mousePosition(), Vector3(20, 159, 0));

    // SDL's mouse copy of a touch is ignored: fingers arrive as fingers.
    EXPECT_FALSE(Input::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, 0, 0, SDL_TOUCH_MOUSEID)));
    EXPECT_TRUE(Input::GetMouseButton(0));

    Input::BeginFrame();
    Input::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, 10, 20));
    EXPECT_EQ(Seen(), (Frame{false, false, true, 1}));
}

TEST_F(InputFixture, SdlFingersBecomeTouchesAndTheFirstDrivesThePointer) {
    Input::BeginFrame();
    // SDL's ids 77 and 78 are mapped to small ids counted from 0, in order of arrival.
    Input::HandleSdlEvent(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.0f));
    Input::HandleSdlEvent(Finger(SDL_FINGERDOWN, 78, 1.0f, 1.0f));
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    // Fractions span the first to the last pixel: 0.5 * 99 = 49.5 across, and y 0, the top,
    // becomes 199. The opposite corner (1, 1) gives (99, 0).
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(49.5f, 199));
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(99, 0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(49.5f, 199, 0)) << "the second finger leaves the pointer alone";

    Input::BeginFrame();
    Input::HandleSdlEvent(Finger(SDL_FINGERUP, 78, 1.0f, 1.0f));
    // Lifting the second finger must not release the button, which follows the first finger.
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::HandleSdlEvent(Finger(SDL_FINGERMOTION, 77, 0.0f, 0.5f));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    Input::HandleSdlEvent(Finger(SDL_FINGERUP, 77, 0.0f, 0.5f));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(0, 99.5f, 0));

    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
    // SDL id 78 had id 1 before; with both fingers gone it now takes the lowest free id, 0.
    Input::HandleSdlEvent(Finger(SDL_FINGERDOWN, 78, 0.1f, 0.1f));
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0) << "finger ids are reused once free";
}

TEST_F(InputFixture, BackKeyAndDebugKeys) {
    Input::BeginFrame();
    EXPECT_TRUE(Input::HandleSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE)));
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    Input::BeginFrame();
    // The last argument marks this as an automatic repeat, so the key stays held without a new
    // down edge.
    Input::HandleSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE, 1));
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape)) << "key repeat is not a new press";
    EXPECT_TRUE(Input::GetKey(Key::Escape));
    Input::HandleSdlEvent(KeyEvent(SDL_KEYUP, SDLK_ESCAPE));
    EXPECT_TRUE(Input::GetKeyUp(Key::Escape));

    Input::BeginFrame();
    Input::HandleSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_UNKNOWN, 0, SDL_SCANCODE_AC_BACK));
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape)) << "a phone's back button is Escape";
    Input::HandleSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_l));
    Input::HandleSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_o));
    EXPECT_TRUE(Input::GetKeyDown(Key::L));
    EXPECT_TRUE(Input::GetKeyDown(Key::O));
    // A key with no counterpart in Key is reported as not handled.
    EXPECT_FALSE(Input::HandleSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_CAPSLOCK)));

    ScriptedInput script;
    script.PressKey(Key::Escape, 0);
    // Escape is still held from the back button above. The reset releases it so that the scripted
    // press counts as new; the script keeps its own schedule and is unaffected.
    Input::Reset();
    Input::BeginFrame();
    script.Apply(0);
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
}

TEST_F(InputFixture, FocusLossPausesAndReleasesWhatIsHeld) {
    std::vector<bool> focus, pause;
    Input::OnFocusChanged += [&](bool f) { focus.push_back(f); };
    // Placed between two recording handlers on purpose: if its exception escaped or ended the
    // loop, the last handler would not add its entry.
    Input::OnFocusChanged += [](bool) { throw std::runtime_error("handler fault"); };
    Input::OnFocusChanged += [&](bool f) { focus.push_back(f); };
    Input::OnApplicationPause += [&](bool p) { pause.push_back(p); };

    Input::BeginFrame();
    Input::PointerDown({1, 1});
    Input::KeyDown(Key::Space);
    Input::FingerDown(5, {2, 2});
    // A new frame separates the presses from the focus loss, so the releases checked below can
    // only come from losing focus.
    Input::BeginFrame();
    Input::HandleSdlEvent(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    // The second loss changes nothing: each of the two recorders holds one false, and pause was
    // raised once.
    Input::HandleSdlEvent(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_EQ(focus, (std::vector<bool>{false, false})) << "raised once, past a failing handler";
    EXPECT_EQ(pause, (std::vector<bool>{true}));
    EXPECT_TRUE(Input::paused());
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetKeyUp(Key::Space));
    for (const Touch& t : Input::touches())
        EXPECT_EQ(t.phase, TouchPhase::Canceled);

    Input::HandleSdlEvent(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(pause, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Input::hasFocus());

    // Going to the background and returning raises the pause event in the same way as a focus
    // change, adding one more true and false pair.
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    Input::HandleSdlEvent(background);
    background.type = SDL_APP_DIDENTERFOREGROUND;
    Input::HandleSdlEvent(background);
    EXPECT_EQ(pause, (std::vector<bool>{true, false, true, false}));
}

TEST_F(InputFixture, OutOfRangeQueriesAndMissingWorldHook) {
    // A bad touch index throws, whereas an unknown button or key simply reads as not pressed.
    EXPECT_THROW(Input::GetTouch(0), ArgumentOutOfRangeException);
    EXPECT_THROW(Input::GetTouch(-1), ArgumentOutOfRangeException);
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetMouseButtonDown(-1));
    EXPECT_FALSE(Input::GetKey(Key::Count));
    // A press of a button outside the supported range is dropped and creates no touch.
    Input::PointerDown({1, 1}, 9);
    EXPECT_EQ(Input::touchCount(), 0);

    ScriptedInput script;
    // Without a projection function a world position can't be placed on the screen, so the tap is
    // refused with false.
    EXPECT_FALSE(script.TapAtWorld({1, 2, 3}, 0));
    // Returning nullopt, here for negative z, also makes the tap fail. For (1, 2, 3) the result is
    // (10, 20), the pointer position expected at the end.
    script.SetWorldToScreen([](const Vector3& w) -> std::optional<Vector2> {
        if (w.z < 0) return std::nullopt;
        return Vector2(w.x * 10, w.y * 10);
    });
    EXPECT_FALSE(script.TapAtWorld({1, 2, -1}, 0));
    ASSERT_TRUE(script.TapAtWorld({1, 2, 3}, 0));
    Input::BeginFrame();
    script.Apply(0);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(10, 20, 0));
}

TEST_F(InputFixture, TypedTextAndWheelLastOneFrame) {
    Input::BeginFrame();
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "h\xC3\xA9");
    EXPECT_TRUE(Input::HandleSdlEvent(text));
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1.5f;
    // SDL marks the wheel values as reversed with this flag, so 1.5 must come out as -1.5.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    Input::HandleSdlEvent(wheel);
    EXPECT_EQ(Input::inputString(), "h\xC3\xA9");
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, -1.5f));
    Input::BeginFrame();
    EXPECT_EQ(Input::inputString(), "");
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));

    // A flood is capped, and never in the middle of a character.
    Input::TextInput(std::string(Input::kMaxTextPerFrame - 1, 'a'));
    // One byte is left and this character needs two, so it is dropped whole. The single-byte b
    // still fits and fills the limit exactly, after which c is refused.
    Input::TextInput("\xC3\xA9");
    EXPECT_EQ(Input::inputString().size(), Input::kMaxTextPerFrame - 1);
    Input::TextInput("b");
    EXPECT_EQ(Input::inputString().back(), 'b');
    Input::TextInput("c");
    EXPECT_EQ(Input::inputString().size(), Input::kMaxTextPerFrame);
}

// The debugger on the desktop: Dear ImGui over the game's window, opened and closed with F1 or the backquote key,
// and only when debug access was granted (--dev-tools). While open it takes the input it uses.
#pragma once

#include "platform/debugger/DebuggerRegistry.h"
#include "platform/debugger/detail/ImGuiSdlRenderer.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace platform::debugger {

class DebuggerOverlay {
public:
    explicit DebuggerOverlay(DebuggerRegistry& registry = DebuggerRegistry::Instance()) : registry_(registry) {}
    DebuggerOverlay(const DebuggerOverlay&) = delete;
    DebuggerOverlay& operator=(const DebuggerOverlay&) = delete;
    ~DebuggerOverlay() { Shutdown(); }

    // Starts Dear ImGui on the window; false (logged) when it cannot.
    bool Init(SDL_Window* window, SDL_Renderer* renderer);
    // Without a window (tests, screenshots): a display of the given size and input from SetPointer.
    bool InitHeadless(SDL_Renderer* renderer, int width, int height);
    // Headless pointer, in display pixels from the top-left.
    void SetPointer(float x, float y, bool down);
    void Shutdown();
    // One SDL event; true when the debugger used it and the game should ignore it.
    bool ProcessEvent(const SDL_Event& event);
    // Draws the open debugger over the frame, after the game's drawing and before SDL_RenderPresent.
    void Render();

    static bool IsToggleKey(const SDL_Event& event);

private:
    DebuggerRegistry& registry_;
    ImGuiSdlRenderer renderer_;
    bool started_ = false;
    bool platformBackend_ = false;
    float width_ = 0, height_ = 0;
};

} // namespace platform::debugger

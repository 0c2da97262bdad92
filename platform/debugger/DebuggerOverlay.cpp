/*
 * Ties Dear ImGui's lifetime, input and frames to the debugger registry. It runs in one of two
 * modes: with the SDL backend, which supplies events, size and time, or headless, where this class
 * sets them itself. One of the Init calls comes first, then events and Render each frame, and
 * Shutdown undoes either mode. Whether the debugger is open is kept in the registry, not here.
 */
#include "platform/debugger/DebuggerOverlay.h"

#include "platform/debugger/detail/DebuggerImGuiView.h"
#include "platform/log/Log.h"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

namespace platform::debugger {

bool DebuggerOverlay::Init(SDL_Window* window, SDL_Renderer* renderer) {
    // Lets either Init be called again, dropping the earlier context first.
    Shutdown();
    if (!window || !renderer) return false;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr; // nothing written next to the game
    ImGui::StyleColorsDark();
    if (!ImGui_ImplSDL2_InitForSDLRenderer(window) || !renderer_.Init(renderer)) {
        Log::Error("Debugger overlay: Dear ImGui could not start");
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        return false;
    }
    // Set only once everything is up, so after a failed start the other methods see nothing to
    // draw or shut down.
    started_ = true;
    platformBackend_ = true;
    return true;
}

bool DebuggerOverlay::InitHeadless(SDL_Renderer* renderer, int width, int height) {
    Shutdown();
    if (!renderer || width <= 0 || height <= 0) return false;
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    ImGui::StyleColorsDark();
    if (!renderer_.Init(renderer)) {
        ImGui::DestroyContext();
        return false;
    }
    width_ = static_cast<float>(width);
    height_ = static_cast<float>(height);
    started_ = true;
    platformBackend_ = false;
    return true;
}

void DebuggerOverlay::SetPointer(float x, float y, bool down) {
    // With the SDL backend the pointer comes from real events, so this call is ignored.
    if (!started_ || platformBackend_) return;
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = ImVec2(x, y);
    io.MouseDown[0] = down;
}

// Takes things down in reverse order, the context last because both backends still need it. A
// second call does nothing, which lets the destructor call it too.
void DebuggerOverlay::Shutdown() {
    if (!started_) return;
    renderer_.Shutdown();
    if (platformBackend_) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    started_ = false;
}

bool DebuggerOverlay::IsToggleKey(const SDL_Event& e) {
    // Key repeats are ignored, or holding the key would flicker the debugger open and shut.
    if (e.type != SDL_KEYDOWN || e.key.repeat) return false;
    // Scancodes name the physical key, so the keyboard layout does not matter.
    return e.key.keysym.scancode == SDL_SCANCODE_F1 || e.key.keysym.scancode == SDL_SCANCODE_GRAVE;
}

bool DebuggerOverlay::ProcessEvent(const SDL_Event& e) {
    // Without access the key is not consumed here and can reach the game.
    if (IsToggleKey(e) && registry_.accessGranted()) {
        registry_.Toggle();
        return true;
    }
    if (!started_ || !registry_.isOpen()) return false;
    if (platformBackend_) ImGui_ImplSDL2_ProcessEvent(&e);
    const ImGuiIO& io = ImGui::GetIO();
    switch (e.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        // ImGui's answer dates from its last NewFrame, so it reflects the layout of the frame
        // before this event.
        return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
        return io.WantCaptureKeyboard;
    default:
        return false;
    }
}

void DebuggerOverlay::Render() {
    if (!started_ || !registry_.isOpen()) return;
    if (platformBackend_) {
        ImGui_ImplSDL2_NewFrame();
    } else {
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(width_, height_);
        // A fixed step of a sixtieth of a second makes headless frames independent of real time.
        io.DeltaTime = 1.0f / 60.0f;
    }
    ImGui::NewFrame();
    DebuggerImGuiView::Draw(registry_);
    ImGui::Render();
    renderer_.RenderDrawData(ImGui::GetDrawData());
}

} // namespace platform::debugger

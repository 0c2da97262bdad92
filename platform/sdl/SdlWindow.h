// The desktop window: a DPI-aware, resizable portrait window whose drawable size is the Screen's size (and the
// input's), drawing the scene's DrawList once a frame in the engine's Render phase. The frame is filled on the CPU
// and shown on the window's own surface where it has one of its pixel size (only the part that changed goes to the
// screen), else through an SDL renderer.
#pragma once

#include "platform/core/Engine.h"
#include "platform/sdl/detail/SdlDrawListRenderer.h"

#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace platform::sdl {

class SdlWindow {
public:
    enum class Presenting {
        Fastest,  // the window's surface where it has a fitting one, else a renderer
        Renderer, // always a renderer (what draws with one, such as the debugger overlay, needs it)
    };

    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Starts SDL video and opens the window (size in points); false with error() set on failure. The environment's
    // TESSALOOP_PRESENT=renderer asks for a renderer as Presenting::Renderer does.
    bool Open(const std::string& title, int width = 540, int height = 960, bool vsync = true,
              Presenting presenting = Presenting::Fastest);
    void Close();
    const std::string& error() const { return error_; }

    void Install(Engine& engine);
    void Uninstall();
    // Reads the drawable size and DPI into Screen and Input; call after a resize.
    void UpdateSize();
    // Builds the scene's frame, draws and presents it.
    void RenderFrame();
    // Shows the frame drawn; `whole` after the window was uncovered (the screen lost its picture).
    void Present(bool whole = false);
    // How frames reach the screen: "window surface" or the renderer's name.
    std::string presentName() const;

    SDL_Window* window() const { return window_; }
    // Null when the window shows its own surface.
    SDL_Renderer* renderer() const { return renderer_; }
    SdlDrawListRenderer* drawer() const { return drawer_.get(); }

private:
    bool OpenSurface();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlDrawListRenderer> drawer_;
    DrawList frame_;
    Engine* engine_ = nullptr;
    Engine::SystemId system_ = 0;
    std::string error_;
    bool videoInit_ = false;
};

} // namespace platform::sdl

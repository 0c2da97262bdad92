// The desktop window and its renderer: a DPI-aware, resizable portrait window whose drawable size is the Screen's
// size (and the input's), drawing the scene's DrawList once a frame in the engine's Render phase.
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
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Starts SDL video and opens the window (size in points); false with error() set on failure.
    bool Open(const std::string& title, int width = 540, int height = 960, bool vsync = true);
    void Close();
    const std::string& error() const { return error_; }

    void Install(Engine& engine);
    void Uninstall();
    // Reads the drawable size and DPI into Screen and Input; call after a resize.
    void UpdateSize();
    // Builds the scene's frame, draws and presents it.
    void RenderFrame();

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    SdlDrawListRenderer* drawer() const { return drawer_.get(); }

private:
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

#include "platform/sdl/SdlWindow.h"

#include "platform/input/Input.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screen.h"

#include <SDL.h>

namespace platform::sdl {

SdlWindow::~SdlWindow() {
    Close();
}

bool SdlWindow::Open(const std::string& title, int width, int height, bool vsync) {
    Close();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = std::string("SDL video could not start: ") + SDL_GetError();
        return false;
    }
    videoInit_ = true;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error_ = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    Uint32 flags =
        static_cast<Uint32>(SDL_RENDERER_ACCELERATED) | (vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u);
    renderer_ = SDL_CreateRenderer(window_, -1, flags);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error_ = std::string("cannot create a renderer: ") + SDL_GetError();
        return false;
    }
    drawer_ = std::make_unique<SdlDrawListRenderer>(renderer_);
    drawer_->SetKeepsBackground(true);
    // A board is many small triangles: filling them on the CPU and sending only what changed beats a generic GL
    // pipeline, most of all a software one, and the more so the larger the window.
    drawer_->SetRastersOnCpu(true, 3);
    UpdateSize();
    return true;
}

void SdlWindow::Close() {
    Uninstall();
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoInit_ = false;
}

void SdlWindow::Install(Engine& engine) {
    Uninstall();
    engine_ = &engine;
    system_ = engine.AddSystem(Phase::Render, 0, [this] { RenderFrame(); });
}

void SdlWindow::Uninstall() {
    if (engine_ && Engine::Instance() == engine_) engine_->RemoveSystem(system_);
    engine_ = nullptr;
}

void SdlWindow::UpdateSize() {
    if (!window_ || !renderer_) return;
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    SDL_GetWindowSize(window_, &ww, &wh);
    render::Screen::SetResolution(pw, ph);
    input::Input::SetScreenSize(pw, ph);
    if (ww > 0) input::Input::SetPixelScale(static_cast<float>(pw) / static_cast<float>(ww));
    float ddpi = 0;
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
        render::Screen::SetDpi(ddpi);
}

void SdlWindow::RenderFrame() {
    if (!drawer_) return;
    Color background = render::SceneRenderer::BuildFrame(frame_);
    drawer_->Clear(background);
    drawer_->Draw(frame_);
    SDL_RenderPresent(renderer_);
    drawer_->EndFrame();
}

} // namespace platform::sdl

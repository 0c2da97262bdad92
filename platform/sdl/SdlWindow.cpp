#include "platform/sdl/SdlWindow.h"

#include "platform/input/Input.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screen.h"

#include <SDL.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace platform::sdl {

namespace {
// Helper threads of the CPU fill beside the game thread: a few, leaving a core to the rest of the game and the
// system's display.
int RasterThreads() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores > 0 ? cores - 2 : 3, 1, 5);
}
} // namespace

SdlWindow::~SdlWindow() {
    Close();
}

bool SdlWindow::Open(const std::string& title, int width, int height, bool vsync, Presenting presenting) {
    Close();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // The window's surface is the system's own framebuffer, not one more texture on a renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = std::string("SDL video could not start: ") + SDL_GetError();
        return false;
    }
    videoInit_ = true;
    const char* forced = std::getenv("TESSALOOP_PRESENT");
    if (forced && std::strcmp(forced, "renderer") == 0) presenting = Presenting::Renderer;
    const auto create = [&] {
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) error_ = std::string("cannot open the window: ") + SDL_GetError();
        return window_ != nullptr;
    };
    if (!create()) return false;
    if (presenting == Presenting::Fastest) {
        if (OpenSurface()) return true;
        // A window that had a surface is opened anew for the renderer.
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        if (!create()) return false;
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
    drawer_->SetRastersOnCpu(true, RasterThreads());
    UpdateSize();
    return true;
}

bool SdlWindow::OpenSurface() {
    // Where the system scales the window (a high-density display), its surface has fewer pixels than the screen.
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetWindowSizeInPixels(window_, &pw, &ph);
    SDL_GetWindowSize(window_, &ww, &wh);
    if (pw <= 0 || ph <= 0 || pw != ww || ph != wh) return false;
    const SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || surface->w != pw || surface->h != ph) return false;
    drawer_ = std::make_unique<SdlDrawListRenderer>(window_, RasterThreads());
    drawer_->SetKeepsBackground(true);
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
    if (!window_ || !drawer_) return;
    int pw = 0, ph = 0, ww = 0, wh = 0;
    drawer_->OutputSize(pw, ph);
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
    drawer_->Present();
    drawer_->EndFrame();
}

void SdlWindow::Present(bool whole) {
    if (drawer_) drawer_->Present(whole);
}

std::string SdlWindow::presentName() const {
    if (!renderer_) return window_ ? "window surface" : "none";
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return "renderer";
    return info.name;
}

} // namespace platform::sdl

// The tessaloop executable: command line, the engine and its frame loop, in a window or headless. It stays
// SDL-compatible: SDL may rename main on some targets, so main keeps the (argc, argv) form.
#include "DebugView.h"
#include "DemoScene.h"
#include "Options.h"
#include "Services.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

#include <SDL.h>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

namespace {
using namespace platform;

volatile std::sig_atomic_t g_interrupted = 0;
void OnSignal(int) {
    g_interrupted = 1;
}

bool ShouldStop(long long frame, long long frames) {
    return g_interrupted || Application::quitRequested() || (frames >= 0 && frame >= frames);
}

int RunHeadless(Engine& engine, long long frames) {
    const double step = 1.0 / 60.0;
    long long frame = 0;
    for (; !ShouldStop(frame, frames); ++frame)
        engine.Step(step);
    Application::NotifyQuit();
    std::printf("tessaloop: ran %lld frames headless\n", frame);
    return 0;
}

void HandleWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        Application::NotifyFocus(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        Application::NotifyFocus(false);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        Application::NotifyPause(true);
        break;
    case SDL_WINDOWEVENT_RESTORED:
        Application::NotifyPause(false);
        break;
    default:
        break;
    }
}

// Sleeps off what is left of the frame's share of a second at the target frame rate.
void Pace(Uint64 frameStart) {
    int fps = Time::targetFrameRate();
    if (fps <= 0) return;
    double budget = 1.0 / fps;
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                   static_cast<double>(SDL_GetPerformanceFrequency());
    if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
}

int RunWindowed(Engine& engine, long long frames) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("SDL could not start: ") + SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("Tessaloop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) {
        Log::Error(std::string("No window or renderer: ") + SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    app::DebugView view;
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    long long frame = 0;
    for (; !ShouldStop(frame, frames); ++frame) {
        Uint64 start = SDL_GetPerformanceCounter();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT)
                Application::Quit();
            else if (e.type == SDL_WINDOWEVENT)
                HandleWindowEvent(e.window);
        }
        engine.Step(static_cast<double>(start - last) / frequency);
        last = start;
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        SDL_SetRenderDrawColor(renderer, 40, 44, 60, 255);
        SDL_RenderClear(renderer);
        view.Draw(renderer, w, h);
        SDL_RenderPresent(renderer);
        Pace(start);
    }
    Application::NotifyQuit();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "tessaloop: %s\n%s", parsed.error.c_str(), app::UsageText());
        return 2;
    }
    const app::Options& o = parsed.options;
    if (o.help) {
        std::fputs(app::UsageText(), stdout);
        return 0;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    if (!o.dataDir.empty()) Application::SetPersistentDataPath(o.dataDir);
    Application::SetDevToolsEnabled(o.devTools);
    if (!o.screenshot.empty())
        Log::Warning("--screenshot: the renderer does not exist yet, so no image is written to " + o.screenshot);
    if (o.seed) Log::Info("Seed " + std::to_string(*o.seed));

    int code = 0;
    {
        app::StartServices(o);
        Engine engine(EngineOptions{1.0f / 60.0f, 8, o.headless});
        app::InstallServiceSystems(engine);
        app::RegisterDemoScene();
        engine.Boot("Demo");
        code = o.headless ? RunHeadless(engine, o.frames) : RunWindowed(engine, o.frames);
    }
    app::StopServices();
    return code;
}

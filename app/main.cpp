// The tessaloop executable. It stays SDL-compatible: SDL may rename main on some targets.
//
// Window mode draws through the SDL desktop renderer; --headless runs the same frames on the fixed-step clock with
// the recording renderer. --screenshot FILE renders the last frame with the software renderer into a PNG.
#include "app/Options.h"
#include "app/Services.h"
#include "app/demo_ui.h"
#include "content/demo/DemoBoard.h"
#include "content/levels/LevelPreviewScene.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RecordingRenderer.h"
#include "platform/render/RenderSystems.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screen.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/time/Time.h"

#include <SDL.h>
#include <csignal>
#include <cstdio>
#include <optional>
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

// Headless and screenshot runs tap a few boxes so that balls are on the loop.
void ScriptDemoTaps(input::ScriptedInput& script, const content::demo::DemoBoard& board) {
    script.SetWorldToScreen([](const Vector3& world) -> std::optional<Vector2> {
        render::Camera* cam = render::Camera::main();
        if (!cam) return std::nullopt;
        Vector3 s = cam->WorldToScreenPoint(world);
        return Vector2{s.x, s.y};
    });
    const int cells[][2] = {{3, 6}, {1, 6}, {5, 6}, {2, 5}, {4, 5}};
    std::int64_t frame = 5;
    for (const auto& c : cells) {
        script.TapAtWorld(board.CellPosition(c[0], c[1]), frame);
        frame += 12;
    }
}

bool WriteScreenshot(const std::string& path) {
    DrawList frame;
    Color background = render::SceneRenderer::BuildFrame(frame);
    sdl::SoftwareCanvas canvas(render::Screen::width(), render::Screen::height());
    if (!canvas.ok()) {
        std::fprintf(stderr, "tessaloop: no software renderer: %s\n", canvas.error().c_str());
        return false;
    }
    canvas.Render(frame, background);
    if (!canvas.SavePng(path)) {
        std::fprintf(stderr, "tessaloop: screenshot not written: %s\n", canvas.error().c_str());
        return false;
    }
    std::printf("tessaloop: screenshot written (%dx%d)\n", canvas.width(), canvas.height());
    return true;
}

// Polls SDL; false when the window asks to close.
bool PumpEvents(sdl::SdlWindow& window, bool& minimized) {
    SDL_Event e;
    bool running = true;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) running = false;
        if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) window.UpdateSize();
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) minimized = true;
            if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
                minimized = false;
        }
        input::Input::HandleSdlEvent(e);
    }
    return running;
}

int RunWindow(Engine& engine, const app::Options& options) {
    sdl::SdlWindow window;
    if (!window.Open("Tessaloop")) {
        std::fprintf(stderr, "tessaloop: %s\n", window.error().c_str());
        return 1;
    }
    window.Install(engine);
    bool minimized = false;
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    for (long long f = 0; !ShouldStop(f, options.frames); ++f) {
        input::Input::BeginFrame();
        if (!PumpEvents(window, minimized)) break;
        Uint64 now = SDL_GetPerformanceCounter();
        engine.Step(static_cast<double>(now - last) / frequency);
        last = now;
        // Pace to the target frame rate (vsync may already have waited); sleep longer while minimised.
        int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        double budget = minimized ? 0.1 : 1.0 / fps;
        if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
    window.Uninstall();
    if (!options.screenshot.empty() && !WriteScreenshot(options.screenshot)) return 1;
    return 0;
}

int RunHeadless(Engine& engine, const app::Options& options, const content::demo::DemoBoard* board) {
    render::RecordingRenderer recorder;
    recorder.Install(engine);
    input::ScriptedInput script;
    if (board) ScriptDemoTaps(script, *board);
    long long f = 0;
    for (; !ShouldStop(f, options.frames); ++f) {
        input::Input::BeginFrame();
        script.Apply(f);
        engine.Step(engine.options().fixedDeltaTime);
    }
    std::printf("tessaloop: ran %lld frames headless, %d shapes in the last\n", f,
                static_cast<int>(recorder.records().size()));
    recorder.Uninstall();
    if (!options.screenshot.empty() && !WriteScreenshot(options.screenshot)) return 1;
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
    app::Options options = parsed.options;
    if (options.help) {
        std::fputs(app::UsageText(), stdout);
        return 0;
    }
    if (options.demo == "ui") return RunDemoUi(argc, argv);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    if (!options.dataDir.empty()) Application::SetPersistentDataPath(options.dataDir);
    Application::SetDevToolsEnabled(options.devTools);
    if (options.seed) Log::Info("Seed " + std::to_string(*options.seed));
    // A screenshot without a window is taken on the headless clock and screen.
    options.headless =
        options.headless || (!options.screenshot.empty() && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY"));
    if (!options.screenshot.empty() && options.frames < 0) options.frames = 1;
    app::StartServices(options);
    int rc = 0;
    {
        EngineOptions engineOptions;
        engineOptions.headless = options.headless;
        Engine engine(engineOptions);
        app::InstallServiceSystems(engine);
        render::RenderSystems::Install(engine);
        engine.Boot();
        app::StartSession();
        content::demo::DemoBoard* board = nullptr;
        if (options.demo == "levels")
            content::levels::BuildLevelPreview();
        else
            board = content::demo::DemoBoard::Build();
        input::Input::SetScreenSize(render::Screen::width(), render::Screen::height());
        rc = options.headless ? RunHeadless(engine, options, board) : RunWindow(engine, options);
        render::RenderSystems::Uninstall(engine);
        Application::NotifyQuit();
    }
    app::StopServices();
    return rc;
}

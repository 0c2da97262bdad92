#include "app/FrameLoop.h"

#include "app/InterfaceFrame.h"
#include "platform/core/Application.h"
#include "platform/debugger/DebuggerOverlay.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/RecordingRenderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screen.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/time/Time.h"
#include "platform/ui/DrawListDump.h"
#include "platform/ui/InputField.h"

#include <SDL.h>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace app {

using namespace platform;

namespace {

volatile std::sig_atomic_t g_interrupted = 0;
void OnSignal(int) {
    g_interrupted = 1;
}

bool ShouldStop(long long frame, long long frames) {
    return g_interrupted || Application::quitRequested() || (frames >= 0 && frame >= frames);
}

bool WriteScreenshot(const std::string& path, const std::shared_ptr<sdl::SdlFonts>& fonts) {
    DrawList frame;
    Color background = render::SceneRenderer::BuildFrame(frame);
    sdl::SoftwareCanvas canvas(render::Screen::width(), render::Screen::height(), fonts);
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

// The window's SDL events. The debugger takes what it uses first; the backquote that opened or closed it also
// arrives as typed text, which must not land in an input field.
class WindowEvents {
public:
    WindowEvents(sdl::SdlWindow& window, debugger::DebuggerOverlay& overlay) : window_(window), overlay_(overlay) {}
    // False when the window asks to close.
    bool Pump() {
        SDL_Event e;
        bool running = true;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) running = false;
            if (e.type == SDL_WINDOWEVENT) OnWindowEvent(e);
            if (overlay_.ProcessEvent(e)) {
                swallowBackquote_ =
                    debugger::DebuggerOverlay::IsToggleKey(e) && e.key.keysym.scancode == SDL_SCANCODE_GRAVE;
                continue;
            }
            bool backquote = e.type == SDL_TEXTINPUT && std::strcmp(e.text.text, "`") == 0;
            if (std::exchange(swallowBackquote_, false) && backquote) continue;
            input::Input::HandleSdlEvent(e);
        }
        return running;
    }
    bool minimized() const { return minimized_; }
    // True once after the window was resized, shown or uncovered: its picture must be drawn again.
    bool TakeRedraw() { return std::exchange(redraw_, false); }

private:
    void OnWindowEvent(const SDL_Event& e) {
        redraw_ = true;
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) window_.UpdateSize();
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) minimized_ = true;
        if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) minimized_ = false;
    }
    sdl::SdlWindow& window_;
    debugger::DebuggerOverlay& overlay_;
    bool minimized_ = false;
    bool swallowBackquote_ = false;
    bool redraw_ = true;
};

// Text input (and the on-screen keyboard where there is one) is on only while an input field has the focus.
void SyncTextInput() {
    bool wanted = ui::InputField::focused() != nullptr;
    if (wanted == static_cast<bool>(SDL_IsTextInputActive())) return;
    if (wanted)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

// Draws the frame in the engine's Render phase: world and interface, then the debugger, then presents. A frame
// that would show exactly what the window already shows (a still board) is not drawn again, unless the window
// asks for it or the debugger overlay is live; the loop then sleeps until the next frame is due.
Engine::SystemId InstallWindowRenderer(Engine& engine, sdl::SdlWindow& window, debugger::DebuggerOverlay& overlay,
                                       WindowEvents& events, bool overlayLive) {
    return engine.AddSystem(Phase::Render, 0,
                            [&window, &overlay, &events, overlayLive, frame = DrawList(), shown = DrawList(),
                             shownBackground = Color(), anyShown = false]() mutable {
                                sdl::SdlDrawListRenderer* drawer = window.drawer();
                                if (!drawer) return;
                                Color background = render::SceneRenderer::BuildFrame(frame);
                                const bool redraw = events.TakeRedraw();
                                if (anyShown && !redraw && !overlayLive && background == shownBackground &&
                                    frame.SameAs(shown))
                                    return;
                                drawer->Clear(background);
                                drawer->Draw(frame);
                                overlay.Render();
                                window.Present(redraw);
                                drawer->EndFrame();
                                std::swap(frame, shown);
                                shownBackground = background;
                                anyShown = true;
                            });
}

void Pace(Uint64 frameStart, double frequency, bool minimized) {
    // Vsync may already have waited; sleep longer while minimised.
    int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
    double budget = minimized ? 0.1 : 1.0 / fps;
    if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
}

// The window's frame times, from the end of one frame to the end of the next.
class FrameStats {
public:
    void Add(double ms) { times_.push_back(ms); }
    // "N frames, mean F fps, p95 P ms, worst W ms", the first frame (the start) left out.
    std::string Summary() const {
        if (times_.size() < 2) return "too few frames to measure";
        std::vector<double> t(times_.begin() + 1, times_.end());
        double total = 0;
        for (double v : t)
            total += v;
        std::sort(t.begin(), t.end());
        const double p95 = t[static_cast<std::size_t>(0.95 * static_cast<double>(t.size() - 1))];
        char text[160];
        std::snprintf(text, sizeof text, "%zu frames, mean %.1f fps, p95 %.1f ms, worst %.1f ms", t.size(),
                      1000.0 * static_cast<double>(t.size()) / total, p95, t.back());
        return text;
    }

private:
    std::vector<double> times_;
};

void InstallSignals() {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
}

} // namespace

int RunWindow(Engine& engine, const Options& options) {
    InstallSignals();
    sdl::SdlWindow window;
    const bool sized = options.width > 0 && options.height > 0;
    // The debugger overlay draws with the window's renderer.
    const auto presenting =
        options.devTools ? sdl::SdlWindow::Presenting::Renderer : sdl::SdlWindow::Presenting::Fastest;
    if (!window.Open("Tessaloop", sized ? options.width : 540, sized ? options.height : 960, true, presenting)) {
        std::fprintf(stderr, "tessaloop: %s\n", window.error().c_str());
        return 1;
    }
    InterfaceFrame ui(engine, window.drawer()->fonts());
    debugger::DebuggerOverlay overlay;
    bool overlayLive = options.devTools && overlay.Init(window.window(), window.renderer());
    if (options.devTools && !overlayLive) Log::Warning("The debugger overlay is unavailable");
    WindowEvents events(window, overlay);
    Engine::SystemId renderer = InstallWindowRenderer(engine, window, overlay, events, overlayLive);
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    FrameStats stats;
    Uint64 frameEnd = last;
    for (long long f = 0; !ShouldStop(f, options.frames); ++f) {
        input::Input::BeginFrame();
        if (!events.Pump()) break;
        SyncTextInput();
        ui.ProcessInput();
        Uint64 now = SDL_GetPerformanceCounter();
        engine.Step(static_cast<double>(now - last) / frequency);
        last = now;
        Pace(now, frequency, events.minimized());
        if (options.frameStats) {
            const Uint64 end = SDL_GetPerformanceCounter();
            stats.Add(static_cast<double>(end - frameEnd) * 1000.0 / frequency);
            frameEnd = end;
        }
    }
    if (options.frameStats) std::printf("tessaloop: %s\n", stats.Summary().c_str());
    engine.RemoveSystem(renderer);
    overlay.Shutdown();
    if (!options.screenshot.empty() && !WriteScreenshot(options.screenshot, ui.fonts())) return 1;
    return 0;
}

int RunHeadless(Engine& engine, const Options& options, input::ScriptedInput& script) {
    InstallSignals();
    InterfaceFrame ui(engine, std::make_shared<sdl::SdlFonts>());
    long long f = 0;
    for (; !ShouldStop(f, options.frames); ++f) {
        input::Input::BeginFrame();
        script.Apply(f);
        ui.ProcessInput();
        engine.Step(engine.options().fixedDeltaTime);
    }
    // Nothing reads the frames while they run: the last one is built and recorded once, for the summary, --dump
    // and --screenshot (the Render phase is the frame's last, so this is the frame as it ended).
    render::RecordingRenderer recorder;
    recorder.RenderFrame();
    if (options.dump) std::fputs(ui::DumpDrawList(recorder.drawList()).c_str(), stdout);
    std::printf("tessaloop: ran %lld frames headless, %d shapes and %zu draw commands in the last\n", f,
                static_cast<int>(recorder.records().size()), recorder.drawList().commands.size());
    if (!options.screenshot.empty() && !WriteScreenshot(options.screenshot, ui.fonts())) return 1;
    return 0;
}

} // namespace app

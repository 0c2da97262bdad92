// The tessaloop executable. It stays SDL-compatible: SDL may rename main on some targets.
//
// Window mode draws through the SDL desktop renderer; --headless runs the same frames on the fixed-step clock with
// the recording renderer. The game plays the shipped level track; --demo shows one of the demonstrations instead.
#include "app/FrameLoop.h"
#include "app/Options.h"
#include "app/ScriptedClock.h"
#include "app/Services.h"
#include "app/demo_ui.h"
#include "content/demo/DemoBoard.h"
#include "content/devtools/DebugLayer.h"
#include "content/levels/LevelPreviewScene.h"
#include "content/liveops_demo/LiveOpsDemo.h"
#include "content/shell/Autoplay.h"
#include "content/shell/AutoplayTrackCheck.h"
#include "foundation/utils/RunSeed.h"
#include "gameplay/level/LevelHandler.h"
#include "offers/integration/DadoriRoraInitializer.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Find.h"
#include "platform/core/SceneManager.h"
#include "platform/debugger/DebuggerRegistry.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystems.h"
#include "platform/render/Screen.h"
#include "platform/storage/FolderLock.h"
#include "platform/ui/UiQuery.h"

#include <SDL.h>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace platform;

// Headless and screenshot runs tap a few boxes so that balls are on the loop.
void ScriptDemoTaps(input::ScriptedInput& script, const content::demo::DemoBoard& board) {
    script.SetWorldToScreen([](const Vector3& world) -> std::optional<Vector2> {
        render::Camera* cam = render::Camera::Instance();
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

// --no-live-operations: the start-up service completes without starting the client.
platform::Task<void> NoLiveOperationsClient(std::shared_ptr<liveops::IDadoriRoraBridge>,
                                            std::shared_ptr<liveops::IOperatorFactory>,
                                            std::shared_ptr<liveops::IDecoratorFactory>,
                                            std::shared_ptr<liveops::IDateTimeProvider>) {
    co_return;
}

// The process's start, as near to it as the program can see (its statics are made before main runs).
const std::chrono::steady_clock::time_point g_processStart = std::chrono::steady_clock::now();

int Run(const app::Options& options) {
    EngineOptions engineOptions;
    engineOptions.headless = options.headless;
    Engine engine(engineOptions);
    app::InstallServiceSystems(engine);
    render::RenderSystems::Install(engine);
    if (options.autoplay) content::shell::Autoplay::Install(engine, options.autoplayLoseLevel);
    std::unique_ptr<content::shell::AutoplayTrackCheck> trackCheck;
    if (options.autoplayLevels > 0)
        trackCheck = std::make_unique<content::shell::AutoplayTrackCheck>(engine, options.autoplayLevels);
    app::InstallScriptedClock(engine, options);
    if (!options.liveOperations) offers::DadoriRoraInitializer::StartClient = NoLiveOperationsClient;
    if (options.untilInteractive)
        engine.AddSystem(Phase::LateUpdate, 1000, [frame = 0]() mutable {
            ++frame;
            const auto* level = FindObjectOfType<gameplay::LevelHandler>();
            if (!level || !level->Initialised() || Application::quitRequested()) return;
            // The start's timing for the boot benchmark: the monotonic clock's reading on this frame's logic (a
            // parent that read the same clock before starting the process takes the whole start from it) and the
            // time since the program's own statics were made.
            const auto now = std::chrono::steady_clock::now();
            const double clockMs = std::chrono::duration<double, std::milli>(now.time_since_epoch()).count();
            const double sinceStartMs = std::chrono::duration<double, std::milli>(now - g_processStart).count();
            std::printf("tessaloop: interactive on frame %d, monotonic clock %.3f ms, %.1f ms after the start\n", frame,
                        clockMs, sinceStartMs);
            std::fflush(stdout);
            Application::Quit();
        });
    // The floating debug buttons; the layer makes itself only while debug access is granted.
    if (options.demo.empty()) content::devtools::RegisterDebugLayer();
    engine.Boot();
    // The game boots through its boot scene, which waits for the start-up services; a demonstration only starts
    // them.
    // The live-operations sample shares nothing with the game: no session of the game's starts under it.
    if (options.demo.empty())
        app::BootGame();
    else if (options.demo != "liveops")
        app::StartSession();
    input::ScriptedInput script;
    if (options.demo == "ui")
        app::BuildDemoUi();
    else if (options.demo == "levels")
        content::levels::BuildLevelPreview();
    else if (options.demo == "board")
        ScriptDemoTaps(script, *content::demo::DemoBoard::Build());
    std::shared_ptr<content::liveopsdemo::LiveOpsDemo> liveOpsDemo;
    if (options.demo == "liveops")
        liveOpsDemo = content::liveopsdemo::BuildLiveOpsDemo(Application::persistentDataPath() + "/liveops_demo");
    if (options.headless && options.width > 0) render::Screen::SetResolution(options.width, options.height);
    input::Input::SetScreenSize(render::Screen::width(), render::Screen::height());
    int rc = options.headless ? app::RunHeadless(engine, options, script) : app::RunWindow(engine, options);
    if (trackCheck && rc == 0) rc = trackCheck->Result();
    trackCheck.reset();
    render::RenderSystems::Uninstall(engine);
    Application::NotifyQuit();
    return rc;
}

// The lowest level written: the option when given, else debug for developer runs and info otherwise.
LogLevel MinimumLogLevel(const app::Options& options) {
    if (options.logLevel == "debug") return LogLevel::Debug;
    if (options.logLevel == "warning") return LogLevel::Warning;
    if (options.logLevel == "error") return LogLevel::Error;
    if (options.logLevel == "info") return LogLevel::Info;
    return options.devTools ? LogLevel::Debug : LogLevel::Info;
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
    if (!options.dataDir.empty()) {
        // A folder named on the command line that cannot hold the saves would play on and keep nothing.
        if (const std::string problem = app::DataFolderProblem(options.dataDir); !problem.empty()) {
            std::fprintf(stderr, "tessaloop: the data folder %s cannot be used: %s\n", options.dataDir.c_str(),
                         problem.c_str());
            return 2;
        }
        Application::SetPersistentDataPath(options.dataDir);
    }
    if (!options.remoteConfig.empty() && !std::ifstream(options.remoteConfig, std::ios::binary)) {
        std::fprintf(stderr, "tessaloop: the remote configuration %s cannot be read\n", options.remoteConfig.c_str());
        return 2;
    }
    Application::SetDevToolsEnabled(options.devTools);
    // Before any service starts, so the first reading of the UTC clock is already the scripted one.
    app::StartScriptedClock(options);
    Log::SetMinimumLevel(MinimumLogLevel(options));
    debugger::DebuggerRegistry::Instance().SetAccessGranted(options.devTools);
    if (options.seed) {
        Kettlevane::Essentials::SeedRandomDraws(*options.seed);
        Log::Info("Seed " + std::to_string(*options.seed));
    }
    // A screenshot without a window is taken on the headless clock and screen.
    options.headless =
        options.headless || (!options.screenshot.empty() && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY"));
    // Enough frames for the session to start and the level to load.
    if (!options.screenshot.empty() && options.frames < 0) options.frames = 30;
    // One copy per data folder: a second would write over the first one's saves.
    const platform::storage::FolderLock lock(Application::persistentDataPath());
    if (!lock.Held()) {
        std::fprintf(stderr, "tessaloop: the data folder %s cannot be used: %s\n",
                     Application::persistentDataPath().c_str(), lock.Problem().c_str());
        return 2;
    }
    app::StartServices(options);
    int rc = Run(options);
    if (const std::string clock = app::ScriptedClockReading(options); !clock.empty())
        std::printf("tessaloop: the UTC clock reads %s\n", clock.c_str());
    app::StopServices();
    debugger::DebuggerRegistry::Reset();
    return rc;
}

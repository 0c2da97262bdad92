// The window's frame rate on the real game scene: the largest shipped level with 72 balls riding the dock, drawn
// through the window's SDL renderer and presented, paced to 60 fps as the executable's frame loop paces it. Needs a
// display (run it under xvfb-run); skipped without one. Reports the mean frame rate, the 95th percentile and the
// worst frame after the first, the frame's own cost (build, draw and present) beside the 16.7 ms budget, and the
// slowest frame of the half second after a tap on an open box. The in-game shop's opening: the executable's gameplay
// scene in the window, the shop button tapped, the slowest frame of the half second after it (goal: none above
// 33 ms). The 120 Hz budget: unpaced frames at 1080 x 2340 over the board and the main screens, headless or not
// (below).
#include "GameSceneFixture.h"
#include "ShellSceneFixture.h"

#include "content/shell/ShellScenes.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiQuery.h"
#include "offers/flows/OfferFlows.h"
#include "platform/text/Clock.h"
#include "shell/windows/Window.h"
#include "shell/windows/WindowManager.h"

#include "gameplay/box/BoxComponent.h"
#include "gameplay/controls/BoardCamera.h"
#include "gameplay/registry/GridHelpers.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/SceneRenderer.h"
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1));
    return values[at];
}

// The window's picture as the game's renderer keeps it: a frame that would show what the window already shows is not
// drawn again.
struct WindowPicture {
    platform::DrawList frame, shown;
    platform::Color shownBackground;
    bool anyShown = false;
    // Draws and presents `frame` unless the window shows it already; true when it drew.
    bool Present(platform::sdl::SdlWindow& window, platform::Color background) {
        if (anyShown && background == shownBackground && frame.SameAs(shown)) return false;
        window.drawer()->Clear(background);
        window.drawer()->Draw(frame);
        window.Present();
        window.drawer()->EndFrame();
        std::swap(frame, shown);
        shownBackground = background;
        anyShown = true;
        return true;
    }
};

// Args: window height (the width is 9/16 of it); whether the window keeps the still background (1, as the game
// does) or draws every frame whole (0); whether it shows frames on its own surface where it can (1, as the game
// does) or through a renderer (0).
void BM_WindowFrame72Balls(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    const int height = static_cast<int>(state.range(0)), width = height * 9 / 16;
    platform::sdl::SdlWindow window;
    const auto presenting = state.range(2) != 0 ? platform::sdl::SdlWindow::Presenting::Fastest
                                                : platform::sdl::SdlWindow::Presenting::Renderer;
    if (!window.Open("Tessaloop bench", width, height, false, presenting)) {
        state.SkipWithError(window.error().c_str());
        return;
    }
    window.drawer()->SetKeepsBackground(state.range(1) != 0);
    bench::GameScene scene(bench::LargestShippedLevel(), 72);
    // The scene starts from the headless screen size: lay the board out and draw it at the window's.
    window.UpdateSize();
    WindowPicture picture;
    int presented = 0;
    std::vector<double> frames, costs;
    platform::Vector2 tapAt;
    const auto budget = std::chrono::duration<double>(1.0 / 60.0);
    for (auto _ : state) {
        frames.clear();
        costs.clear();
        auto last = Clock::now();
        for (int i = 0; i < 600; ++i) {
            const auto start = Clock::now();
            SDL_PumpEvents();
            platform::input::Input::BeginFrame();
            // A tap on the first open box at frame 300, released on the next.
            if (i == 300 || i == 301) {
                for (gameplay::BoxComponent* box : gameplay::GridHelpers::CopyAllRegisteredBoxesToNewArray()) {
                    if (!box->IsRevealed() || box->Launching || !scene.refs().camera.Alive()) continue;
                    tapAt = scene.refs().camera->WorldToScreenPoint(box->transform()->position());
                    break;
                }
                platform::input::Input::PointerMove(tapAt);
                if (i == 300)
                    platform::input::Input::PointerDown(tapAt);
                else
                    platform::input::Input::PointerUp(tapAt);
            }
            scene.harness().StepFrames(1);
            const platform::Color background = platform::render::SceneRenderer::BuildFrame(picture.frame);
            if (picture.Present(window, background)) ++presented;
            const auto worked = Clock::now();
            costs.push_back(std::chrono::duration<double, std::milli>(worked - start).count());
            if (worked - start < budget) std::this_thread::sleep_for(budget - (worked - start));
            const auto end = Clock::now();
            if (i > 0) frames.push_back(std::chrono::duration<double, std::milli>(end - last).count());
            last = end;
        }
    }
    double total = 0;
    for (double f : frames)
        total += f;
    state.counters["mean_fps"] = frames.empty() ? 0 : 1000.0 * static_cast<double>(frames.size()) / total;
    state.counters["p95_ms"] = Percentile(frames, 0.95);
    state.counters["worst_ms"] = frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end());
    state.counters["cost_median_ms"] = Percentile(costs, 0.5);
    state.counters["cost_p95_ms"] = Percentile(costs, 0.95);
    state.counters["presented"] = presented;
    if (frames.size() > 330)
        state.counters["after_tap_worst_ms"] = *std::max_element(frames.begin() + 299, frames.begin() + 330);
    state.counters["dock_balls"] = scene.dockBalls();
    state.SetLabel(window.presentName() + "; goal: 60 fps, no frame above 33 ms");
}
BENCHMARK(BM_WindowFrame72Balls)
    ->ArgsProduct({{960, 1920}, {1, 0}, {1, 0}})
    ->ArgNames({"height", "keep", "surface"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_WindowInGameShopOpening(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    bench::ShellScene scene;
    platform::sdl::SdlWindow window;
    if (!window.Open("Tessaloop bench", 540, 960, false, platform::sdl::SdlWindow::Presenting::Fastest)) {
        state.SkipWithError(window.error().c_str());
        return;
    }
    window.UpdateSize();
    if (!scene.ready() || !scene.harness().LoadScene(content::shell::ShellSceneNames::GamePlay)) {
        state.SkipWithError("the gameplay scene did not load");
        return;
    }
    constexpr int kTapAt = 60, kAfter = 30;
    const auto budget = std::chrono::duration<double>(1.0 / 60.0);
    platform::DrawList frame;
    std::vector<double> frames;
    bool tapped = false;
    for (auto _ : state) {
        auto last = Clock::now();
        for (int i = 0; i < kTapAt + kAfter * 2; ++i) {
            const auto start = Clock::now();
            SDL_PumpEvents();
            if (i == kTapAt) tapped = platform::ui::UiQuery::Tap("ShopCanvas/ShopButton");
            scene.Step();
            scene.Draw(frame);
            window.drawer()->Clear(platform::Color::Black());
            window.drawer()->Draw(frame);
            window.Present();
            window.drawer()->EndFrame();
            const auto worked = Clock::now();
            if (worked - start < budget) std::this_thread::sleep_for(budget - (worked - start));
            const auto end = Clock::now();
            frames.push_back(std::chrono::duration<double, std::milli>(end - last).count());
            last = end;
        }
    }
    const platform::SceneObject* panel = platform::SceneObject::Find("ShopCanvas/ShopPanel");
    if (!tapped || !panel || !panel->activeInHierarchy()) {
        state.SkipWithError("the in-game shop did not open");
        return;
    }
    // The frames from the tap's to half a second after it.
    state.counters["after_tap_worst_ms"] = *std::max_element(frames.begin() + kTapAt, frames.begin() + kTapAt + kAfter);
    state.counters["before_tap_p95_ms"] =
        Percentile(std::vector<double>(frames.begin() + 1, frames.begin() + kTapAt), 0.95);
    state.counters["goal_ms"] = 33;
    state.SetLabel(window.presentName() + "; goal: no frame above 33 ms from the tap to half a second after");
}
BENCHMARK(BM_WindowInGameShopOpening)->Iterations(1)->Unit(benchmark::kMillisecond);

// The 120 Hz phone's budget: every frame unpaced (no sleep, no vsync) at 1080 x 2340, from the frame's logic to the
// picture presented, over the board (the largest shipped level, 72 balls on the dock, a tap on an open box) and the
// main screens (the menu with the live events' widgets and the offers' buttons, the shop, the home screen's offer:
// `offer_window` says whether its window opened). A
// frame that would show what the window already shows is not drawn again, as in the game. The p95 of each screen
// and of all frames beside the 8.3 ms goal. Runs without a display: under the dummy video driver the window is
// SDL's off-screen one and the figure is the software drawing path's (the label says so).
constexpr double kBudget120HzMs = 1000.0 / 120.0;
constexpr int kPhoneWidth = 1080, kPhoneHeight = 2340;

// One screen's frames, drawn into the window as the game's renderer draws them.
class UnpacedFrames {
public:
    explicit UnpacedFrames(platform::sdl::SdlWindow& window) : window_(window) {}
    // Times one frame: `step` (the frame's logic), `build` (its draw list), the draw and the present.
    template <class Step, class Build> void Frame(Step&& step, Build&& build) {
        const auto start = Clock::now();
        SDL_PumpEvents();
        step();
        logic_.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        const platform::Color background = build(picture_.frame);
        if (picture_.Present(window_, background)) ++drawn_;
        times_.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    // Records the screen's p95 as `<name>_p95_ms` and starts the next screen; its frames stay in the whole run's.
    void EndScreen(benchmark::State& state, const std::string& name) {
        state.counters[name + "_p95_ms"] =
            Percentile(std::vector<double>(times_.begin() + screenStart_, times_.end()), 0.95);
        // The frame's logic alone (the rest is the draw list, the drawing and the present).
        state.counters[name + "_logic_p95_ms"] =
            Percentile(std::vector<double>(logic_.begin() + screenStart_, logic_.end()), 0.95);
        screenStart_ = times_.size();
    }
    const std::vector<double>& times() const { return times_; }
    int drawn() const { return drawn_; }

private:
    platform::sdl::SdlWindow& window_;
    WindowPicture picture_;
    int drawn_ = 0;
    std::vector<double> times_, logic_;
    std::size_t screenStart_ = 0;
};

void BM_WindowUnpaced120Hz(benchmark::State& state) {
    platform::sdl::SdlWindow window;
    if (!window.Open("Tessaloop bench", kPhoneWidth, kPhoneHeight, false,
                     platform::sdl::SdlWindow::Presenting::Fastest)) {
        state.SkipWithError(window.error().c_str());
        return;
    }
    window.UpdateSize();
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool realWindow = driver && std::string(driver) != "dummy" && std::string(driver) != "offscreen";
    UnpacedFrames frames(window);
    constexpr int kFrames = 120;
    bool menu = false, shop = false;
    std::string shopMissing;
    bool offerShown = false, offerTriggered = false;
    for (auto _ : state) {
        {
            bench::GameScene scene(bench::LargestShippedLevel(), 72);
            window.UpdateSize();
            platform::Vector2 tapAt;
            for (int i = 0; i < kFrames; ++i)
                frames.Frame(
                    [&] {
                        platform::input::Input::BeginFrame();
                        if (i == kFrames / 2 || i == kFrames / 2 + 1) {
                            for (gameplay::BoxComponent* box :
                                 gameplay::GridHelpers::CopyAllRegisteredBoxesToNewArray()) {
                                if (!box->IsRevealed() || box->Launching || !scene.refs().camera.Alive()) continue;
                                tapAt = scene.refs().camera->WorldToScreenPoint(box->transform()->position());
                                break;
                            }
                            platform::input::Input::PointerMove(tapAt);
                            if (i == kFrames / 2)
                                platform::input::Input::PointerDown(tapAt);
                            else
                                platform::input::Input::PointerUp(tapAt);
                        }
                        scene.harness().StepFrames(1);
                    },
                    [](platform::DrawList& list) { return platform::render::SceneRenderer::BuildFrame(list); });
            frames.EndScreen(state, "board");
        }
        bench::ShellScene scene(kPhoneWidth, kPhoneHeight);
        platform::Clock::SetTestTime(platform::DateTime(2026, 3, 2, 12, 0, 0, 0, platform::DateTimeKind::Utc));
        menu = scene.ready() && scene.StartLiveEvents(31) && scene.LoadMainMenu();
        if (!menu) break;
        const auto shellFrames = [&](int count, const std::function<void(int)>& before) {
            for (int i = 0; i < count; ++i)
                frames.Frame(
                    [&] {
                        before(i);
                        scene.Step();
                    },
                    [&](platform::DrawList& list) {
                        scene.Draw(list);
                        return platform::Color::Black();
                    });
        };
        shellFrames(kFrames, [](int) {});
        frames.EndScreen(state, "menu");
        shellFrames(kFrames, [&](int) {
            // The player closes the events' pop-ups of the menu's visit, then taps the tab.
            if (shop) return;
            if (auto* manager = Kettlevane::Windows::WindowSystemInstaller::Manager())
                for (const auto& window : std::vector(manager->ActiveWindows()))
                    if (window.Get()) window->Close();
            shop = platform::ui::UiQuery::Tap("MainMenuCanvas/Tabs/ShopTab");
        });
        frames.EndScreen(state, "shop");
        if (!shop)
            shopMissing = platform::ui::UiQuery::Exists("MainMenuCanvas/Tabs/ShopTab") ? "the shop tab took no tap"
                                                                                       : "no shop tab";
        shellFrames(kFrames, [&](int i) {
            if (i == 0) platform::ui::UiQuery::Tap("MainMenuCanvas/Tabs/HomeTab");
            // The home screen's offer, as the menu's visit shows it; its window opens over the menu.
            if (i == 10) offerTriggered = offers::FeaturePrioritySelector::TryTriggerBestSlot("homepage") != nullptr;
        });
        if (auto* manager = Kettlevane::Windows::WindowSystemInstaller::Manager())
            for (const auto& window : manager->ActiveWindows())
                offerShown = offerShown || (window.Get() && window->gameObject()->activeInHierarchy());
        frames.EndScreen(state, "offer");
    }
    if (!menu || !shop) {
        state.SkipWithError(!menu ? "the menu did not load" : shopMissing.c_str());
        return;
    }
    state.counters["p95_ms"] = Percentile(frames.times(), 0.95);
    // Every screen must keep to the budget: the headline is the worst screen's p95.
    double p95 = 0;
    for (const char* name : {"board_p95_ms", "menu_p95_ms", "shop_p95_ms", "offer_p95_ms"})
        p95 = std::max(p95, state.counters[name].value);
    state.counters["median_ms"] = Percentile(frames.times(), 0.5);
    state.counters["worst_ms"] = *std::max_element(frames.times().begin(), frames.times().end());
    state.counters["goal_ms"] = kBudget120HzMs;
    state.counters["drawn"] = frames.drawn();
    state.counters["offer_triggered"] = offerTriggered ? 1 : 0;
    state.counters["offer_window"] = offerShown ? 1 : 0;
    char label[200];
    std::snprintf(label, sizeof label, "%s%s; worst screen p95 %.2f ms, goal %.1f ms: %s", window.presentName().c_str(),
                  realWindow ? "" : " (no real window: the software path)", p95, kBudget120HzMs,
                  p95 <= kBudget120HzMs ? "met" : "MISSED");
    state.SetLabel(label);
}
BENCHMARK(BM_WindowUnpaced120Hz)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

// The menu's budgets on the executable's own scenes at 540 x 960, each measured from the tap (or the load) to the
// drawn frame (the frame's logic, layout and the scene's and interface's draw lists): the shop screen with the
// shipped catalogue on its first opening (built, goal 30 ms) and on a later one (refreshed, goal 3 ms), the settings
// window opened through the window manager (goal one frame, 16.7 ms), and the main menu loaded (goal 50 ms).
#include "ShellSceneFixture.h"

#include "content/shell/ShellScenes.h"
#include "offers/shop/ShopScreen.h"
#include "platform/core/Find.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiQuery.h"
#include "shell/menu/UIMainMenu.h"
#include "shell/windows/WindowManager.h"

#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using platform::ui::UiQuery;

constexpr const char* kShopTab = "MainMenuCanvas/Tabs/ShopTab";
constexpr const char* kHomeTab = "MainMenuCanvas/Tabs/HomeTab";
constexpr const char* kSettings = "MainMenuCanvas/TopBar/Settings";
constexpr const char* kEmptyScene = "BenchEmpty";

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The tap on `path` and the frame that shows what it opened; the milliseconds it took, negative when the button
// is missing.
double TapAndDraw(bench::ShellScene& scene, const char* path, platform::DrawList& frame) {
    const auto start = Clock::now();
    if (!UiQuery::Tap(path)) return -1;
    scene.Step();
    scene.Draw(frame);
    return MillisecondsSince(start);
}

void ShopCounters(benchmark::State& state) {
    int items = 0, shown = 0;
    if (auto* controller = platform::FindObjectOfType<offers::TlShopController>())
        for (const auto& section : controller->Sections())
            for (const auto& item : section.Items) {
                ++items;
                if (item.Get() && item->gameObject()->activeInHierarchy()) ++shown;
            }
    state.counters["items"] = items;
    state.counters["items_shown"] = shown;
}

void Goal(benchmark::State& state, double goalMs, double minMs, double medianMs) {
    state.counters["goal_ms"] = goalMs;
    state.counters["min_ms"] = minMs;
    state.counters["median_ms"] = medianMs;
}

// Min and median of the samples, in milliseconds.
struct Samples {
    std::vector<double> values;
    void Add(double ms) { values.push_back(ms); }
    double Min() const { return values.empty() ? 0 : *std::min_element(values.begin(), values.end()); }
    double Median() const {
        if (values.empty()) return 0;
        auto sorted = values;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    }
};

// Leaves the menu for an empty scene, so that the next load of the menu builds it afresh.
void LeaveMenu(bench::ShellScene& scene) {
    platform::SceneManager::Register(kEmptyScene, [](platform::Scene) {});
    scene.harness().LoadScene(kEmptyScene);
    scene.Step();
}

void BM_ShopFirstOpening(benchmark::State& state) {
    bench::ShellScene scene;
    platform::DrawList frame;
    Samples samples;
    for (auto _ : state) {
        state.PauseTiming();
        if (!scene.LoadMainMenu()) {
            state.SkipWithError("the main menu did not load");
            break;
        }
        state.ResumeTiming();
        const double ms = TapAndDraw(scene, kShopTab, frame);
        state.PauseTiming();
        if (ms < 0) {
            state.SkipWithError("no shop tab");
            break;
        }
        samples.Add(ms);
        ShopCounters(state);
        LeaveMenu(scene);
        state.ResumeTiming();
    }
    Goal(state, 30, samples.Min(), samples.Median());
    state.SetLabel("the shipped catalogue built and drawn; goal <= 30 ms");
}
BENCHMARK(BM_ShopFirstOpening)->Unit(benchmark::kMillisecond);

void BM_ShopReopening(benchmark::State& state) {
    bench::ShellScene scene;
    platform::DrawList frame;
    Samples samples;
    if (!scene.LoadMainMenu() || TapAndDraw(scene, kShopTab, frame) < 0) {
        state.SkipWithError("the menu's shop did not open");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        UiQuery::Tap(kHomeTab);
        scene.Step();
        state.ResumeTiming();
        samples.Add(TapAndDraw(scene, kShopTab, frame));
    }
    ShopCounters(state);
    Goal(state, 3, samples.Min(), samples.Median());
    state.SetLabel("the built shop refreshed and drawn; goal <= 3 ms");
}
BENCHMARK(BM_ShopReopening)->Unit(benchmark::kMillisecond);

void BM_SettingsWindowFirstOpening(benchmark::State& state) {
    bench::ShellScene scene;
    platform::DrawList frame;
    Samples samples;
    bool opened = false;
    for (auto _ : state) {
        state.PauseTiming();
        if (!scene.LoadMainMenu()) {
            state.SkipWithError("the main menu did not load");
            break;
        }
        state.ResumeTiming();
        const double ms = TapAndDraw(scene, kSettings, frame);
        state.PauseTiming();
        samples.Add(ms);
        auto* manager = Kettlevane::Windows::WindowSystemInstaller::Manager();
        auto* window = manager ? manager->TryGetWindowByType(
                                     &Kettlevane::Windows::WindowType::Of<::shell::SettingsWindow>())
                               : nullptr;
        opened = window && window->State() == Kettlevane::Windows::WindowState::Opened;
        LeaveMenu(scene);
        state.ResumeTiming();
        if (!opened) {
            state.SkipWithError("the settings window did not open");
            break;
        }
    }
    state.counters["opened"] = opened ? 1 : 0;
    Goal(state, 1000.0 / 60.0, samples.Min(), samples.Median());
    state.SetLabel("made from its template through the window manager, laid out and drawn; goal <= 16.7 ms");
}
BENCHMARK(BM_SettingsWindowFirstOpening)->Unit(benchmark::kMillisecond);

void BM_MainMenuLoad(benchmark::State& state) {
    bench::ShellScene scene;
    platform::DrawList frame;
    Samples samples;
    if (!scene.ready()) {
        state.SkipWithError("the shell's services did not start");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        LeaveMenu(scene);
        state.ResumeTiming();
        const auto start = Clock::now();
        scene.harness().LoadScene(content::shell::ShellSceneNames::MainMenu);
        scene.Draw(frame);
        samples.Add(MillisecondsSince(start));
    }
    state.counters["loaded"] = platform::SceneObject::Find("MainMenuCanvas") ? 1 : 0;
    Goal(state, 50, samples.Min(), samples.Median());
    state.SetLabel("built, its first frame run and drawn; goal <= 50 ms");
}
BENCHMARK(BM_MainMenuLoad)->Unit(benchmark::kMillisecond);

} // namespace

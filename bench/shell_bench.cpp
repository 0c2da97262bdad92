// The menu's budgets on the executable's own scenes at 540 x 960, each measured from the tap (or the load) to the
// drawn frame (the frame's logic, layout and the scene's and interface's draw lists): the shop screen with the
// shipped catalogue on its first opening (built, goal 30 ms, and drawn within one frame) and on a later one
// (refreshed, goal 3 ms), the settings window opened through the window manager (goal one frame, 16.7 ms), and the
// main menu loaded (goal 50 ms). Each reports the wall and the game thread's CPU time (min and median), and the CPU
// time of the process's first sample, when no glyph or sound is cached yet, as at a player's first opening.
#include "ShellSceneFixture.h"

#include "content/shell/ShellScenes.h"
#include "liveevents/core/LiveOpsOrchestrator.h"
#include "liveevents/streakjourney/StreakJourneyManager.h"
#include "liveevents/streakjourney/ui/UIStreakJourneyWindows.h"
#include "liveevents/streakquest/StreakQuestManager.h"
#include "platform/text/Clock.h"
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
#include <ctime>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using platform::ui::UiQuery;

constexpr const char* kShopTab = "MainMenuCanvas/Tabs/ShopTab";
constexpr const char* kHomeTab = "MainMenuCanvas/Tabs/HomeTab";
constexpr const char* kSettings = "MainMenuCanvas/TopBar/Settings";
constexpr const char* kEmptyScene = "BenchEmpty";

// Wall and game-thread CPU time since a start, in milliseconds: the machine is shared, and the CPU time shows the
// cost without the waits for a core.
struct Stopwatch {
    Clock::time_point wall = Clock::now();
    double cpu = CpuMs();
    static double CpuMs() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    }
    std::pair<double, double> Elapsed() const {
        return {std::chrono::duration<double, std::milli>(Clock::now() - wall).count(), CpuMs() - cpu};
    }
};

// Min and median of the samples, wall and CPU, in milliseconds.
class Samples {
public:
    void Add(std::pair<double, double> ms) {
        wall_.push_back(ms.first);
        cpu_.push_back(ms.second);
    }
    void Report(benchmark::State& state, double goalMs) const {
        state.counters["goal_ms"] = goalMs;
        state.counters["min_ms"] = Min(wall_);
        state.counters["median_ms"] = Median(wall_);
        state.counters["cpu_min_ms"] = Min(cpu_);
        state.counters["cpu_median_ms"] = Median(cpu_);
        // The first sample of the process: nothing cached yet (glyphs, sounds), as at a player's first opening.
        state.counters["first_cpu_ms"] = cpu_.empty() ? 0 : cpu_.front();
    }

private:
    static double Min(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }
    static double Median(std::vector<double> v) {
        if (v.empty()) return 0;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
    std::vector<double> wall_, cpu_;
};

// The tap on `path` and the frame that shows what it opened; false when the button is missing.
bool TapAndDraw(bench::ShellScene& scene, const char* path, platform::DrawList& frame, Samples* samples = nullptr) {
    const Stopwatch watch;
    if (!UiQuery::Tap(path)) return false;
    scene.Step();
    scene.Draw(frame);
    if (samples) samples->Add(watch.Elapsed());
    return true;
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

// Leaves the menu for an empty scene, so that the next load of the menu builds it afresh.
void LeaveMenu(bench::ShellScene& scene) {
    platform::SceneManager::Register(kEmptyScene, [](platform::Scene) {});
    scene.harness().LoadScene(kEmptyScene);
    scene.Step();
}

// Every iteration taps `button` in a freshly loaded menu and draws the frame; `check` records its counters and
// names what is wrong with what opened (null when it opened as it should).
template <typename Check> Samples FirstOpenings(benchmark::State& state, const char* button, Check check) {
    bench::ShellScene scene;
    platform::DrawList frame;
    Samples samples;
    for (auto _ : state) {
        state.PauseTiming();
        const bool loaded = scene.LoadMainMenu();
        state.ResumeTiming();
        const bool tapped = loaded && TapAndDraw(scene, button, frame, &samples);
        state.PauseTiming();
        const char* error = !loaded ? "the main menu did not load" : !tapped ? "no such button" : check(state);
        LeaveMenu(scene);
        state.ResumeTiming();
        if (error) {
            state.SkipWithError(error);
            break;
        }
    }
    return samples;
}

void BM_ShopFirstOpening(benchmark::State& state) {
    const Samples samples = FirstOpenings(state, kShopTab, [](benchmark::State& s) -> const char* {
        ShopCounters(s);
        return s.counters["items"] > 0 ? nullptr : "the shop built no item";
    });
    samples.Report(state, 30);
    state.counters["frame_goal_ms"] = 1000.0 / 60.0;
    state.SetLabel("the shipped catalogue built and drawn; goal <= 30 ms, within one frame (16.7 ms)");
}
BENCHMARK(BM_ShopFirstOpening)->Unit(benchmark::kMillisecond);

void BM_ShopReopening(benchmark::State& state) {
    bench::ShellScene scene;
    platform::DrawList frame;
    Samples samples;
    if (!scene.LoadMainMenu() || !TapAndDraw(scene, kShopTab, frame)) {
        state.SkipWithError("the menu's shop did not open");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        UiQuery::Tap(kHomeTab);
        scene.Step();
        state.ResumeTiming();
        TapAndDraw(scene, kShopTab, frame, &samples);
    }
    ShopCounters(state);
    samples.Report(state, 3);
    state.SetLabel("the built shop refreshed and drawn; goal <= 3 ms");
}
BENCHMARK(BM_ShopReopening)->Unit(benchmark::kMillisecond);

void BM_SettingsWindowFirstOpening(benchmark::State& state) {
    const Samples samples = FirstOpenings(state, kSettings, [](benchmark::State& s) -> const char* {
        auto* manager = Kettlevane::Windows::WindowSystemInstaller::Manager();
        auto* window =
            manager ? manager->TryGetWindowByType(&Kettlevane::Windows::WindowType::Of<::shell::SettingsWindow>())
                    : nullptr;
        const bool opened = window && window->State() == Kettlevane::Windows::WindowState::Opened;
        s.counters["opened"] = opened ? 1 : 0;
        return opened ? nullptr : "the settings window did not open";
    });
    samples.Report(state, 1000.0 / 60.0);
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
        const Stopwatch watch;
        scene.harness().LoadScene(content::shell::ShellSceneNames::MainMenu);
        scene.Draw(frame);
        samples.Add(watch.Elapsed());
    }
    state.counters["loaded"] = platform::SceneObject::Find("MainMenuCanvas") ? 1 : 0;
    samples.Report(state, 50);
    state.SetLabel("built, its first frame run and drawn; goal <= 50 ms");
}
BENCHMARK(BM_MainMenuLoad)->Unit(benchmark::kMillisecond);

// The first live-event window of a menu visit with every event's pop-up due.
liveevents::LiveOpsManager* ManagerWithOpenWindow(liveevents::LiveOpsOrchestrator& events) {
    for (const auto& manager : events.Managers())
        if (manager)
            if (auto* root = platform::SceneObject::Find(manager->EventId() + "_Root"))
                for (platform::Transform* child : root->transform()->children())
                    if (child->gameObject()->activeInHierarchy() &&
                        child->gameObject()->GetComponent<Kettlevane::Windows::Window>())
                        return manager.get();
    return nullptr;
}

void BM_MainMenuFirstEventPopUp(benchmark::State& state) {
    bench::ShellScene scene;
    // Monday 12:00 UTC: inside the race's and the quest's day and the journey's weekly slot; level 27 is a reminder
    // level of the quest and the journey.
    platform::Clock::SetTestTime(platform::DateTime(2026, 3, 2, 12, 0, 0, 0, platform::DateTimeKind::Utc));
    if (!scene.ready() || !scene.StartLiveEvents(27)) {
        state.SkipWithError("the shell's services or the live events did not start");
        return;
    }
    auto& events = *scene.events();
    auto* quest = dynamic_cast<liveevents::StreakQuestManager*>(events.FindManager("streak_quest"));
    auto* journey = events.FindManager("streak_journey");
    if (!quest || !journey || !quest->IsAlive() || !journey->IsAlive()) {
        state.SkipWithError("the quest or the journey is not alive");
        return;
    }
    quest->State->HasSeenInfoWindow = true;
    quest->TryJoinEvent();
    journey->TryJoinEvent();
    platform::DrawList frame;
    Samples samples;
    std::vector<double> frameMs;
    int due = 0;
    for (auto _ : state) {
        state.PauseTiming();
        LeaveMenu(scene);
        // A win: the race joins (the first time) and owes its main window, the quest and the journey their progress.
        scene.WinLevel();
        due = 0;
        for (const auto& manager : events.Managers())
            due += manager && manager->Status() == liveevents::LiveOpsStatus::Joined ? 1 : 0;
        state.ResumeTiming();
        const Stopwatch watch;
        scene.harness().LoadScene(content::shell::ShellSceneNames::MainMenu);
        int frames = 0;
        for (; frames < 300 && !ManagerWithOpenWindow(events); ++frames)
            scene.Step();
        scene.Draw(frame);
        samples.Add(watch.Elapsed());
        frameMs.push_back(frames * 1000.0 / 60.0);
        if (frames >= 300) {
            state.SkipWithError("no event window opened");
            break;
        }
    }
    auto* first = ManagerWithOpenWindow(events);
    state.counters["joined_events"] = due;
    state.counters["first_is_quest"] = first == quest ? 1 : 0;
    std::sort(frameMs.begin(), frameMs.end());
    // The frames the menu's flow waits at 60 frames a second: what a player waits beyond the work measured.
    state.counters["frames_ms_median"] = frameMs.empty() ? 0 : frameMs[frameMs.size() / 2];
    samples.Report(state, 100);
    state.SetLabel("from the scene load to the first event window on screen, drawn; goal <= 100 ms");
}
BENCHMARK(BM_MainMenuFirstEventPopUp)->Iterations(5)->Unit(benchmark::kMillisecond);

// The streak journey's stage window after the stage's last win: the figure's jumps, the gate and the hand-over to
// the card game, every frame timed from its logic to its draw; the slowest frame beside the 33 ms limit.
void BM_JourneyStageToCardGameFrames(benchmark::State& state) {
    bench::ShellScene scene;
    platform::Clock::SetTestTime(platform::DateTime(2026, 3, 2, 12, 0, 0, 0, platform::DateTimeKind::Utc));
    if (!scene.ready() || !scene.StartLiveEvents(31) || !scene.LoadMainMenu()) {
        state.SkipWithError("the shell's services, the live events or the menu did not start");
        return;
    }
    auto* journey = dynamic_cast<liveevents::StreakJourneyManager*>(scene.events()->FindManager("streak_journey"));
    if (!journey || !journey->IsAlive()) {
        state.SkipWithError("the journey is not alive");
        return;
    }
    journey->TryJoinEvent();
    // A returning player: the first visit's tutorial waits for a tap, which no frame here gives.
    journey->State->HasDoneStageTutorial = true;
    const auto* stage = journey->GetCurrentStageConfig();
    for (int i = 0; stage && i < stage->MilestonesCount; ++i)
        scene.WinLevel();
    platform::DrawList frame;
    std::vector<double> wall, cpu;
    bool reached = false;
    for (auto _ : state) {
        journey->OnWidgetClicked();
        for (int f = 0; f < 60 * 20 && !reached; ++f) {
            const Stopwatch watch;
            scene.Step();
            scene.Draw(frame);
            const auto [w, c] = watch.Elapsed();
            wall.push_back(w);
            cpu.push_back(c);
            const auto* game = journey->MiniGameWindow(0);
            reached = game && game->State() == Kettlevane::Windows::WindowState::Opened;
        }
    }
    const auto worst = [](const std::vector<double>& v) {
        return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
    };
    state.counters["frames"] = static_cast<double>(wall.size());
    state.counters["worst_ms"] = worst(wall);
    state.counters["cpu_worst_ms"] = worst(cpu);
    state.counters["limit_ms"] = 33;
    state.counters["card_game_open"] = reached ? 1 : 0;
    if (!reached) state.SkipWithError("the card game did not open");
    state.SetLabel("stage window opened, jumps, gate and card game; slowest frame, limit 33 ms");
}
BENCHMARK(BM_JourneyStageToCardGameFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

// Opening an offer window, headless: from the interface factory's ShowFeature to the single-offer window set up with
// its title, three rewards, store price and countdown. The first open builds the template (goal: 16 ms); later opens
// reuse the closed window (goal: 3 ms). Each prints its figure beside its goal.
#include "content/offers/OfferWindows.h"
#include "liveops/features/Feature.h"
#include "offers/ui/DadoriRoraUIFactory.h"
#include "offers/ui/OfferPopupWindow.h"
#include "platform/core/Templates.h"
#include "platform/input/Input.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "platform/testing/EngineHarness.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "shell/localization/UILocalizationHelper.h"
#include "shell/windows/WindowManager.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>

namespace {

using Clock = std::chrono::steady_clock;
using Kettlevane::Windows::WindowSystemInstaller;

// Sets up everything ShowFeature needs and undoes it on destruction: storage in a temporary
// folder, the window system with a canvas root, a reward mapper, the factory and one offer. Much
// of this is global state, so two scenes must not be alive at once.
struct OfferScene {
    OfferScene() {
        // The process id keeps two runs on one machine from sharing a folder.
        folder = std::filesystem::temp_directory_path() / ("tl-offers-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        platform::storage::DataFolder::SetCurrent(folder.string());
        platform::storage::SettingsStore::OpenInstance(folder.string());
        platform::input::Input::SetScreenSize(1080, 1920);
        // The game's texts, as at start-up (titles and prices are translated).
        ::shell::RegisterLocalizationBridge();
        auto registry = std::make_shared<Kettlevane::Windows::UIRegistry>();
        content::offerui::AddOfferWindows(*registry);
        // Must come before the root below is constructed, which takes its builder from the
        // installed system.
        WindowSystemInstaller::Install(registry);
        platform::SceneObject* canvas = platform::SceneObject::Create("BenchCanvas");
        canvas->AddComponent<platform::ui::Canvas>();
        platform::SceneObject* windows = platform::ui::CreateUiObject("Windows", canvas);
        windows->GetComponent<platform::ui::RectTransform>()->StretchToParent();
        windows->AddComponent<Kettlevane::Windows::UIRoot>()->Construct(WindowSystemInstaller::Builder());
        harness.StepFrames(1);

        using persistence::RewardType;
        // The mapper's names are repeated by the offer's items further down. When changing a
        // reward, keep the two lists in step.
        std::vector<offers::DadoriRoraRewardMapping> rows;
        for (auto [name, type] : {std::pair{"Coins", RewardType::Coins}, std::pair{"Shuffle", RewardType::Shuffle},
                                  std::pair{"NoAds", RewardType::NoAds}}) {
            offers::DadoriRoraRewardMapping row;
            row.ItemName = name;
            row.RewardType = type;
            // True for the NoAds row alone; the other two keep it false.
            row.IsNoAds = type == RewardType::NoAds;
            rows.push_back(row);
        }
        mapper = std::make_shared<offers::DadoriRoraRewardMapper>(std::move(rows));
        factory = std::make_shared<offers::DadoriRoraUIFactory>(nullptr, nullptr, mapper);
        feature = std::make_shared<liveops::Offer>();
        feature->SetId("bench_starter");
        feature->SetName("Bench starter");
        feature->SetType("1PO");
        feature->SetTriggers({"appopen"});
        auto visual = std::make_shared<liveops::FeatureVisual>();
        visual->title = "Offer.Starter.Title";
        visual->offerImage = "offer_starter";
        visual->showCountdown = true;
        feature->SetVisual(visual);
        feature->reward = std::make_shared<liveops::Reward>();
        // The ids are short stand-alone keys, while the names match the mapper's rows. Three items
        // give the window three rewards to lay out.
        for (auto [id, name, quantity] :
             {std::tuple{"c", "Coins", 1000}, std::tuple{"s", "Shuffle", 2}, std::tuple{"n", "NoAds", 1}})
            feature->reward->items.push_back({id, quantity, liveops::Item{id, name}});
        feature->price = std::make_shared<liveops::RealCurrencyPrice>("tessaloop_starter_pack");
    }
    ~OfferScene() {
        // The globals are released first and the folder is deleted last, once the settings store
        // no longer uses it. The error code overload keeps a failed deletion from throwing out of
        // the destructor.
        WindowSystemInstaller::Reset();
        offers::DadoriRoraUIFactory::ResetForTests();
        platform::input::Input::Reset();
        platform::storage::SettingsStore::ResetInstance();
        platform::storage::DataFolder::ResetCurrent();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    // ShowFeature up to the window set up; the window it opened.
    offers::OfferPopupWindow* Open(double& ms) {
        // Stays null if the factory reports no window before ShowFeature returns. No frame is
        // stepped here, so a window announced later would not be seen.
        offers::OfferPopupWindow* opened = nullptr;
        const auto token = offers::DadoriRoraUIFactory::OnShowAttemptCompleted.Subscribe(
            [&opened](offers::OfferPopupWindow* w) { opened = w; });
        // The clock starts after subscribing and stops before unsubscribing, leaving just the call
        // and its callbacks in the figure.
        const auto start = Clock::now();
        factory->ShowFeature(feature);
        ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        // The handler refers to a local variable, so it must be gone before this function returns;
        // the event itself is static and lives on.
        offers::DadoriRoraUIFactory::OnShowAttemptCompleted.Unsubscribe(token);
        return opened;
    }

    std::filesystem::path folder;
    // As a member, the harness exists before the constructor body creates scene objects, and it is
    // destroyed after the destructor body has run.
    platform::EngineHarness harness;
    std::shared_ptr<offers::DadoriRoraRewardMapper> mapper;
    std::shared_ptr<offers::DadoriRoraUIFactory> factory;
    std::shared_ptr<liveops::Offer> feature;
};

void Report(benchmark::State& state, double totalMs, double worstMs, double goalMs) {
    // Guards against dividing by zero when no iteration ran. A mean equal to the goal counts as
    // met: 2.4 against 3 prints "2.400 ms, goal 3 ms: met".
    const double mean = state.iterations() ? totalMs / static_cast<double>(state.iterations()) : 0;
    state.counters["open_ms"] = mean;
    state.counters["worst_ms"] = worstMs;
    state.counters["goal_ms"] = goalMs;
    char label[64];
    std::snprintf(label, sizeof label, "%.3f ms, goal %.0f ms: %s", mean, goalMs, mean <= goalMs ? "met" : "MISSED");
    state.SetLabel(label);
}

// Times `iterations` opens; `between` runs untimed after each (the window it opened given).
template <typename Between> void TimeOpens(benchmark::State& state, OfferScene& scene, double goalMs, Between between) {
    double total = 0, worst = 0;
    for (auto _ : state) {
        double ms = 0;
        offers::OfferPopupWindow* window = scene.Open(ms);
        // The scene's own measurement feeds the mean and the worst case, independently of the
        // library's timer.
        total += ms;
        worst = std::max(worst, ms);
        state.PauseTiming();
        if (!window) {
            // SkipWithError does not leave the loop by itself, so the break is needed; it also
            // ensures that the callback below gets a real window.
            state.SkipWithError("no window opened");
            break;
        }
        between(*window);
        state.ResumeTiming();
    }
    Report(state, total, worst, goalMs);
}

void BM_OfferWindowFirstOpen(benchmark::State& state) {
    OfferScene scene;
    TimeOpens(state, scene, 16.0, [&scene](offers::OfferPopupWindow& window) {
        // Forget the window and the built templates: the next open builds them again.
        window.Close();
        // Takes effect at once, so the window reference must not be used after this line.
        // Destroying the window alone would leave the built template behind, and the next open
        // would skip the building this benchmark is meant to time.
        platform::Object::DestroyImmediate(window.gameObject());
        platform::Templates::DestroyBuilt();
        scene.harness.StepFrames(1);
    });
}
BENCHMARK(BM_OfferWindowFirstOpen)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_OfferWindowCachedOpen(benchmark::State& state) {
    OfferScene scene;
    double first = 0;
    // Warms up outside the measurement: this open pays for the template, its time is discarded,
    // and closing the window leaves it ready for reuse. If it fails, the first timed open reports
    // the error.
    if (auto* window = scene.Open(first)) window->Close();
    TimeOpens(state, scene, 3.0, [](offers::OfferPopupWindow& window) { window.Close(); });
}
BENCHMARK(BM_OfferWindowCachedOpen)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

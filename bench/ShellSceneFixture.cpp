/*
 * Assembles the game's services around an engine harness and tears them down again, so that
 * benchmarks can step and draw the shell. The constructor works in dependency order: storage, SDK
 * backend, inventory, remote configuration, streak, shop client, then text and screen.
 * Asynchronous steps are driven by calling Step until they complete or a frame limit is reached.
 * Callers check ready() first, then load the menu or start the live events. Much of the state is
 * static and process-wide, so only one ShellScene may exist at a time, and the destructor resets
 * what the constructor set up.
 */
#include "ShellSceneFixture.h"

#include "../tests/liveops/ClientReset.h"

#include "content/shell/GameRemoteConfigs.h"
#include "content/shell/ShellScenes.h"
#include "foundation/locator/ServiceLocator.h"
#include "foundation/logging/LoggerUtils.h"
#include "liveevents/LiveOpsEventTable.h"
#include "liveevents/core/LiveOpsBridgeInterface.h"
#include "liveevents/core/LiveOpsOrchestrator.h"
#include "liveops/client/ShopManager.h"
#include "offers/integration/DadoriRoraInitializer.h"
#include "offers/integration/PurchaseContexts.h"
#include "offers/integration/Rewards.h"
#include "offers/integration/TLPurchaseEvents.h"
#include "offers/integration/TessaloopDadoriRoraBridge.h"
#include "offers/integration/UtcDateTimeProvider.h"
#include "offers/purchase/PurchaseWindows.h"
#include "persistence/bindings/CoreAssets.h"
#include "persistence/inventory/InventoryEvents.h"
#include "persistence/inventory/InventoryService.h"
#include "persistence/inventory/InventoryServiceExtensions.h"
#include "persistence/items/InventoryItemCollection.h"
#include "persistence/remoteconfig/RemoteConfigInitializer.h"
#include "persistence/remoteconfig/RemoteConfigsExtensions.h"
#include "persistence/repository/RepositoryService.h"
#include "persistence/settings/Progression.h"
#include "platform/assets/Assets.h"
#include "platform/core/SceneObject.h"
#include "platform/di/DiContainer.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/RenderSystems.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screen.h"
#include "platform/sdk/TolmicBrask.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Reporter.h"
#include "platform/storage/SettingsStore.h"
#include "platform/storage/StorageWriter.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/text/Clock.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/TextMeasurers.h"
#include "platform/ui/UiSystem.h"
#include "shell/localization/UILocalizationHelper.h"
#include "shell/menu/MainMenuLevels.h"
#include "shell/menu/MainMenuScheduler.h"
#include "shell/rewarded/RvStateTracker.h"
#include "shell/screen/GameplaySceneContainer.h"
#include "shell/streak/CoreStreakService.h"
#include "shell/streak/CoreStreakWidgets.h"

#include <cstdlib>
#include <exception>
#include <filesystem>

namespace bench {

namespace {

namespace ke = Kettlevane::Essentials;

// Registered in the service locator as the bridge; exceptions logged through it are dropped.
class QuietBridge final : public ke::ITolmicBridge {
public:
    void EnablePremium() override {}
    void LogTolmicException(std::exception_ptr) override {}
};

// Answers false every time, so this policy never hides the no-ads offer. The same instance goes to
// the initializer and to the container.
class ShowNoAds final : public offers::INoAdsVisibilityPolicy {
public:
    bool ShouldHideNoAds() override { return false; }
};

// Runs before the harness is created and again after it is destroyed, so that tasks, tweens and
// time from one scene do not carry over into the next.
void ResetClocks() {
    platform::TaskScheduler::Reset();
    platform::TweenManager::Reset();
    platform::Time::Reset();
    platform::Clock::Reset();
}

// Clears the static state of the offers code. It is called on both entry and exit, because a
// benchmark may run after another one in the same process.
void ResetIntegration() {
    offers::TLPurchaseEvents::Reset();
    offers::ResetPurchaseContexts();
    offers::UtcDateTimeProvider::ResetForTests();
    offers::TLPurchaseBlocker::SharedRegistry.reset();
    offers::DadoriRoraInitializer::StartClient = nullptr;
}

// Each call makes a new backend with its own in-memory key-value storage, so SDK values do not
// outlive the backend.
std::shared_ptr<platform::sdk::SdkBackend> Backend(const std::string& remoteConfig) {
    platform::sdk::SdkConfig config;
    config.remoteConfigPath = remoteConfig;
    return std::make_shared<platform::sdk::SdkBackend>(config,
                                                       std::make_shared<platform::device::InMemoryKeyValueStorage>());
}

// The game's reports to the live events: the player's level and the levels' ends, raised by the benchmark.
struct EventsBridge final : liveevents::ILiveOpsBridge {
    // `started` and `lose` are here to satisfy the interface; only `win` is raised, by
    // ShellScene::WinLevel.
    platform::Event<>& OnLevelStarted() override { return started; }
    platform::Event<>& OnLevelWin() override { return win; }
    platform::Event<>& OnLevelLose() override { return lose; }
    std::int32_t GetCurrentLevel() const override { return level; }
    void TrackEvent(const std::string&, const platform::sdk::ContextMap&) override {}
    platform::Event<> started, win, lose;
    int level = 1;
};

} // namespace

// Owns the services for the scene's lifetime. One repository is shared by the inventory, the
// streak, the rewarded-video tracker and the live events, so they all work on the same saved data.
// Members are destroyed in reverse order, which lets `onboarding` go before the `coreStreak` it
// points to.
struct ShellScene::State {
    std::string folder;
    std::shared_ptr<persistence::RepositoryService> repo = std::make_shared<persistence::RepositoryService>();
    std::shared_ptr<persistence::InventoryItemCollection> items;
    std::shared_ptr<persistence::InventoryService> inventory;
    std::shared_ptr<persistence::RemoteConfigsContainer> remote;
    std::unique_ptr<::shell::CoreStreakService> coreStreak;
    std::unique_ptr<::shell::CoreStreakOnboardingScheduler> onboarding;
    platform::di::DiContainer container;
    std::shared_ptr<offers::DadoriRoraRewardMapper> mapper;
    std::shared_ptr<ShowNoAds> policy = std::make_shared<ShowNoAds>();
    std::shared_ptr<::shell::RvStateTracker> tracker;
    std::shared_ptr<offers::DadoriRoraInitializer> initializer;
    std::shared_ptr<platform::sdl::SdlFonts> fonts;
    std::shared_ptr<EventsBridge> eventsBridge;
    std::shared_ptr<liveevents::LiveOpsOrchestrator> orchestrator;
};

// Each failed step returns early and leaves ready_ false instead of throwing. The object still
// counts as constructed, so the destructor runs and must cope with members that were never set. Of
// the four awaited tasks, the inventory load and the client start decide readiness; the streak and
// the tracker are only waited for.
ShellScene::ShellScene(int width, int height) : state_(std::make_unique<State>()) {
    // The final 0 keeps a driver already set in the environment; the dummy driver is used only
    // when there is none.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform::Log::SetMinimumLevel(platform::LogLevel::Error);
    State& s = *state_;
    std::string pattern = (std::filesystem::temp_directory_path() / "tl-shell-bench-XXXXXX").string();
    // mkdtemp replaces the X characters in place. The folder is recorded only after success, so
    // the destructor deletes nothing that was not created here.
    if (!::mkdtemp(pattern.data())) return;
    s.folder = pattern;
    liveops::testing::ResetClient();
    ResetIntegration();
    platform::storage::SetReporter([](platform::storage::ReportLevel, std::string_view) {});
    ke::ServiceLocator::Reset();
    ke::LoggerUtils::Reset();
    ke::ServiceLocator::RegisterOrReplace<ke::ITolmicBridge>(std::make_shared<QuietBridge>());
    // The data folder and the settings store have to point at the temporary folder before the
    // writer starts, so that writes land there.
    platform::storage::DataFolder::SetCurrent(s.folder);
    platform::storage::SettingsStore::OpenInstance(s.folder);
    // Durable writes leave the frame, as in the game.
    platform::storage::StorageWriter::Start();
    ResetClocks();
    persistence::InventoryEvents::Reset();
    persistence::InventoryServiceExtensions::Reset();
    ::shell::MainMenuLevels::ClearWinAnimation();
    persistence::Progression::ResetCache();
    // Step uses the harness, so it must exist before the first wait below.
    harness_ = std::make_unique<platform::EngineHarness>();

    // The SDK with the shipped remote configuration and store catalogue.
    const auto remoteConfig = platform::Assets::FullPath("sdk/remote_config.json");
    const auto products = platform::Assets::FullPath("sdk/products.json");
    if (!remoteConfig || !products) return;
    auto backend = Backend(*remoteConfig);
    backend->Start();
    // Step also drains this backend's executor on every frame, so the backend is installed before
    // anything is awaited.
    platform::sdk::TolmicBrask::SetBackend(backend);
    platform::sdk::TolmicBrask::Backend().GetStore().LoadCatalogueFromFile(*products);

    s.items = persistence::InventoryItemCollection::LoadFromFolder("items");
    s.inventory = std::make_shared<persistence::InventoryService>(s.repo, s.items);
    ke::ServiceLocator::RegisterOrReplace<persistence::IInventoryService>(s.inventory);
    auto inventoryLoad = s.inventory->Initialize({});
    // The load advances only while frames are stepped. The limit of 600 frames turns a load that
    // never finishes into a scene that is not ready, instead of a hang.
    for (int i = 0; i < 600 && !inventoryLoad.IsCompleted(); ++i)
        Step();
    if (!inventoryLoad.IsCompletedSuccessfully()) return;
    ::shell::RegisterLocalizationBridge();
    content::shell::RegisterShellScenes(nullptr);

    s.remote = content::shell::BuildGameRemoteConfigs();
    // The coin item is bound before ApplyRemote, so the binding is in place when the remote values
    // are applied.
    persistence::BindCoinItem(*s.remote, *s.items);
    s.remote->ApplyRemote();
    ke::ServiceLocator::RegisterOrReplace(std::make_shared<persistence::RemoteConfigInitializer>(s.remote));
    persistence::RemoteConfigsExtensions::Reset();
    s.coreStreak = std::make_unique<::shell::CoreStreakService>(s.repo);
    auto streak = s.coreStreak->Initialize({});
    for (int i = 0; i < 600 && !streak.IsCompleted(); ++i)
        Step();
    // The scheduler receives a raw pointer to the streak service, so the service has to outlive
    // it; the destructor resets them in that order.
    s.onboarding = std::make_unique<::shell::CoreStreakOnboardingScheduler>(s.coreStreak.get(), nullptr);
    s.onboarding->Initialize();

    // The live-operations client over the shipped shop, and the services the shop panel resolves.
    s.mapper = offers::DadoriRoraRewardMapper::Load(*s.items);
    s.tracker = std::make_shared<::shell::RvStateTracker>(s.repo);
    auto rv = s.tracker->Initialize({});
    for (int i = 0; i < 600 && !rv.IsCompleted(); ++i)
        Step();
    // These bindings return the instances held in State rather than creating new ones. The lambdas
    // hold shared pointers, so the objects live at least as long as the container.
    s.container.Bind<offers::DadoriRoraRewardMapper>().FromMethod(
        [mapper = s.mapper](platform::di::DiContainer&) { return mapper; });
    s.container.Bind<offers::INoAdsVisibilityPolicy>().FromMethod(
        [policy = s.policy](platform::di::DiContainer&) -> std::shared_ptr<offers::INoAdsVisibilityPolicy> {
            return policy;
        });
    s.container.Bind<::shell::RvStateTracker>().FromMethod(
        [tracker = s.tracker](platform::di::DiContainer&) { return tracker; });
    ::shell::GameplaySceneContainer::ProjectContainer = &s.container;
    // The initializer gets the same mapper, inventory and policy as the rest of the scene, and
    // ProjectContainer is already set when its start begins to step frames.
    s.initializer = std::make_shared<offers::DadoriRoraInitializer>(s.mapper, s.inventory, s.policy);
    auto client = s.initializer->Initialize({});
    for (int i = 0; i < 600 && !client.IsCompleted(); ++i)
        Step();
    // A completed start is not enough: the shop must also have at least one section, or the
    // benchmarks would measure an empty panel.
    if (!client.IsCompletedSuccessfully() || !liveops::DadoriRora::ShopManager() ||
        liveops::DadoriRora::ShopManager()->GameShop().sections.empty())
        return;

    s.fonts = std::make_shared<platform::sdl::SdlFonts>();
    platform::ui::TextMeasurement::Set(s.fonts);
    platform::render::RenderSystems::Reset();
    // Screen and input get the same size, so that pointer positions match the layout.
    platform::render::Screen::SetResolution(width, height);
    platform::input::Input::SetScreenSize(width, height);
    platform::ui::UiSystem::Install(harness_->engine());
    ready_ = true;
}

// Stops users before the things they use: scheduled menu work and live events first, then the
// engine with its scene objects, then the services, and storage last. Null checks cover a
// constructor that returned early.
ShellScene::~ShellScene() {
    State& s = *state_;
    ::shell::MainMenuScheduler::Cancel();
    s.orchestrator.reset();
    ::shell::MainMenuLevels::ClearWinAnimation();
    platform::ui::UiSystem::ResetStatics();
    platform::render::RenderSystems::Reset();
    platform::render::Screen::Reset();
    platform::input::Input::Reset();
    platform::Time::SetTimeScale(1);
    ::shell::GameplaySceneContainer::ProjectContainer = nullptr;
    // Scene objects die here while the services in State are still alive. ProjectContainer is
    // already null, so nothing can reach the container through it any more.
    harness_.reset();
    s.initializer.reset();
    ResetIntegration();
    liveops::testing::ResetClient();
    if (s.tracker) s.tracker->Dispose();
    s.onboarding.reset();
    if (s.coreStreak) s.coreStreak->Dispose();
    s.coreStreak.reset();
    persistence::RemoteConfigsExtensions::Reset();
    platform::sdk::TolmicBrask::Reset();
    persistence::Progression::ResetCache();
    persistence::InventoryServiceExtensions::Reset();
    persistence::InventoryEvents::Reset();
    ResetClocks();
    // The writer stops before the settings store and the data folder are reset, and before the
    // folder is deleted, so no background write can meet a missing target.
    platform::storage::StorageWriter::Stop();
    platform::storage::SettingsStore::ResetInstance();
    platform::storage::DataFolder::ResetCurrent();
    ke::ServiceLocator::Reset();
    ke::LoggerUtils::Reset();
    platform::storage::SetReporter(nullptr);
    // An empty name means that the temporary folder was never made.
    if (!s.folder.empty()) std::filesystem::remove_all(s.folder);
}

// Every wait in this fixture goes through here, because the harness alone would not run the SDK's
// queue or collect finished writes.
void ShellScene::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // Work drained here and results polled on the next line are visible to the engine in the
        // same frame rather than one frame later.
        platform::sdk::TolmicBrask::Backend().Executor().DrainAll();
        platform::storage::StorageWriter::Poll();
        platform::input::Input::BeginFrame();
        harness_->StepFrames(1);
    }
}

void ShellScene::Draw(platform::DrawList& frame) {
    // Both calls write to the same list, and the interface has to come second to lie on top.
    platform::render::SceneRenderer::BuildFrame(frame);
    platform::ui::UiSystem::Render(frame);
}

// Needs a ready scene, since it reuses the repository and the remote configuration built by the
// constructor. It waits twice, up to 600 frames each: for initialization, then for the first tick
// after Start.
bool ShellScene::StartLiveEvents(int level) {
    State& s = *state_;
    if (!ready_) return false;
    s.eventsBridge = std::make_shared<EventsBridge>();
    // Set before the orchestrator is created, so that it never sees the default level 1.
    s.eventsBridge->level = level;
    s.orchestrator = std::make_shared<liveevents::LiveOpsOrchestrator>(
        s.repo, s.eventsBridge, std::make_shared<persistence::RemoteConfigInitializer>(s.remote), nullptr,
        liveevents::LiveOpsEventTable());
    auto init = s.orchestrator->Initialize({});
    for (int i = 0; i < 600 && !init.IsCompleted(); ++i)
        Step();
    if (!init.IsCompletedSuccessfully()) return false;
    s.orchestrator->Start();
    for (int i = 0; i < 600 && !s.orchestrator->HasStartedTicking(); ++i)
        Step();
    // One explicit tick on top of those made by stepping, so the events are up to date when the
    // caller starts to measure.
    s.orchestrator->TickLiveOps();
    return s.orchestrator->HasStartedTicking();
}

liveevents::LiveOpsOrchestrator* ShellScene::events() {
    // Null until StartLiveEvents has been called on a ready scene. It can be non-null even after
    // that call returned false, because the orchestrator is stored before it initializes.
    return state_->orchestrator.get();
}

void ShellScene::WinLevel() {
    // Does nothing before StartLiveEvents, as there is no bridge yet to raise the event on.
    if (state_->eventsBridge) state_->eventsBridge->win.Raise();
}

bool ShellScene::LoadMainMenu() {
    if (!ready_ || !harness_->LoadScene(content::shell::ShellSceneNames::MainMenu)) return false;
    // The objects start on the frames after the load; the opening flow covers the menu until it ends.
    Step(3);
    // The blocker's presence marks the opening flow, so its disappearance ends the wait. The wait
    // stops after 600 frames at the latest, and the result then depends only on the canvas being
    // there.
    for (int i = 0; i < 600 && platform::SceneObject::Find("MainMenuCanvas/InputBlocker"); ++i)
        Step();
    return platform::SceneObject::Find("MainMenuCanvas") != nullptr;
}

} // namespace bench

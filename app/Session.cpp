#include "app/Session.h"

#include "app/StartupServices.h"
#include "content/shell/GameRemoteConfigs.h"
#include "content/shell/ShellScenes.h"
#include "devtools/pages/GameDebuggerPages.h"
#include "foundation/locator/ServiceLocator.h"
#include "foundation/locator/TypeName.h"
#include "foundation/logging/ITolmicBridge.h"
#include "foundation/session/SessionInitializer.h"
#include "levels/loader/LevelsInstaller.h"
#include "persistence/bindings/CoreAssets.h"
#include "persistence/bindings/InstallerCore.h"
#include "persistence/remoteconfig/RemoteConfigInitializer.h"
#include "persistence/remoteconfig/RemoteConfigsContainer.h"
#include "platform/core/SceneManager.h"
#include "platform/di/DiContainer.h"
#include "platform/log/Log.h"
#include "platform/sdk/TolmicBrask.h"
#include "services/ads/FSStrategy.h"
#include "services/links/DeeplinkService.h"
#include "services/sdk/TolmicBraskInitializable.h"
#include "services/sdk/TolmicBridges.h"
#include "shell/localization/UILocalizationHelper.h"
#include "shell/screen/GameplaySceneContainer.h"
#include "shell/lose/LoseFlowConfig.h"
#include "shell/streak/CoreStreakService.h"
#include "shell/streak/CoreStreakWidgets.h"

#include <memory>

namespace app {

namespace {

using namespace Kettlevane::Essentials;

std::unique_ptr<platform::di::DiContainer> g_container;
std::string g_launchDeeplink;

std::shared_ptr<ITolmicBridge> TolmicBridge() {
    static auto bridge = std::make_shared<services::TolmicBridge>();
    return bridge;
}

// Every start-up service of the game in its place; those whose subsystem is not built yet complete at once.
void BindShellServices(platform::di::DiContainer& c) {
    c.BindInterfacesAndSelfTo<SoftUpdateService, ISessionInitializable>().AsSingle();
    c.BindInterfacesAndSelfTo<CampaignAttributionService, ISessionInitializable>().AsSingle();
    c.BindInterfacesAndSelfTo<services::CampaignSegmentationService, services::ICampaignSegmentationService,
                              ISessionInitializable>()
        .AsSingle();
    c.BindInterfacesAndSelfTo<UserProfileService, ISessionInitializable>().AsSingle();
    c.BindInterfacesAndSelfTo<DadoriRoraInitializer, ISessionInitializable>().AsSingle();
    c.BindInterfacesAndSelfTo<shell::CoreStreakService, ISessionInitializable>()
        .AsSingle()
        .WithArgs<persistence::IRepositoryService>();
    // Queues the core streak's information pop-up in the main menu once; the window system is taken when the menu
    // opens, since it is installed after the container starts.
    c.BindInterfacesAndSelfTo<shell::CoreStreakOnboardingScheduler, platform::di::IInitializable,
                              platform::di::IDisposable>()
        .FromMethod([](platform::di::DiContainer& d) {
            return std::make_shared<shell::CoreStreakOnboardingScheduler>(d.Resolve<shell::CoreStreakService>().get(),
                                                                          nullptr);
        })
        .NonLazy();
    c.BindInterfacesAndSelfTo<RvStateTracker, ISessionInitializable>().AsSingle();
    c.BindInterfacesAndSelfTo<services::FSStrategyTracker, ISessionInitializable>()
        .AsSingle()
        .WithArgs<persistence::IRepositoryService>();
    c.BindInterfacesAndSelfTo<services::FSStrategyService>()
        .AsSingle()
        .WithArgs<services::FSStrategyTracker, services::ICampaignSegmentationService>();
    c.BindInterfacesAndSelfTo<LiveOpsOrchestrator, ISessionInitializable>().AsSingle();
    c.BindInterfacesAndSelfTo<LiveOpsBridgeStart, ISessionStartable>().AsSingle();
    // Made when the container starts, so the launch link is announced before any scene.
    c.BindInterfacesAndSelfTo<services::DeeplinkService, platform::di::IInitializable, platform::di::IDisposable>()
        .FromMethod(
            [](platform::di::DiContainer&) { return std::make_shared<services::DeeplinkService>(g_launchDeeplink); })
        .NonLazy();
    c.BindInterfacesAndSelfTo<LiveOpsOrchestratorStart, ISessionStartable>().AsSingle();
}

platform::Task<void> RunSession(std::shared_ptr<SessionInitializer> initializer, std::function<void()> started) {
    co_await initializer->Initialize({});
    platform::Log::Info("[Session] started");
    if (started) started();
}

} // namespace

void SetLaunchDeeplink(std::string url) {
    g_launchDeeplink = std::move(url);
}

void RegisterReportingBridge() {
    ServiceLocator::RegisterOrReplace<ITolmicBridge>(TolmicBridge());
    // The foundation's text helpers read the game's localisation table through this bridge.
    shell::RegisterLocalizationBridge();
}

namespace {

std::shared_ptr<SessionInitializer> BuildContainer() {
    g_container = std::make_unique<platform::di::DiContainer>();
    auto& c = *g_container;
    c.BindInstance<ITolmicBridge>(TolmicBridge());

    auto items = persistence::InventoryItemCollection::LoadFromFolder("items");
    auto remote = content::shell::BuildGameRemoteConfigs();
    persistence::BindCoinItem(*remote, *items);
    auto remoteInitializer = std::make_shared<persistence::RemoteConfigInitializer>(remote);
    // The session start waits for the publisher SDK first of all.
    c.BindInterfacesAndSelfTo<services::TolmicBraskInitializable, ISessionInitializable>().AsSingle();
    c.BindInterfacesAndSelfTo<persistence::RemoteConfigInitializer, ISessionInitializable>().FromMethod(
        [remoteInitializer](platform::di::DiContainer&) { return remoteInitializer; });
    // The SDK bridges reach the static helpers through the locator when the container starts.
    c.BindInstance<ILocalizationBridge>(std::make_shared<shell::LocaliztionBridge>());
    c.BindInterfacesAndSelfTo<services::ServiceLocatorTolmicRegistration, platform::di::IInitializable>()
        .AsSingle()
        .WithArgs<ITolmicBridge, ILocalizationBridge, persistence::RemoteConfigInitializer>();
    c.Bind<services::IUserProfileBridge>().To<services::UserProfileBridge>().AsSingle();

    InstallerCore core(items, persistence::LoadRepositoryMigratorCollection(items));
    c.Install(core);
    c.Install<levels::LevelsInstaller>();
    BindShellServices(c);
    c.Start();
    // The gameplay scene's container sits under the project's.
    shell::GameplaySceneContainer::ProjectContainer = g_container.get();
    // The ads wrapper finds the interstitial rules through the locator.
    ServiceLocator::RegisterOrReplace<shell::IFSStrategyService>(c.Resolve<services::FSStrategyService>());
    // The debugger's pages, only with debug access.
    devtools::InstallGameDebuggerPages(c);

    auto initializer = c.Resolve<SessionInitializer>();
    std::string order;
    for (const auto& system : initializer->Systems())
        order += " " + std::to_string(system->Order()) + ":" + ShortTypeName(typeid(*system));
    platform::Log::Info("[Session] start-up services in order:" + order);
    return initializer;
}

} // namespace

void StartGameSession(std::function<void()> started) {
    RunSession(BuildContainer(), std::move(started)).Forget();
}

void BootGameSession() {
    content::shell::RegisterShellScenes(BuildContainer());
    platform::SceneManager::LoadScene(content::shell::ShellSceneNames::Boot);
}

void StopGameSession() {
    shell::GameplaySceneContainer::ProjectContainer = nullptr;
    if (g_container) g_container->Dispose();
    g_container.reset();
}

} // namespace app

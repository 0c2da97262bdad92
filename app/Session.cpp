#include "app/Session.h"

#include "app/StartupServices.h"
#include "content/shell/FlightWindows.h"
#include "content/shell/GameRemoteConfigs.h"
#include "content/shell/ShellScenes.h"
#include "devtools/pages/GameDebuggerPages.h"
#include "foundation/locator/ServiceLocator.h"
#include "foundation/locator/TypeName.h"
#include "foundation/logging/ITolmicBridge.h"
#include "foundation/session/SessionInitializer.h"
#include "levels/loader/LevelsInstaller.h"
#include "offers/integration/DadoriRoraInitializer.h"
#include "liveevents/LiveOpsEventTable.h"
#include "liveevents/core/LiveOpsBridge.h"
#include "liveevents/core/LiveOpsOrchestrator.h"
#include "persistence/bindings/CoreAssets.h"
#include "persistence/bindings/InstallerCore.h"
#include "persistence/remoteconfig/RemoteConfigInitializer.h"
#include "persistence/remoteconfig/RemoteConfigsContainer.h"
#include "platform/core/Application.h"
#include "platform/core/SceneManager.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/SettingsKeyValueStorage.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/di/DiContainer.h"
#include "platform/log/Log.h"
#include "platform/sdk/TolmicBrask.h"
#include "services/ads/FSStrategy.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/ads/RvPlacements.h"
#include "services/links/DeeplinkService.h"
#include "services/sdk/TolmicBraskInitializable.h"
#include "services/redeem/RedeemInstaller.h"
#include "services/softupdate/SoftUpdateService.h"
#include "services/support/SupportEmail.h"
#include "services/sdk/TolmicBridges.h"
#include "shell/localization/UILocalizationHelper.h"
#include "shell/screen/GameplaySceneContainer.h"
#include "shell/lose/LoseFlowConfig.h"
#include "shell/profile/UserProfileService.h"
#include "shell/streak/CoreStreakService.h"
#include "shell/streak/CoreStreakWidgets.h"

#include <memory>

namespace app {

namespace {

using namespace Kettlevane::Essentials;

std::unique_ptr<platform::di::DiContainer> g_container;
// The level analytics survive scene loads and sessions: made once per process, pointed at each session's services.
platform::Handle<services::AnalyticsManager> g_analytics;
std::string g_launchDeeplink;

std::shared_ptr<ITolmicBridge> TolmicBridge() {
    static auto bridge = std::make_shared<services::TolmicBridge>();
    return bridge;
}

// Every start-up service of the game in its place; those whose subsystem is not built yet complete at once.
void BindShellServices(platform::di::DiContainer& c) {
    c.BindInterfacesAndSelfTo<services::SoftUpdateService, ISessionInitializable, platform::di::IDisposable>()
        .AsSingle()
        .WithArgs<persistence::IRepositoryService>();
    // Adds the soft-update task to every main-menu visit; the window system is taken when the menu opens.
    c.BindInterfacesAndSelfTo<services::SoftUpdateScheduler, platform::di::IInitializable, platform::di::IDisposable>()
        .FromMethod([](platform::di::DiContainer& d) {
            return std::make_shared<services::SoftUpdateScheduler>(d.Resolve<services::SoftUpdateService>().get(),
                                                                   nullptr);
        })
        .NonLazy();
    c.BindInterfacesAndSelfTo<services::CampaignAttributionService, services::ICampaignAttributionService,
                              ISessionInitializable>()
        .AsSingle()
        .WithArgs<persistence::IRepositoryService, persistence::RemoteConfigInitializer>();
    c.BindInterfacesAndSelfTo<services::CampaignSegmentationService, services::ICampaignSegmentationService,
                              ISessionInitializable>()
        .AsSingle()
        .WithArgs<services::ICampaignAttributionService, persistence::RemoteConfigInitializer>();
    c.BindInstance(shell::UserAvatarCatalogSO::LoadFromAssets());
    c.BindInterfacesAndSelfTo<shell::UserProfileService, ISessionInitializable>()
        .AsSingle()
        .WithArgs<persistence::IRepositoryService, shell::UserAvatarCatalogSO, shell::IUserProfileBridge>();
    offers::InstallerDadoriRora offers;
    c.Install(offers);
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
    c.BindInterfacesAndSelfTo<shell::RvStateTracker, ISessionInitializable>()
        .AsSingle()
        .WithArgs<persistence::IRepositoryService>();
    c.BindInterfacesAndSelfTo<services::RvPlacementService, shell::IRvPlacementService>()
        .AsSingle()
        .WithArgs<shell::RvStateTracker, services::ICampaignSegmentationService>();
    // The screens' video buttons find the placements through the locator.
    c.BindInterfacesAndSelfTo<services::ServiceLocatorRvPlacementsRegistration, platform::di::IInitializable>()
        .AsSingle()
        .WithArgs<shell::IRvPlacementService>()
        .NonLazy();
    c.BindInterfacesAndSelfTo<services::FSStrategyTracker, ISessionInitializable>()
        .AsSingle()
        .WithArgs<persistence::IRepositoryService>();
    c.BindInterfacesAndSelfTo<services::FSStrategyService>()
        .AsSingle()
        .WithArgs<services::FSStrategyTracker, services::ICampaignSegmentationService>();
    // The live events: the bridge starts before the orchestrator, so the events hear the first level's messages.
    c.BindInterfacesAndSelfTo<liveevents::LiveOpsBridge, liveevents::ILiveOpsBridge, ISessionStartable,
                              platform::di::IDisposable>()
        .AsSingle();
    // Made when the container starts, so the launch link is announced before any scene.
    c.BindInterfacesAndSelfTo<services::DeeplinkService, platform::di::IInitializable, platform::di::IDisposable>()
        .FromMethod(
            [](platform::di::DiContainer&) { return std::make_shared<services::DeeplinkService>(g_launchDeeplink); })
        .NonLazy();
    c.BindInterfacesAndSelfTo<liveevents::LiveOpsOrchestrator, ISessionInitializable, ISessionStartable,
                              platform::di::IDisposable>()
        .FromMethod([](platform::di::DiContainer& d) {
            return std::make_shared<liveevents::LiveOpsOrchestrator>(
                d.Resolve<persistence::IRepositoryService>(), d.Resolve<liveevents::LiveOpsBridge>(),
                d.Resolve<persistence::RemoteConfigInitializer>(), &d, liveevents::LiveOpsEventTable());
        });
}

// Redeem codes talk to the backend this deployment names (environment or settings file); without it the settings
// do not offer the button and a claim reports the server error.
void InstallRedeem() {
    static auto device = std::make_shared<platform::device::DeviceInfo>(
        platform::device::DeviceFacts{}, std::make_shared<platform::device::SettingsKeyValueStorage>());
    // The support button's device block reads the same facts.
    services::SupportButton::SetDevice(device);
    services::RedeemConfig config = services::RedeemConfig::FromEnvironment();
    const bool configured = config.IsConfigured();
    std::shared_ptr<platform::net::IHttpClient> client;
    if (configured) client = std::make_shared<platform::net::CurlHttpClient>();
    services::InstallerRedeem::Install(
        {std::make_shared<services::RedeemService>(
             std::move(config), client, [] { return device->DeviceUniqueIdentifier(); },
             [] { return platform::Application::version(); }),
         std::make_shared<services::RedeemRewardGranter>(),
         [] { return device->InternetReachability() != platform::device::NetworkReachability::NotReachable; },
         configured});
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
    c.Bind<shell::IUserProfileBridge>().FromMethod([](platform::di::DiContainer&) {
        return std::make_shared<services::UserProfileBridge>(services::UserProfileBridge::ShippedBadWords());
    });

    InstallerCore core(items, persistence::LoadRepositoryMigratorCollection(items));
    c.Install(core);
    c.Install<levels::LevelsInstaller>();
    BindShellServices(c);
    // The coin burster and the distributor, their overlays opened by the window manager.
    content::shell::InstallFlights(c);
    c.Start();
    // The gameplay scene's container sits under the project's.
    shell::GameplaySceneContainer::ProjectContainer = g_container.get();
    // The ads wrapper finds the interstitial rules through the locator.
    ServiceLocator::RegisterOrReplace<shell::IFSStrategyService>(c.Resolve<services::FSStrategyService>());
    InstallRedeem();
    // The debugger's pages, only with debug access.
    devtools::InstallGameDebuggerPages(c);
    auto* streak = c.TryResolve<shell::CoreStreakService>().get();
    auto* orchestrator = c.TryResolve<liveevents::LiveOpsOrchestrator>().get();
    if (auto* analytics = g_analytics.Get())
        analytics->Construct(streak, orchestrator);
    else
        g_analytics =
            platform::Handle<services::AnalyticsManager>(services::AnalyticsManager::Create(streak, orchestrator));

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
    if (auto* analytics = g_analytics.Get()) analytics->Construct(nullptr, nullptr);
    services::InstallerRedeem::Reset();
    shell::GameplaySceneContainer::ProjectContainer = nullptr;
    if (g_container) g_container->Dispose();
    g_container.reset();
}

} // namespace app

#include "app/Session.h"

#include "foundation/locator/ServiceLocator.h"
#include "foundation/locator/TypeName.h"
#include "foundation/logging/ITolmicBridge.h"
#include "foundation/session/SessionInitializer.h"
#include "levels/loader/LevelsInstaller.h"
#include "persistence/bindings/CoreAssets.h"
#include "persistence/bindings/InstallerCore.h"
#include "persistence/remoteconfig/RemoteConfigInitializer.h"
#include "persistence/remoteconfig/RemoteConfigsContainer.h"
#include "platform/di/DiContainer.h"
#include "platform/log/Log.h"
#include "platform/sdk/TolmicBrask.h"
#include "shell/localization/UILocalizationHelper.h"

#include <memory>

namespace app {

namespace {

using namespace Kettlevane::Essentials;

// The publisher SDK's premium switch and exception reporting, for the foundation.
class SdkTolmicBridge final : public ITolmicBridge {
public:
    void EnablePremium() override { platform::sdk::TolmicBrask::EnablePremium(); }
    void LogTolmicException(std::exception_ptr exception) override {
        platform::sdk::TolmicBrask::LogException(std::move(exception));
    }
};

std::unique_ptr<platform::di::DiContainer> g_container;

std::shared_ptr<ITolmicBridge> TolmicBridge() {
    static auto bridge = std::make_shared<SdkTolmicBridge>();
    return bridge;
}

platform::Task<void> RunSession(std::shared_ptr<SessionInitializer> initializer, std::function<void()> started) {
    co_await initializer->Initialize({});
    platform::Log::Info("[Session] started");
    if (started) started();
}

} // namespace

void RegisterReportingBridge() {
    ServiceLocator::RegisterOrReplace<ITolmicBridge>(TolmicBridge());
    // The foundation's text helpers read the game's localisation table through this bridge.
    shell::RegisterLocalizationBridge();
}

void StartGameSession(std::function<void()> started) {
    g_container = std::make_unique<platform::di::DiContainer>();
    auto& c = *g_container;
    c.BindInstance<ITolmicBridge>(TolmicBridge());

    auto items = persistence::InventoryItemCollection::LoadFromFolder("items");
    auto remote = persistence::RemoteConfigsContainer::CreateDefault();
    remote->LoadDesignerCopies();
    persistence::BindCoinItem(*remote, *items);
    auto remoteInitializer = std::make_shared<persistence::RemoteConfigInitializer>(remote);
    ServiceLocator::RegisterOrReplace(remoteInitializer);
    c.BindInterfacesAndSelfTo<persistence::RemoteConfigInitializer, ISessionInitializable>().FromMethod(
        [remoteInitializer](platform::di::DiContainer&) { return remoteInitializer; });

    InstallerCore core(items, persistence::LoadRepositoryMigratorCollection(items));
    c.Install(core);
    c.Install<levels::LevelsInstaller>();
    c.Start();

    auto initializer = c.Resolve<SessionInitializer>();
    std::string order;
    for (const auto& system : initializer->Systems())
        order += " " + std::to_string(system->Order()) + ":" + ShortTypeName(typeid(*system));
    platform::Log::Info("[Session] start-up services in order:" + order);
    RunSession(initializer, std::move(started)).Forget();
}

void StopGameSession() {
    if (g_container) g_container->Dispose();
    g_container.reset();
}

} // namespace app

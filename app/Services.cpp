#include "Services.h"

#include "platform/assets/Assets.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/device/SettingsKeyValueStorage.h"
#include "platform/log/Log.h"
#include "platform/sdk/TolmicBrask.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"

#include <filesystem>

namespace app {

using namespace platform;

void StartServices(const Options& options) {
    const std::string data = Application::persistentDataPath();
    std::error_code ec;
    std::filesystem::create_directories(data, ec);
    if (ec) Log::Error("The data folder cannot be created: " + ec.message());
    storage::DataFolder::SetCurrent(data);
    storage::SettingsStore::OpenInstance(data);

    sdk::SdkConfig config;
    config.debugAccess = options.devTools;
    config.analyticsFilePath = data + "/analytics.jsonl";
    if (auto path = Assets::FullPath("sdk/remote_config.json")) config.remoteConfigPath = *path;
    if (auto path = Assets::FullPath("sdk/products.json")) config.productCataloguePath = *path;
    auto backend = std::make_shared<sdk::SdkBackend>(config, std::make_shared<device::SettingsKeyValueStorage>());
    sdk::TolmicBrask::SetBackend(backend);
    backend->Start();
}

void InstallServiceSystems(Engine& engine) {
    engine.AddSystem(Phase::Update, -1000, [] { sdk::TolmicBrask::Backend().Executor().Drain(); });
}

void StopServices() {
    storage::SettingsStore::Instance().Save();
}

} // namespace app

#include "Services.h"

#include "app/Session.h"
#include "foundation/session/FoundationHooks.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/device/SettingsKeyValueStorage.h"
#include "platform/device/detail/UrlOpener.h"
#include "platform/haptics/SdlHaptics.h"
#include "platform/log/Log.h"
#include "platform/runtime/StandardSystems.h"
#include "platform/sdk/TolmicBrask.h"
#include "platform/sdk/desktop/DesktopPanels.h"
#include "platform/sdk/desktop/DesktopPrivacyPresenter.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "platform/storage/StorageWriter.h"
#include "services/qvr/QvrTokenGenerator.h"
#include "shell/menu/UIMainMenu.h"

#include <filesystem>
#include <fstream>

namespace app {

using namespace platform;

namespace {
// Owned here for the whole run; the engine's systems hold them weakly.
std::shared_ptr<audio::AudioSystem> g_audio;
std::shared_ptr<haptics::SdlHaptics> g_haptics;
} // namespace

std::string DataFolderProblem(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return "it cannot be created: " + ec.message();
    if (!std::filesystem::is_directory(folder, ec)) return "it is not a folder";
    // A file written and removed again: a folder that exists may still refuse writes.
    const std::string probe = folder + "/.tessaloop-write-check";
    {
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        if (!(out << "ok") || !out.flush()) return "files cannot be written in it";
    }
    std::filesystem::remove(probe, ec);
    if (ec) return "files cannot be removed from it: " + ec.message();
    return {};
}

void StartServices(const Options& options) {
    RegisterReportingBridge();
    SetLaunchDeeplink(options.deeplink);
    const std::string data = Application::persistentDataPath();
    if (const std::string problem = DataFolderProblem(data); !problem.empty())
        Log::Error("The data folder " + data + " cannot be used: " + problem);
    storage::DataFolder::SetCurrent(data);
    storage::SettingsStore::OpenInstance(data);
    // Durable writes leave the frame from here on; the SDK's launch counter below is the first of them.
    storage::StorageWriter::Start();
    Application::pauseChanged.Subscribe([](bool paused) {
        if (!paused) return;
        storage::SettingsStore::Instance().Save();
        storage::StorageWriter::Flush();
    });

    sdk::SdkConfig config;
    config.debugAccess = options.devTools;
    config.campaign = options.campaign;
    config.analyticsFilePath = data + "/analytics.jsonl";
    // A developer run may name its own remote records (--remote-config, same format and checks).
    if (!options.remoteConfig.empty())
        config.remoteConfigPath = options.remoteConfig;
    else if (auto path = Assets::FullPath("sdk/remote_config.json"))
        config.remoteConfigPath = *path;
    if (auto path = Assets::FullPath("sdk/products.json")) config.productCataloguePath = *path;
    auto backend = std::make_shared<sdk::SdkBackend>(config, std::make_shared<device::SettingsKeyValueStorage>());
    sdk::TolmicBrask::SetBackend(backend);
    // The player's ads consent from an earlier run, before the SDK reports it; the window asks the player through
    // panels where headless runs keep the scripted answers.
    sdk::DesktopPrivacyPresenter::RestoreSavedConsent(backend->GetPrivacy(), backend->Storage());
    if (!options.headless) sdk::InstallDesktopPanels(*backend);
    // The ad network's first start makes the token builder and applies the tester's stored switches.
    services::QvrTokenGenerator::InstallStartHook();
    backend->Start();
    // Links of the interface's texts open in the desktop's browser or mail program; headless runs only record them.
    std::shared_ptr<device::IUrlOpener> links;
    if (options.headless)
        links = std::make_shared<device::RecordingUrlOpener>();
    else
        links = std::make_shared<device::SdlUrlOpener>();
    shell::HyperLinkOpener::SetOpener([links](const std::string& url) { return links->OpenURL(url); });

    // Without a sound device the audio system falls back to the dummy driver by itself.
    g_audio = std::make_shared<audio::AudioSystem>();
    g_audio->Init();
    g_haptics = std::make_shared<haptics::SdlHaptics>();
    g_haptics->Open();
}

void InstallServiceSystems(Engine& engine) {
    Kettlevane::Essentials::EnsureFoundationHooksLinked();
    runtime::SetAudioSystem(g_audio);
    runtime::SetHaptics(g_haptics);
    engine.AddSystem(Phase::Update, -1000, [] { sdk::TolmicBrask::Backend().Executor().Drain(); });
    engine.AddSystem(Phase::Update, -999, [] { storage::StorageWriter::Poll(); });
}

void StartSession(std::function<void()> started) {
    StartGameSession(std::move(started));
}

void BootGame() {
    BootGameSession();
}

void StopServices() {
    StopGameSession();
    storage::SettingsStore::Instance().Save();
    // Every pending write lands before the process ends.
    storage::StorageWriter::Stop();
}

} // namespace app

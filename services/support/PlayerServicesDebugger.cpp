/*
 * Fills the two debugger pages, mostly with labels that take lambdas, so a value is read when the
 * label asks for it and not when the page is built. The soft-update page reads the service
 * directly, and its buttons open windows or reset state on that same live service. The device page
 * shows a cached snapshot instead: Refresh collects it, and the labels, the copy row and the log
 * button all read the cached members.
 */
#include "services/support/PlayerServicesDebugger.h"

#include "platform/log/Log.h"
#include "services/softupdate/SoftUpdateService.h"
#include "services/softupdate/SoftUpdateWindows.h"
#include "shell/windows/WindowManager.h"

namespace services {

namespace {
std::string Bool(bool value) {
    return value ? "True" : "False";
}

// Opens the window straight through the manager, bypassing GetPopupToShow and leaving the
// shown-this-session flags alone. The window runs its normal code, so pressing claim in a
// previewed reward window goes through the same grant path as in play. With no manager installed
// the button does nothing.
template <typename TWindow> void Preview() {
    auto* manager = Kettlevane::Windows::WindowSystemInstaller::Manager();
    if (!manager) return;
    try {
        manager->OpenWindowAsync<TWindow>(Kettlevane::Windows::UIRootType::Local);
    } catch (const std::exception& e) {
        platform::Log::Warning(std::string("[SoftUpdateDebugger] Failed to open window: ") + e.what());
    }
}
} // namespace

void SoftUpdateCustomDebugger::SetupScreen(platform::debugger::DebuggerScreen& screen) {
    if (!_service) {
        screen.AddLabel("SoftUpdate not initialized");
        return;
    }
    // The lambdas below capture this plain pointer; it stays valid as long as the page holds its
    // shared_ptr, so they must not outlive the page.
    SoftUpdateService* service = _service.get();
    screen.BeginFoldout("State", true);
    screen.AddLiveLabel("App Version", [] { return SoftUpdateService::CurrentVersion(); });
    screen.AddLiveLabel("Popup To Show", [service] { return std::string(ToString(service->GetPopupToShow())); });
    // "null" covers both a save record that is not there and a record with no version stored.
    screen.AddLiveLabel("Last Known Version", [service] {
        const auto data = service->GetSaveData();
        return data && data->lastKnownVersion ? *data->lastKnownVersion : std::string("null");
    });
    screen.AddLiveLabel("Pending Reward", [service] {
        const auto data = service->GetSaveData();
        return data ? Bool(data->pendingReward) : std::string("null");
    });
    screen.EndFoldout();

    // The lambdas share ownership of this config object, so it stays alive for them. They keep
    // reading this one even if the service switches to another, until SetupScreen runs again.
    const auto config = service->GetConfig();
    screen.BeginFoldout("RC Config", true);
    screen.AddLiveLabel("IsEnabled", [config] { return config ? Bool(config->IsEnabled) : "null"; });
    // Built once per setup, unlike the labels around it. The text tells three cases apart: "null"
    // for no config or no list, "[] (empty)" for an empty list, and for two entries something like
    // "[1.2.0, 1.3.0]".
    std::string broken = "null";
    if (config && config->BrokenVersions) {
        if (config->BrokenVersions->empty()) {
            broken = "[] (empty)";
        } else {
            broken = "[";
            for (std::size_t i = 0; i < config->BrokenVersions->size(); ++i)
                broken += (i ? ", " : "") + (*config->BrokenVersions)[i];
            broken += "]";
        }
    }
    screen.AddLiveLabel("BrokenVersions", [broken] { return broken; });
    // A missing config, an absent value and an empty string all show as the same "(empty)" text
    // here.
    screen.AddLiveLabel("MinUpdateVersion", [config] {
        const std::string value = config && config->MinUpdateVersion ? *config->MinUpdateVersion : "";
        return value.empty() ? std::string("\"\" (empty)") : value;
    });
    screen.AddLiveLabel("RewardAmount", [config] { return config ? std::to_string(config->RewardAmount) : "null"; });
    screen.AddLiveLabel("ShowErrorEveryLobbyVisit",
                        [config] { return config ? Bool(config->ShowErrorEveryLobbyVisit) : "null"; });
    screen.AddLiveLabel("ShowUpdateEveryLobbyVisit",
                        [config] { return config ? Bool(config->ShowUpdateEveryLobbyVisit) : "null"; });
    screen.AddLiveLabel("ForceUpdate", [config] { return config ? Bool(config->ForceUpdate) : "null"; });
    screen.EndFoldout();

    screen.BeginFoldout("Preview Popups", false);
    screen.AddButton("Error Window", [] { Preview<SoftUpdateErrorWindow>(); });
    screen.AddButton("Update Window", [] { Preview<SoftUpdateWindow>(); });
    screen.AddButton("Reward Window", [] { Preview<SoftUpdateRewardWindow>(); });
    screen.EndFoldout();

    screen.BeginFoldout("Reset", false);
    screen.AddButton("Reset All Save Data", [service] {
        service->ResetSaveData();
        platform::Log::Info("[SoftUpdateDebugger] Save data reset");
    });
    // Clears just the two in-memory flags; the save record is left as it is.
    screen.AddButton("Reset Session Flags", [service] {
        service->ResetSessionFlags();
        platform::Log::Info("[SoftUpdateDebugger] Session flags reset");
    });
    screen.EndFoldout();
}

// Collects once at construction, so the page has values before anyone presses "Refresh Data".
DeviceInfoDebugger::DeviceInfoDebugger() : collector_(SupportButton::Device()) {
    Refresh();
}

// The order matters: block_ is formatted from info_, so collecting must come first or the e-mail
// text would lag one refresh behind the labels.
void DeviceInfoDebugger::Refresh() {
    info_ = collector_.CollectDeviceInfo();
    block_ = info_.FormatForEmail();
    guid_ = DeviceGUID::Get();
}

void DeviceInfoDebugger::SetupScreen(platform::debugger::DebuggerScreen& screen) {
    // Replaces an empty value with "-" so the row is not blank. The labels capture this helper by
    // copy because it is a local that ends with SetupScreen.
    auto shown = [](const std::string& value) { return value.empty() ? std::string("-") : value; };
    screen.BeginFoldout("Device Info (Collected for Support)", true);
    screen.AddLiveLabel("Device Type", [this, shown] { return shown(info_.DeviceType); });
    screen.AddLiveLabel("OS Version", [this, shown] { return shown(info_.OSVersion); });
    screen.AddLiveLabel("Connectivity", [this, shown] { return shown(info_.Connectivity); });
    screen.AddLiveLabel("Game Version", [this, shown] { return shown(info_.GameVersion); });
    screen.AddLiveLabel("Build Number", [this, shown] { return shown(info_.BuildNumber); });
    screen.AddLiveLabel("Engine Version", [this, shown] { return shown(info_.EngineVersion); });
    screen.AddLiveLabel("Device GUID", [this, shown] { return shown(guid_); });
    screen.EndFoldout();
    // Hands out block_ as formatted, without the "-" substitution used by the labels.
    screen.AddCopyRow("Copy Formatted Email to Clipboard", [this] { return block_; });
    screen.AddButton("Log to Console", [this] {
        // The closing rule of 29 signs matches the width of the heading line.
        platform::Log::Info("=== DEVICE INFO FOR EMAIL ===\n" + block_ + "\n" + std::string(29, '='));
    });
    // The labels read the members through this, so new values need no rebuild of the page.
    screen.AddButton("Refresh Data", [this] { Refresh(); });
}

} // namespace services

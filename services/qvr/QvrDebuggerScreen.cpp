/*
 * Builds the page from the stored switches and wires its controls to the advertisement network's
 * plugin. A toggle changes three places in turn: the page's own flag, the stored preference that
 * the next start of the network applies, and the running plugin.
 */
#include "services/qvr/QvrDebuggerScreen.h"

#include "platform/sdk/QvrSdk.h"
#include "services/qvr/QvrTokenHelper.h"

namespace services {

using platform::debugger::DebuggerScreen;
using platform::sdk::QvrSdk;

void QvrDebuggerScreen::SetupScreen(DebuggerScreen& screen) {
    _isTestAdsEnabled = QvrPreferences::IsTestAdsEnabled();
    _isDebugModeEnabled = QvrPreferences::IsDebugModeEnabled();
    screen.AddLabel("Status");
    screen.AddLiveLabel("QVR Initialized", [] { return std::string(QvrSdk::IsSdkInitialized() ? "Yes" : "No"); });
    screen.AddSeparator(10);
    screen.AddLabel("Debug Settings");
    screen.AddToggle("Enable Test Ads", _isTestAdsEnabled, [this](bool on) {
        _isTestAdsEnabled = on;
        QvrPreferences::SetTestAdsEnabled(on);
        QvrSdk::SetTestAdsEnabled(on);
    });
    screen.AddToggle("Enable Debug Mode", _isDebugModeEnabled, [this](bool on) {
        _isDebugModeEnabled = on;
        QvrPreferences::SetDebugModeEnabled(on);
        QvrSdk::SetDebugModeEnabled(on);
    });
    DebuggerScreen* page = &screen;
    // The handler runs after this method has returned, so it captures the page's address, and the
    // page must outlive its button.
    screen.AddButton("Copy Debug Info", [page] {
        const std::string info = QvrSdk::LogSdkDebugInfo();
        if (info.empty()) return;
        if (auto* registry = page->debugger()) registry->CopyToClipboard(info);
    });
}

} // namespace services

// The testers' page of the advertisement network in the in-app debugger: whether the network started, its two
// stored switches, and the plugin's debug information copied to the clipboard.
#pragma once

#include "platform/debugger/DebuggerPage.h"
#include "platform/debugger/DebuggerRegistry.h"

#include <string>

namespace services {

class QvrDebuggerScreen final : public platform::debugger::CustomDebugger {
public:
    std::string Title() const override { return "QVR Debugger"; }
    int OrderIndex() const override { return 0; }
    bool ReSetupScreenOnShown() const override { return true; }
    void SetupScreen(platform::debugger::DebuggerScreen& screen) override;

private:
    bool _isTestAdsEnabled = false;
    bool _isDebugModeEnabled = false;
};

} // namespace services

// Two pages of the in-app debugger for testers: "Soft Update" (the state, the remote record, previews of the three
// windows and resets) and "Device Info" (the device block of the support e-mail, copied or logged).
#pragma once

#include "platform/debugger/DebuggerPage.h"
#include "services/support/SupportEmail.h"

#include <memory>
#include <string>

namespace services {

class SoftUpdateService;

class SoftUpdateCustomDebugger final : public platform::debugger::CustomDebugger {
public:
    // A page made without the service shows that soft update is not initialised; the window manager is the one
    // installed when a preview is asked for.
    explicit SoftUpdateCustomDebugger(std::shared_ptr<SoftUpdateService> service = nullptr)
        : _service(std::move(service)) {}
    std::string Title() const override { return "Soft Update"; }
    int OrderIndex() const override { return 110; }
    bool ReSetupScreenOnShown() const override { return true; }
    void SetupScreen(platform::debugger::DebuggerScreen& screen) override;

private:
    std::shared_ptr<SoftUpdateService> _service;
};

class DeviceInfoDebugger final : public platform::debugger::CustomDebugger {
public:
    DeviceInfoDebugger();
    std::string Title() const override { return "Device Info"; }
    int OrderIndex() const override { return 102; }
    void SetupScreen(platform::debugger::DebuggerScreen& screen) override;
    void Refresh();

private:
    DeviceInfoCollector collector_;
    DeviceInfo info_;
    std::string block_;
    std::string guid_;
};

} // namespace services

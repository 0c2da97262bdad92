// The testers' page of one live event in the in-app debugger: the event's state as live labels, and buttons that
// play a win or a loss, join, reset or clear the event and force any status. The game's page list registers one
// per event of the orchestrator's table, only where debug access was granted; a page shows "<title> not
// initialized" until its event has been constructed. Each event's own page derives from it and adds its labels.
#pragma once

#include "liveevents/core/LiveOpsManager.h"
#include "platform/debugger/DebuggerPage.h"

#include <functional>
#include <string>

namespace liveevents {

class LiveOpsOrchestrator;

class LiveOpsTolmicDebugger : public platform::debugger::CustomDebugger {
public:
    using Resolver = std::function<LiveOpsManager*()>;
    LiveOpsTolmicDebugger(std::string title, int orderIndex, Resolver resolveManager)
        : _title(std::move(title)), _orderIndex(orderIndex), _resolve(std::move(resolveManager)) {}

    std::string Title() const override { return _title; }
    int OrderIndex() const override { return _orderIndex; }
    bool ReSetupScreenOnShown() const override { return true; }
    void SetupScreen(platform::debugger::DebuggerScreen& screen) override;

protected:
    virtual void SetupManagerInfo(platform::debugger::DebuggerScreen& screen, LiveOpsManager& manager);
    virtual void SetupActions(platform::debugger::DebuggerScreen& screen, LiveOpsManager& manager);
    LiveOpsManager* ResolveManager();

private:
    std::string _title;
    int _orderIndex;
    Resolver _resolve;
    LiveOpsManager* _manager = nullptr;
    LiveOpsStatus _selectedStatus = LiveOpsStatus::None;
};

// The manager of the event of that name in the running session's orchestrator (null while there is none).
LiveOpsTolmicDebugger::Resolver LiveOpsManagerNamed(std::string eventName);
// The debugger's place of the live events' pages: the first, then one more per event.
constexpr int LiveOpsDebugOrderIndex = 600;

} // namespace liveevents

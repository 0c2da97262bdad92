// The testers' pages of the ads services in the in-app debugger: "RV State Tracker" (10), "Campaign Segmentation"
// (100), "FS Strategy" (101) and "RV Placements" (102). Each finds its services in the project's container when one
// exists and is built again each time it is shown.
#pragma once

#include "platform/debugger/DebuggerPage.h"
#include "platform/debugger/DebuggerRegistry.h"
#include "platform/di/DiContainer.h"

#include <functional>
#include <string>

namespace services {

// The project's container, or null while there is none.
using ProjectContainerAccess = std::function<platform::di::DiContainer*()>;

// "5h 3m", "4m 10s" or "9s" for the time left.
std::string FormatTimeLeft(double seconds);
// Title case, invariant: the first letter of each word capital, the rest small; words in capitals stay.
std::string ToTitleCase(const std::string& text);
// "<color=#00CC00>Yes</color>" for a good state, the red "CC0000" for a bad one.
std::string ColoredYesNo(bool yes, bool yesIsGood = true);

class RvStateTrackerDebugger final : public platform::debugger::CustomDebugger {
public:
    explicit RvStateTrackerDebugger(ProjectContainerAccess container) : _container(std::move(container)) {}
    std::string Title() const override { return "RV State Tracker"; }
    int OrderIndex() const override { return 10; }
    bool ReSetupScreenOnShown() const override { return true; }
    void SetupScreen(platform::debugger::DebuggerScreen& screen) override;

private:
    ProjectContainerAccess _container;
};

class CampaignSegmentationDebugger final : public platform::debugger::CustomDebugger {
public:
    explicit CampaignSegmentationDebugger(ProjectContainerAccess container) : _container(std::move(container)) {}
    std::string Title() const override { return "Campaign Segmentation"; }
    int OrderIndex() const override { return 100; }
    bool ReSetupScreenOnShown() const override { return true; }
    void SetupScreen(platform::debugger::DebuggerScreen& screen) override;

private:
    ProjectContainerAccess _container;
};

class FSStrategyDebugger final : public platform::debugger::CustomDebugger {
public:
    explicit FSStrategyDebugger(ProjectContainerAccess container) : _container(std::move(container)) {}
    std::string Title() const override { return "FS Strategy"; }
    int OrderIndex() const override { return 101; }
    bool ReSetupScreenOnShown() const override { return true; }
    void SetupScreen(platform::debugger::DebuggerScreen& screen) override;

private:
    ProjectContainerAccess _container;
};

class RvPlacementsDebugger final : public platform::debugger::CustomDebugger {
public:
    explicit RvPlacementsDebugger(ProjectContainerAccess container) : _container(std::move(container)) {}
    std::string Title() const override { return "RV Placements"; }
    int OrderIndex() const override { return 102; }
    bool ReSetupScreenOnShown() const override { return true; }
    void SetupScreen(platform::debugger::DebuggerScreen& screen) override;

private:
    ProjectContainerAccess _container;
};

// Adds the four pages to the debugger once (a second call adds nothing).
void RegisterAdsDebuggerPages(platform::debugger::DebuggerRegistry& registry, ProjectContainerAccess container);

} // namespace services

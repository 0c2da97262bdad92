// The testers' pages of the ads services in the in-app debugger: "RV State Tracker" (10), "Campaign Segmentation"
// (100), "FS Strategy" (101) and "RV Placements" (102). Each finds its services in the project's container when one
// exists and is built again each time it is shown.
#pragma once

#include "platform/debugger/DebuggerPage.h"
#include "platform/debugger/DebuggerRegistry.h"
#include "platform/di/DiContainer.h"

#include <functional>
#include <memory>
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

// A page of these services: its title and place in the list, the container access, and a screen built anew each
// time it is shown.
class AdsDebuggerPage : public platform::debugger::CustomDebugger {
public:
    AdsDebuggerPage(std::string title, int orderIndex, ProjectContainerAccess container)
        : _title(std::move(title)), _orderIndex(orderIndex), _container(std::move(container)) {}
    std::string Title() const override { return _title; }
    int OrderIndex() const override { return _orderIndex; }
    bool ReSetupScreenOnShown() const override { return true; }

protected:
    template <typename T> std::shared_ptr<T> Resolve() const {
        platform::di::DiContainer* container = _container ? _container() : nullptr;
        return container ? container->TryResolve<T>() : nullptr;
    }

private:
    std::string _title;
    int _orderIndex;
    ProjectContainerAccess _container;
};

class RvStateTrackerDebugger final : public AdsDebuggerPage {
public:
    explicit RvStateTrackerDebugger(ProjectContainerAccess container)
        : AdsDebuggerPage("RV State Tracker", 10, std::move(container)) {}
    void SetupScreen(platform::debugger::DebuggerScreen& screen) override;
};

class CampaignSegmentationDebugger final : public AdsDebuggerPage {
public:
    explicit CampaignSegmentationDebugger(ProjectContainerAccess container)
        : AdsDebuggerPage("Campaign Segmentation", 100, std::move(container)) {}
    void SetupScreen(platform::debugger::DebuggerScreen& screen) override;
};

class FSStrategyDebugger final : public AdsDebuggerPage {
public:
    explicit FSStrategyDebugger(ProjectContainerAccess container)
        : AdsDebuggerPage("FS Strategy", 101, std::move(container)) {}
    void SetupScreen(platform::debugger::DebuggerScreen& screen) override;
};

class RvPlacementsDebugger final : public AdsDebuggerPage {
public:
    explicit RvPlacementsDebugger(ProjectContainerAccess container)
        : AdsDebuggerPage("RV Placements", 102, std::move(container)) {}
    void SetupScreen(platform::debugger::DebuggerScreen& screen) override;
};

} // namespace services

// The live-operations client's pages of the in-app debugger: the entry page ("DadoriRora") that opens the others and
// the client's debug screen, the offers clock ("Time Controls") and the list of active offers that can be forced open
// ("Offers List"). They exist only with debug access: the game's page list registers them.
#pragma once

#include "offers/debug/DadoriRoraOffersDebugger.h"
#include "platform/core/Event.h"
#include "platform/debugger/DebuggerPage.h"
#include "platform/text/TimeSpan.h"

#include <memory>
#include <optional>
#include <string>

namespace offers {

inline constexpr const char* LiveOpsHeaderImage = "tolmiclivelogo";

class DadoriRoraDebugger final : public platform::debugger::CustomDebugger {
public:
    static constexpr const char* PageTitle = "DadoriRora";
    static constexpr const char* OpenLabel = "Open DadoriRora Debugger";
    static constexpr const char* NotInitializedLabel = "!!! DadoriRora hasn't been initialized";

    std::string Title() const override { return PageTitle; }
    int OrderIndex() const override { return 0; }
    void SetupScreen(platform::debugger::DebuggerScreen& screen) override;

private:
    platform::debugger::DebuggerRowHandle placeholder_;
    // Lets a late init-finished call know the page is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class OffersTimeControlsDebugger final : public platform::debugger::CustomDebugger {
public:
    static constexpr const char* PageTitle = "Time Controls";
    static constexpr const char* TargetDateLabel = "Target Date (yyyy-MM-dd HH:mm):";
    static constexpr const char* TargetDateFormat = "yyyy-MM-dd HH:mm";

    std::string Title() const override { return PageTitle; }
    int OrderIndex() const override { return 100; }
    bool ReSetupScreenOnShown() const override { return true; }
    void SetupScreen(platform::debugger::DebuggerScreen& screen) override;

    // "+1.5 days", "-1.5 hours", "+30 seconds": the largest unit whose total reaches 1 either way, two decimals.
    static std::string FormatOffset(platform::TimeSpan offset);
    // Moves the offers clock so that it reads `text` (UTC) now; false (logged) for text not in the target form.
    static bool SubmitTargetDate(const std::string& text);
    static void AddToOffset(platform::TimeSpan span);
    // Checks the offers' validity again and raises OnOffersRefreshed.
    static void RefreshOffers();

    // Raised after the debugger refreshed the offers (the clock moved, was reset, or a tester asked): the home
    // screen's offer widgets listen to it and refresh. Never destroyed.
    static inline platform::Event<>& OnOffersRefreshed = *new platform::Event<>();
};

class OffersListDebugger final : public platform::debugger::CustomDebugger {
public:
    static constexpr const char* PageTitle = "Offers List";
    static constexpr const char* LogTag = "[OffersListDebugger]";

    std::string Title() const override { return PageTitle; }
    int OrderIndex() const override { return 101; }
    bool ReSetupScreenOnShown() const override { return true; }
    void SetupScreen(platform::debugger::DebuggerScreen& screen) override;

    // "Show 'Name (type)'".
    static std::string ButtonLabel(const FeatureEntry& entry);

private:
    std::unique_ptr<DadoriRoraOffersDebugger> model_;
};

} // namespace offers

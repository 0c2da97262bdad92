/*
 * Fills three debugger screens: a start page that links to the others, a page that shifts the UTC
 * clock, and a list whose buttons force offers to show. SetupScreen writes the texts once, so they
 * show the values of that moment, while the button callbacks run later. On the time page a change
 * sets the debug offset first and then calls RefreshOffers, so that the client rechecks validity
 * against the new time.
 */
#include "offers/debug/OffersDebuggerPages.h"

#include "foundation/logging/LoggerUtils.h"
#include "liveops/client/DadoriRora.h"
#include "liveops/core/TimeProvider.h"
#include "liveops/debug/DadoriRoraDebuggerManager.h"
#include "offers/integration/UtcDateTimeProvider.h"
#include "platform/debugger/DebuggerRegistry.h"
#include "platform/log/Log.h"
#include "platform/text/DateTime.h"
#include "platform/text/Format.h"

#include <cmath>

namespace offers {

using Kettlevane::Essentials::LoggerUtils;
using platform::DateTime;
using platform::TimeSpan;
using platform::debugger::DebuggerScreen;

namespace {

// Opens the first page (inactive ones included) with the title; nothing when none has it.
void OpenPageTitled(const DebuggerScreen& screen, const char* title) {
    // A screen that has no debugger of its own falls back to the shared registry.
    auto* debugger = screen.debugger() ? screen.debugger() : &platform::debugger::DebuggerRegistry::Instance();
    if (auto* page = debugger->FindPage(title)) debugger->ShowPage(page);
}

void ShowDebugScreen() {
    if (auto manager = liveops::DadoriRora::DebuggerManager()) manager->ShowDebugScreen();
}

} // namespace

void DadoriRoraDebugger::SetupScreen(DebuggerScreen& screen) {
    screen.SetHeaderImage(LiveOpsHeaderImage);
    // The page is looked up by title at each press, so it need not exist yet during setup. The
    // callback holds the screen by reference, so the screen must outlive its buttons.
    screen.AddButton(OffersTimeControlsDebugger::PageTitle,
                     [&screen] { OpenPageTitled(screen, OffersTimeControlsDebugger::PageTitle); });
    screen.AddButton(OffersListDebugger::PageTitle,
                     [&screen] { OpenPageTitled(screen, OffersListDebugger::PageTitle); });
    if (liveops::DadoriRora::IsInitialized()) {
        screen.AddButton(OpenLabel, ShowDebugScreen);
        return;
    }
    // The button does nothing when pressed; its handle is kept so that it can be swapped for the
    // real one once initialisation finishes.
    placeholder_ = screen.AddButton(NotInitializedLabel, [] {});
    // The facade keeps its subscribers until it initialises again; a call after the page or its screen went does
    // nothing, and the first call unsubscribes it.
    auto token = std::make_shared<platform::EventToken>(0);
    std::weak_ptr<bool> alive = alive_;
    *token = liveops::DadoriRora::SubscribeOnInitFinishedEvent([this, alive, token, &screen] {
        // The alive check must come first, because placeholder_ is reached through this page,
        // which may be gone.
        if (!alive.lock() || !placeholder_.Alive()) return;
        placeholder_.Hide();
        placeholder_ = {};
        screen.AddButton(OpenLabel, ShowDebugScreen);
        // The handler needs a token that exists only after the subscription returns, hence the
        // shared holder. It is 0 until then, so a call made during subscribing skips this step.
        if (*token) liveops::DadoriRora::UnSubscribeOnInitFinishedEvent(*token);
    });
}

std::string OffersTimeControlsDebugger::FormatOffset(TimeSpan offset) {
    const struct {
        double total;
        const char* format;
    } units[] = {{offset.TotalDays(), "{0:+0.##;-0.##} days"},
                 {offset.TotalHours(), "{0:+0.##;-0.##} hours"},
                 {offset.TotalMinutes(), "{0:+0.##;-0.##} minutes"}};
    // Picks the largest unit in which the offset reaches 1, ignoring its sign. 36 hours gives
    // "+1.5 days"; -90 minutes is -0.0625 days but -1.5 hours, so it gives "-1.5 hours". Anything
    // under a minute is shown in seconds.
    for (const auto& unit : units)
        if (std::fabs(unit.total) >= 1) return platform::Format(unit.format, unit.total);
    return platform::Format("{0:+0.##;-0.##} seconds", offset.TotalSeconds());
}

void OffersTimeControlsDebugger::RefreshOffers() {
    if (auto client = liveops::DadoriRora::GetFeatureClient()) client->RefreshValidity();
    // Listeners are told even when there is no client to refresh.
    OnOffersRefreshed.InvokeSafe("Time Controls: refreshing the offers");
}

void OffersTimeControlsDebugger::AddToOffset(TimeSpan span) {
    // Jumps add up: "+1 day" twice and "-1 hour" once make 47 hours, shown as "+1.96 days".
    UtcDateTimeProvider::SetDebugOffset(UtcDateTimeProvider::DebugOffset() + span);
    RefreshOffers();
}

bool OffersTimeControlsDebugger::SubmitTargetDate(const std::string& text) {
    DateTime target;
    // Text that does not match the format leaves the offset as it was.
    if (!DateTime::TryParseExact(text, TargetDateFormat, target)) {
        platform::Log::Error("[TL-DEBUG] Invalid date format: '" + text + "'. Use yyyy-MM-dd HH:mm");
        return false;
    }
    const DateTime now = DateTime::UtcNow();
    // The typed date is read as UTC, and its distance from now replaces the old offset. At 12:00,
    // a target of 15:30 the same day gives +3.5 hours, and the clock runs on from there.
    UtcDateTimeProvider::SetDebugOffset(TimeSpan(target.Ticks() - now.Ticks()));
    RefreshOffers();
    return true;
}

void OffersTimeControlsDebugger::SetupScreen(DebuggerScreen& screen) {
    screen.SetHeaderImage(LiveOpsHeaderImage);
    screen.AddLabel("⏰ Time Controls");
    screen.AddLabel("Shifts the global UTC clock for testing offer timing.");
    screen.AddSeparator(10);
    screen.AddLabel(platform::Format("Current Time: {0:yyyy-MM-dd HH:mm:ss} UTC", liveops::TimeProvider::Now()));
    const TimeSpan offset = UtcDateTimeProvider::DebugOffset();
    // Zero is handled here because FormatOffset would show it as a signed number of seconds.
    screen.AddLabel("Offset: " + (offset == TimeSpan::Zero() ? std::string("None") : FormatOffset(offset)));
    screen.AddSeparator(10);
    screen.AddLabel("Quick Jumps:");
    const struct {
        const char* label;
        TimeSpan span;
    } jumps[] = {{"+1 hour", TimeSpan::FromHours(1)}, {"+1 day", TimeSpan::FromDays(1)},
                 {"+7 days", TimeSpan::FromDays(7)},  {"-1 hour", TimeSpan::FromHours(-1)},
                 {"-1 day", TimeSpan::FromDays(-1)},  {"-7 days", TimeSpan::FromDays(-7)}};
    // The span is copied into each callback, since the table is gone by the time a button is
    // pressed.
    for (const auto& jump : jumps)
        screen.AddButton(jump.label, [span = jump.span] { AddToOffset(span); });
    screen.AddSeparator(10);
    // Uses the format that SubmitTargetDate parses, so the prefilled text can be submitted
    // unchanged. The function itself is also passed on, so a newer time can be fetched later.
    const auto realNow = [] { return DateTime::UtcNow().ToString(TargetDateFormat); };
    screen.AddInputField(
        TargetDateLabel, realNow(), [](const std::string& text) { SubmitTargetDate(text); }, realNow);
    screen.AddSeparator(10);
    screen.AddButton("Refresh Offers Now", RefreshOffers);
    screen.AddSeparator(10);
    screen.AddButton("Reset to Real Time", [] {
        // The offset must be cleared before the refresh, or the offers would be checked against
        // the shifted time.
        UtcDateTimeProvider::ResetOffset();
        RefreshOffers();
    });
}

std::string OffersListDebugger::ButtonLabel(const FeatureEntry& entry) {
    // Reads the type from the feature, not the row, so a missing one shows as "?" instead of the
    // row's "Unknown". A feature "Starter" of type "bundle" gives "Show 'Starter (bundle)'".
    const std::string type = entry.feature && !entry.feature->type().empty() ? entry.feature->type() : "?";
    return "Show '" + entry.name + " (" + type + ")'";
}

void OffersListDebugger::SetupScreen(DebuggerScreen& screen) {
    screen.SetHeaderImage(LiveOpsHeaderImage);
    // Created on the first setup and reused by later ones; Refresh below replaces its rows each
    // time.
    if (!model_) model_ = std::make_unique<DadoriRoraOffersDebugger>();
    screen.AddLabel("Active Offers");
    if (!liveops::DadoriRora::IsInitialized()) {
        screen.AddLabel("⚠️ DadoriRora is not initialized.");
        return;
    }
    model_->Refresh();
    const auto& entries = model_->ActiveFeatureEntries();
    if (entries.empty()) {
        screen.AddLabel("No active offers found.");
        screen.AddSeparator(10);
        return;
    }
    screen.AddLabel(platform::Format("Found {0} active offer(s):", static_cast<int>(entries.size())));
    screen.AddSeparator(10);
    // Each button owns a copy of its row, because the next Refresh clears the list this loop
    // reads. The copy also keeps the feature alive until the button goes.
    for (const auto& entry : entries)
        screen.AddButton(ButtonLabel(entry), [entry] {
            if (!entry.feature) {
                LoggerUtils::LogWarning(std::string(LogTag) + " Cannot open feature '" + entry.name +
                                        "': Feature is null");
                return;
            }
            LoggerUtils::Log(std::string(LogTag) + " User triggered offer: " + entry.name + " (ID: " + entry.id + ")");
            if (!entry.feature->TryTrigger("debug", true))
                LoggerUtils::LogWarning(std::string(LogTag) + " Failed to trigger offer: " + entry.name);
        });
    screen.AddSeparator(10);
}

} // namespace offers

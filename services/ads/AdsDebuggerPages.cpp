/*
 * Builds the four debugger pages by filling a DebuggerScreen with labels, live rows and buttons. A
 * SetupScreen first resolves its services and ends early with a few plain labels when a needed one
 * is missing, so the rows below can use them unchecked. Live rows and buttons are callbacks that
 * run after SetupScreen has returned. They therefore hold shared pointers and copied ids, and look
 * the current state or config up again on each call. Buttons change the tracker's states or the
 * saved records, and many then refresh the page through a plain pointer to the screen, which must
 * outlive its rows.
 */
#include "services/ads/AdsDebuggerPages.h"

#include "foundation/logging/LoggerUtils.h"
#include "foundation/shared/GameUtils.h"
#include "persistence/remoteconfig/RemoteConfigsExtensions.h"
#include "persistence/repository/LocalRepositoryService.h"
#include "persistence/settings/GeneralSettings.h"
#include "persistence/settings/Progression.h"
#include "platform/sdk/TolmicBrask.h"
#include "platform/text/Format.h"
#include "services/ads/CampaignSegmentation.h"
#include "services/ads/FSStrategy.h"
#include "services/ads/RvPlacements.h"
#include "shell/rewarded/RvStateTracker.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <memory>

namespace services {

using Kettlevane::Essentials::LoggerUtils;
using platform::DateTime;
using platform::debugger::DebuggerScreen;
using shell::RvState;
using shell::RvStateTracker;

namespace {

// A screen that belongs to no debugger falls back to the shared registry, so popups still have
// somewhere to go.
platform::debugger::DebuggerRegistry& RegistryOf(DebuggerScreen& screen) {
    return screen.debugger() ? *screen.debugger() : platform::debugger::DebuggerRegistry::Instance();
}

// The tester's reset: the rest is over a minute ago and the cap is full again (in memory; the next save keeps it).
void ResetState(RvState& state) {
    // A time in the past passes the "CooldownTime <= now" test of the live rows at once, with a
    // minute to spare.
    state.CooldownTime = DateTime::UtcNow().AddMinutes(-1);
    state.ResetRvState(true);
}

// Finds the state by id on each call, so callbacks need not keep a pointer into the tracker's map.
// Returns null when there is no map or no entry for the id. The pointer is meant for use within
// the calling callback and not for keeping.
RvState* StateOf(const std::shared_ptr<RvStateTracker>& tracker, const std::string& id) {
    auto* all = tracker->GetAllRvStates();
    if (!all) return nullptr;
    auto found = all->find(id);
    return found == all->end() ? nullptr : &found->second;
}

// A cap of zero or less means no cap: 0 gives "Unlimited", 5 gives "5".
std::string Unlimited(std::int32_t value) {
    return value <= 0 ? std::string("Unlimited") : std::to_string(value);
}

} // namespace

std::string FormatTimeLeft(double seconds) {
    // Negative values and NaN fail the comparison and become 0. The upper bound keeps the double
    // inside the range of long long, as converting a larger one is undefined. Fractions are
    // dropped: 59.9 gives "59s".
    const long long whole = seconds > 0 ? static_cast<long long>(std::floor(std::min(seconds, 1e12))) : 0;
    // The remainder is taken before the division: 18190 seconds are 5 hours with 190 left, and 190
    // / 60 is 3, so the text is "5h 3m". Seconds are not shown from one hour up.
    if (whole >= 3600) return platform::Format("{0}h {1}m", whole / 3600, whole % 3600 / 60);
    if (whole >= 60) return platform::Format("{0}m {1}s", whole / 60, whole % 60);
    return platform::Format("{0}s", whole);
}

// A word is an unbroken run of letters, and all other characters pass through and separate words.
// "double_coins RV" becomes "Double_Coins RV": the underscore splits the first two words, and "RV"
// is all capitals and stays.
std::string ToTitleCase(const std::string& text) {
    std::string out = text;
    std::size_t start = 0;
    while (start < out.size()) {
        // The cast to unsigned char is required, since the character functions are undefined for
        // negative values, which bytes of non-ASCII text can have.
        while (start < out.size() && !std::isalpha(static_cast<unsigned char>(out[start])))
            ++start;
        std::size_t end = start;
        // Starts true and turns false at the first small letter. After trailing non-letters the
        // run is empty, nothing is rewritten, and the outer loop ends because start has reached
        // the size.
        bool allUpper = true;
        while (end < out.size() && std::isalpha(static_cast<unsigned char>(out[end]))) {
            allUpper = allUpper && std::isupper(static_cast<unsigned char>(out[end]));
            ++end;
        }
        // A mixed word loses its inner capitals: "rvBonus" becomes "Rvbonus".
        if (!allUpper)
            for (std::size_t i = start; i < end; ++i) {
                const auto c = static_cast<unsigned char>(out[i]);
                out[i] = static_cast<char>(i == start ? std::toupper(c) : std::tolower(c));
            }
        start = end;
    }
    return out;
}

std::string ColoredYesNo(bool yes, bool yesIsGood) {
    // The colour follows whether the answer is welcome, not the answer itself. With yesIsGood
    // false, a "No" is green and a "Yes" is red.
    const bool good = yes == yesIsGood;
    return std::string("<color=#") + (good ? "00CC00" : "CC0000") + ">" + (yes ? "Yes" : "No") + "</color>";
}

// --- RV State Tracker ---

void RvStateTrackerDebugger::SetupScreen(DebuggerScreen& screen) {
    std::shared_ptr<RvStateTracker> tracker;
    try {
        // If resolving throws, the tracker stays null and the page shows the same labels as when
        // there is no container.
        tracker = Resolve<RvStateTracker>();
    } catch (...) {
        LoggerUtils::LogException(std::current_exception(), "");
    }
    if (!tracker) {
        screen.AddLabel("RvStateTracker not available");
        screen.AddLabel("(Play mode with initialized scene required)");
        return;
    }
    auto* states = tracker->GetAllRvStates();
    if (!states || states->empty()) {
        screen.AddLabel("No RV placements tracked yet");
        screen.AddLabel("(Watch an RV to populate data)");
        screen.AddSeparator(10);
        return;
    }
    DebuggerScreen* page = &screen;
    screen.AddButton("Reset All Placements", [tracker, page] {
        auto* all = tracker->GetAllRvStates();
        if (!all) return;
        // Changes the states in place without adding or removing entries, so the loop over the map
        // stays valid.
        for (auto& [name, state] : *all)
            ResetState(state);
        LoggerUtils::Log(
            platform::Format("[RvStateTrackerDebugger] Reset all {0} placements", static_cast<int>(all->size())));
        page->Refresh();
    });
    screen.AddSeparator(10);
    for (const auto& [name, initial] : *states) {
        // The callbacks below outlive this loop, so they capture their own copy of the key.
        const std::string id = name;
        screen.BeginFoldout(ToTitleCase(id), true);
        screen.AddLiveLabel("Cooldown", [tracker, id] {
            const RvState* state = StateOf(tracker, id);
            const DateTime now = DateTime::UtcNow();
            // A placement without a state counts as available, and so does one whose cooldown ends
            // exactly now.
            if (!state || state->CooldownTime <= now) return std::string("Available");
            return FormatTimeLeft((state->CooldownTime - now).TotalSeconds());
        });
        screen.AddLiveLabel("Config", [tracker, id] {
            const RvState* state = StateOf(tracker, id);
            return platform::Format("{0} min cooldown", state ? state->CooldownMinutes : 0);
        });
        // The "Daily Cap" row decides whether the row after it is shown, but that row does not
        // exist yet. Both sides share this handle, which is filled in when the "Resets in" row is
        // added.
        auto resets = std::make_shared<platform::debugger::DebuggerRowHandle>();
        screen.AddLiveLabel("Daily Cap", [tracker, id, resets] {
            const RvState* state = StateOf(tracker, id);
            const bool capped = state && state->DailyCap > 0;
            // The countdown matters only once the cap is used up: with a cap of 3 it is hidden at
            // 1 remaining and shown at 0. The test of capped comes first because state may be
            // null.
            resets->SetVisible(capped && state->RemainingCount <= 0);
            if (!capped) return std::string("Unlimited");
            return platform::Format("{0}/{1} remaining", state->RemainingCount, state->DailyCap);
        });
        *resets = screen.AddLiveLabel("Resets in", [] {
            // The time is read once so that both sides of the subtraction use the same instant.
            // The day ends at midnight UTC: at 22:30:00 the difference is 5400 seconds, shown as
            // "1h 30m".
            const DateTime now = DateTime::UtcNow();
            return FormatTimeLeft((now.Date().AddDays(1) - now).TotalSeconds());
        });
        screen.AddButton("Reset '" + id + "'", [tracker, id, page] {
            if (RvState* state = StateOf(tracker, id)) ResetState(*state);
            LoggerUtils::Log("[RvStateTrackerDebugger] Reset placement: " + id);
            page->Refresh();
        });
        screen.EndFoldout();
    }
    screen.AddSeparator(10);
    screen.Refresh();
}

// --- Campaign Segmentation ---

namespace {

// The parameters are taken by value because the coroutine may go on after the button callback has
// returned; references could dangle across the co_await. The registry is a plain pointer and must
// still exist when the save completes.
platform::Task<void> StoreTestCampaign(std::shared_ptr<persistence::LocalRepositoryService> repository,
                                       std::string campaign, platform::debugger::DebuggerRegistry* registry) {
    auto record = repository->LoadSync<CampaignAttributionSaveData>();
    record->Campaign = campaign;
    // The flag makes CampaignAttributionService::Initialize adopt the stored campaign and skip its
    // subscription, so a real attribution does not replace the test value after the restart.
    record->IsCaptured = true;
    // The log line and the popup come after the wait, so a save that throws announces nothing.
    co_await repository->Save(record);
    LoggerUtils::Log("[CampaignSegmentationDebugger] Set test campaign: " + campaign);
    registry->ShowPopup("Campaign Test Set",
                        "Test campaign '" + campaign +
                            "' has been set.\n\nSegment resolution depends on active remote config mappings.\nPlease "
                            "restart the application to apply the changes.");
}

} // namespace

void CampaignSegmentationDebugger::SetupScreen(DebuggerScreen& screen) {
    std::shared_ptr<ICampaignSegmentationService> segmentation;
    std::shared_ptr<ICampaignAttributionService> attribution;
    std::shared_ptr<persistence::RemoteConfigInitializer> remote;
    // The three calls share one try block, so a throw also leaves the services after it null. If
    // the attribution service throws, the remote config is not asked for either.
    try {
        segmentation = Resolve<ICampaignSegmentationService>();
        attribution = Resolve<ICampaignAttributionService>();
        remote = Resolve<persistence::RemoteConfigInitializer>();
    } catch (const std::exception& error) {
        LoggerUtils::LogWarning(std::string("[CampaignSegmentationDebugger] Failed to resolve services: ") +
                                error.what());
    }
    // The buttons write through this repository without telling the running attribution service,
    // which is why their popups ask for a restart.
    auto repository = std::make_shared<persistence::LocalRepositoryService>();
    // The remote config is not required here: without it the rows that depend on it show "N/A".
    if (!segmentation || !attribution) {
        screen.AddLabel("Campaign Segmentation not initialized");
        screen.AddLabel("Services will be available after game starts");
        return;
    }
    // Asks for the config on each call, so the rows follow a config that arrives after the page
    // was built. The result can be null and each row checks it.
    auto asset = [remote] { return remote ? remote->GetConfig<CampaignSegmentationConfigData>() : nullptr; };
    screen.BeginFoldout("Campaign Segmentation", true);
    // "No" means the data is there but switched off; "N/A" means there is no data to ask.
    screen.AddLiveLabel("Config Active", [asset] {
        const auto config = asset();
        const auto data = config ? config->GetData() : nullptr;
        return data ? std::string(data->IsActive ? "Yes" : "No") : std::string("N/A");
    });
    screen.AddLiveLabel("Campaign", [attribution] {
        const std::string campaign = attribution->Campaign();
        return campaign.empty() ? std::string("(none)") : campaign;
    });
    screen.AddLiveLabel("Is Captured", [attribution] { return std::string(attribution->IsCaptured() ? "Yes" : "No"); });
    // A failure while the segment is worked out is shown as "N/A" in this row and does not leave
    // the callback.
    screen.AddLiveLabel("Current Segment", [segmentation] {
        try {
            return ToString(segmentation->GetUserSegment());
        } catch (...) {
            return std::string("N/A");
        }
    });
    // Runs the matching only for its reason, without looking at IsActive. With an inactive config
    // this row can name a matching rule while "Current Segment" shows Blended, because
    // GetUserSegment stops before matching.
    screen.AddLiveLabel("Match Reason", [asset, attribution] {
        const auto config = asset();
        if (!config) return std::string("N/A");
        std::string reason;
        config->GetSegment(attribution->Campaign(), reason);
        return reason;
    });
    screen.AddLiveLabel("Exact Mappings", [asset] {
        const auto config = asset();
        return config ? std::to_string(config->CampaignMappings.size()) : std::string("N/A");
    });
    screen.AddLiveLabel("Key Rules", [asset] {
        const auto config = asset();
        if (!config) return std::string("N/A");
        // An unset key table, after empty or unreadable JSON, counts as 0 rules.
        return std::to_string(config->CampaignKeysData ? config->CampaignKeysData->Mappings.size() : 0);
    });
    screen.AddSeparator(10);
    DebuggerScreen* page = &screen;
    screen.AddButton("Refresh", [page] { page->Refresh(); });
    platform::debugger::DebuggerRegistry* registry = &RegistryOf(screen);
    // With just the key rules of DefaultCampaignKeysJson, "iaa_test_campaign" contains none of
    // "ROAS-IAP", "ROAS-IAA" and "ROAS-Hybrid", so it falls to the no-match default. The remote
    // config must name the test campaigns, or part of their names, for them to reach other
    // segments.
    for (const auto& [label, campaign] :
         {std::pair{"Test IAA Segment", "iaa_test_campaign"}, std::pair{"Test IAP Segment", "iap_test_campaign"},
          std::pair{"Test Blended Segment", "blended_test_campaign"}, std::pair{"Test Organic", "organic"}})
        screen.AddButton(label, [repository, registry, value = std::string(campaign)] {
            // The callback does not wait for the save; the coroutine shows its popup by itself
            // when the save is done.
            StoreTestCampaign(repository, value, registry).Forget();
        });
    screen.AddSeparator(10);
    screen.AddButton("Clear All Campaign Data", [repository, registry] {
        // The captured flag goes with the record. A start that finds no captured campaign
        // subscribes again and takes the next attribution it is told of.
        repository->Delete<CampaignAttributionSaveData>();
        LoggerUtils::Log("[CampaignSegmentationDebugger] Campaign data cleared");
        registry->ShowPopup(
            "Campaign Data Cleared",
            "All campaign data has been cleared.\n\nPlease restart the application to apply the changes.");
    });
    screen.EndFoldout();
    screen.Refresh();
}

// --- FS Strategy ---

void FSStrategyDebugger::SetupScreen(DebuggerScreen& screen) {
    std::shared_ptr<FSStrategyTracker> tracker;
    std::shared_ptr<ICampaignSegmentationService> segmentation;
    try {
        tracker = Resolve<FSStrategyTracker>();
        segmentation = Resolve<ICampaignSegmentationService>();
    } catch (const std::exception& error) {
        LoggerUtils::LogWarning(std::string("[FSStrategyDebugger] Failed to resolve services: ") + error.what());
    }
    // Both are needed: the segment selects the rule, and the tracker holds the counters compared
    // with it.
    if (!tracker || !segmentation) {
        screen.AddLabel("FS Strategy not initialized");
        screen.AddLabel("Services will be available after game starts");
        return;
    }
    // Reads the config and the player's segment on each call, so a changed segment or a new config
    // shows up without rebuilding the page.
    auto rule = [segmentation] {
        return persistence::RemoteConfigsExtensions::GetData<FSStrategyData, FSStrategyConfig>()->GetRuleForSegment(
            segmentation->GetUserSegment());
    };
    // The current hour is widened before the subtraction so that the difference is taken in 64
    // bits. With a current hour of 1000 and an install hour of 975 the result is 25.
    auto hours = [] {
        return static_cast<long long>(Kettlevane::Essentials::GameUtils::CurrentHour()) -
               persistence::GeneralSettings::Load()->InstallHour;
    };
    // The stored level counts from zero, while the rule is compared with a level that counts from
    // one. With LevelsBeforeShowingAds at 5, a stored 3 is level 4 and still gated, and a stored 4
    // is level 5 and passes.
    auto level = [] { return static_cast<long long>(persistence::Progression::Load()->CurrentLevel) + 1; };
    // The limit itself is outside the grace period: with 24 hours set, hour 23 is still in it and
    // hour 24 is not.
    auto graceActive = [rule, hours] { return hours() < rule().HoursBeforeFirstFS; };
    auto gateActive = [rule, level] { return level() < rule().LevelsBeforeShowingAds; };
    screen.BeginFoldout("FS Strategy", true);
    screen.AddLiveLabel("Segment", [segmentation] { return ToString(segmentation->GetUserSegment()); });
    screen.AddLiveLabel("Hours Since Install", [hours] { return std::to_string(hours()); });
    screen.AddLiveLabel("Grace Period (h)", [rule] { return std::to_string(rule().HoursBeforeFirstFS); });
    // An active grace period holds ads back, so "Yes" is the red answer here, as it is for the
    // level gate.
    screen.AddLiveLabel("Grace Active", [graceActive] { return ColoredYesNo(graceActive(), false); });
    screen.AddLiveLabel("Current Level", [level] { return std::to_string(level()); });
    screen.AddLiveLabel("Min Level", [rule] { return std::to_string(rule().LevelsBeforeShowingAds); });
    screen.AddLiveLabel("Level Gate Active", [gateActive] { return ColoredYesNo(gateActive(), false); });
    screen.AddSeparator(10);
    screen.AddLiveLabel("Wins Since Last FS", [tracker] { return std::to_string(tracker->WinsSinceLastFS); });
    screen.AddLiveLabel("Losses Since Last FS", [tracker] { return std::to_string(tracker->LossesSinceLastFS); });
    screen.AddLiveLabel("Win Frequency", [rule] { return std::to_string(rule().WinFrequency); });
    screen.AddLiveLabel("Loss Frequency", [rule] { return std::to_string(rule().LossFrequency); });
    // The added 1 stands for the win about to happen: with a frequency of 3 and 2 wins counted, 3
    // >= 3 gives "Yes". A frequency below 1 turns it off, and without that check 0 would hold on
    // each win. The grace period and the level gate must both be over.
    screen.AddLiveLabel("Would Show on Win", [rule, tracker, graceActive, gateActive] {
        const FSSegmentRule r = rule();
        return ColoredYesNo(!graceActive() && !gateActive() && r.WinFrequency >= 1 &&
                            tracker->WinsSinceLastFS + 1 >= r.WinFrequency);
    });
    // The same test with the loss counter and its own frequency: at a frequency of 2, no losses
    // counted gives 1 >= 2 and "No", one loss gives "Yes".
    screen.AddLiveLabel("Would Show on Loss", [rule, tracker, graceActive, gateActive] {
        const FSSegmentRule r = rule();
        return ColoredYesNo(!graceActive() && !gateActive() && r.LossFrequency >= 1 &&
                            tracker->LossesSinceLastFS + 1 >= r.LossFrequency);
    });
    screen.AddSeparator(10);
    DebuggerScreen* page = &screen;
    screen.AddButton("Reset Win Counter", [tracker, page] {
        // Goes through the call that records a shown FS and does not write the counter, so
        // whatever else that call updates changes too.
        tracker->RecordWinFSShown();
        page->Refresh();
    });
    screen.AddButton("Reset Loss Counter", [tracker, page] {
        tracker->RecordLossFSShown();
        page->Refresh();
    });
    // The two values put the player on either side of a grace period of, say, 24 hours: 0 leaves
    // it active, 25 ends it.
    for (const auto& [label, hoursAgo] :
         {std::pair{"Set Install Hour to Now (0h)", 0}, std::pair{"Set Install Hour to 25h Ago", 25}})
        screen.AddButton(label, [page, ago = hoursAgo] {
            // Loads the settings when pressed and changes one field, so settings changed since the
            // page was built are kept. The new hour is saved and outlasts the session.
            auto settings = persistence::GeneralSettings::Load();
            settings->InstallHour = Kettlevane::Essentials::GameUtils::CurrentHour() - ago;
            persistence::GeneralSettings::Save(settings);
            page->Refresh();
        });
    screen.AddButton("Refresh", [page] { page->Refresh(); });
    screen.EndFoldout();
    screen.Refresh();
}

// --- RV Placements ---

void RvPlacementsDebugger::SetupScreen(DebuggerScreen& screen) {
    std::shared_ptr<shell::IRvPlacementService> placements;
    std::shared_ptr<ICampaignSegmentationService> segmentation;
    std::shared_ptr<RvStateTracker> tracker;
    try {
        placements = Resolve<shell::IRvPlacementService>();
        segmentation = Resolve<ICampaignSegmentationService>();
        tracker = Resolve<RvStateTracker>();
    } catch (const std::exception& error) {
        LoggerUtils::LogWarning(std::string("[RvPlacementsDebugger] Failed to resolve services: ") + error.what());
    }
    // The foldout opens before the services are checked, so the early return below has to close it
    // as well.
    screen.BeginFoldout("RV Placements", true);
    if (!placements || !segmentation || !tracker) {
        screen.AddLabel("RV placements not initialized");
        screen.AddLabel("Services will be available after game starts");
        screen.EndFoldout();
        return;
    }
    auto config = [] { return persistence::RemoteConfigsExtensions::GetData<RvPlacementsData, RvPlacementsConfig>(); };
    screen.AddLiveLabel("Segment", [segmentation] { return ToString(segmentation->GetUserSegment()); });
    screen.AddLiveLabel("RV Loaded",
                        [] { return ColoredYesNo(platform::sdk::TolmicBrask::IsRewardedVideoAvailable()); });
    screen.AddLiveLabel("Total Daily Cap", [config, segmentation] {
        return Unlimited(config()->GetTotalDailyCap(segmentation->GetUserSegment()));
    });
    screen.AddLiveLabel("Total Remaining Today", [placements] {
        // The service reports the largest 32-bit value when there is no limit, unlike the caps,
        // where zero or less means that. Unlimited() does not fit here, since 0 means nothing is
        // left today.
        const std::int32_t left = placements->GetTotalRemainingToday();
        return left == std::numeric_limits<std::int32_t>::max() ? std::string("Unlimited") : std::to_string(left);
    });
    screen.AddSeparator(10);
    DebuggerScreen* page = &screen;
    const auto& list = config()->Placements;
    if (!list || list->empty()) {
        screen.AddLabel("No RV placements in config");
    } else {
        for (const RvPlacement& entry : *list) {
            // The id is the key for the config, the service and the tracker, so an entry without
            // one cannot be looked up.
            if (entry.PlacementId.empty()) continue;
            const std::string id = entry.PlacementId;
            // Looks the placement up by id each time and returns a copy, so no row keeps a pointer
            // into config data. The result is empty when the config no longer has the placement.
            auto placement = [config, id]() -> std::optional<RvPlacement> {
                const RvPlacement* found = config()->GetPlacement(id);
                return found ? std::optional<RvPlacement>(*found) : std::nullopt;
            };
            screen.BeginFoldout(id, false);
            screen.AddLiveLabel("Enabled",
                                [placements, id] { return ColoredYesNo(placements->IsPlacementEnabled(id)); });
            screen.AddLiveLabel("Available",
                                [placements, id] { return ColoredYesNo(placements->IsPlacementAvailable(id)); });
            screen.AddLiveLabel("Cooldown (minutes)", [placement] {
                const auto p = placement();
                return std::to_string(p ? p->CooldownMinutes : 0);
            });
            screen.AddLiveLabel("Seconds Until Available", [placements, id] {
                // A negative wait is shown as "0.0"; 12.34 is shown as "12.3".
                return platform::Format("{0:F1}", std::max(0.0, placements->GetSecondsUntilAvailable(id)));
            });
            screen.AddLiveLabel("Daily Cap", [placement] {
                const auto p = placement();
                return Unlimited(p ? p->DailyCap : 0);
            });
            screen.AddLiveLabel("Remaining", [placement, tracker, id] {
                const auto p = placement();
                // A placement gone from the config is treated like one without a cap.
                if (!p || p->DailyCap <= 0) return std::string("Unlimited");
                const RvState* state = StateOf(tracker, id);
                // Without a tracked state nothing has been used yet, so the whole cap is shown: a
                // DailyCap of 5 gives "5".
                return std::to_string(state ? state->RemainingCount : p->DailyCap);
            });
            screen.AddLiveLabel("Reward", [placement] {
                const auto p = placement();
                // An amount of 50 gives the reward type's name followed by " x50"; zero or less
                // counts as no reward.
                if (!p || p->RewardAmount <= 0) return std::string("None");
                return std::string(persistence::ToString(p->RewardType)) + " x" + std::to_string(p->RewardAmount);
            });
            screen.AddButton("Reset '" + id + "'", [tracker, id, page] {
                if (RvState* state = tracker->GetRvState(id)) ResetState(*state);
                page->Refresh();
                LoggerUtils::Log("[RvPlacementsDebugger] Reset placement: " + id);
            });
            screen.EndFoldout();
        }
    }
    screen.AddButton("Reset Total Cap", [tracker, page] {
        // The total over all placements is kept in the tracker as one more state under its own
        // key, so the same reset serves it.
        if (RvState* state = tracker->GetRvState(RvPlacementService::TotalStateKey)) ResetState(*state);
        page->Refresh();
        LoggerUtils::Log(std::string("[RvPlacementsDebugger] Reset placement: ") + RvPlacementService::TotalStateKey);
    });
    screen.AddButton("Refresh", [page] { page->Refresh(); });
    screen.EndFoldout();
    screen.Refresh();
}

} // namespace services

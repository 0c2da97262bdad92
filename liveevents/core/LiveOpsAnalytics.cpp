/*
 * Assembles each report in the same order: the shared context, the keys of the event itself, then
 * whatever the caller's hook adds, after which the map goes to the bridge. The shared values are
 * read afresh for every report, so they describe the moment of the call. Both the manager and the
 * bridge may be null.
 */
#include "liveevents/core/LiveOpsAnalytics.h"

#include "persistence/inventory/InventoryServiceExtensions.h"
#include "platform/text/Format.h"

#include <algorithm>

namespace liveevents {

// Gives no date until the manager has a state. GetRunID goes through this virtual method, so an
// override changes the run id as well.
std::optional<platform::DateTime> LiveOpsAnalytics::GetRunDate() const {
    if (!_manager || !_manager->BaseState()) return std::nullopt;
    return _manager->BaseState()->WindowStartDate();
}

// Zero padding keeps the id at a fixed width: a window starting on 2026-01-01 gives
// "Run-20260101". The time is left out, so two windows of one event that start on the same date
// share an id. Without a date the id is empty.
std::string LiveOpsAnalytics::GetRunID() const {
    const auto date = GetRunDate();
    if (!date) return {};
    return platform::Format("Run-{0:D4}{1:D2}{2:D2}", date->Year(), date->Month(), date->Day());
}

// An empty type is reported as "progression"; other text passes unchanged.
std::string LiveOpsAnalytics::GetMilestoneType(const std::string& milestoneType) {
    return milestoneType.empty() ? "progression" : milestoneType;
}

// Without a manager the map comes back empty, and the report then carries just its own keys.
platform::sdk::ContextMap LiveOpsAnalytics::GetBaseContext() const {
    platform::sdk::ContextMap map;
    if (!_manager) return map;
    const auto& state = _manager->BaseState();
    map.Set("name", _manager->AnalyticsEventId());
    map.Set("game_level", _manager->CurrentLevel());
    // Never below 1: a missing state, or one whose count is still 0, is reported as the first
    // participation.
    map.Set("participation_count", state ? std::max(1, state->ParticipationCount) : 1);
    map.Set("run_id", GetRunID());
    map.Set("game_coin_balance", persistence::InventoryServiceExtensions::GetCoinsAmount());
    return map;
}

// The map is taken by value, so the hook alters this report alone. The hook runs after the event's
// keys are set and can therefore see them; it is called even when there is no bridge to send to.
void LiveOpsAnalytics::Send(const std::string& eventName, platform::sdk::ContextMap map,
                            const AddMoreContext& addMoreContext) {
    if (addMoreContext) addMoreContext(map);
    if (_bridge) _bridge->TrackEvent(eventName, map);
}

void LiveOpsAnalytics::EventJoined(const AddMoreContext& addMoreContext) {
    Send("live_ops_eventjoined", GetBaseContext(), addMoreContext);
}

void LiveOpsAnalytics::Impression(bool wasManual, const AddMoreContext& addMoreContext) {
    auto map = GetBaseContext();
    map.Set("impression_trigger", wasManual ? "manual" : "automatic");
    Send("live_ops_impressions", std::move(map), addMoreContext);
}

void LiveOpsAnalytics::MilestoneCompleted(int milestoneLevel, std::optional<int> liveOpsCurrencyBalance,
                                          std::optional<int> liveopsCurrencyCollected,
                                          std::optional<int> liveopsCurrencyUsed, const std::string& milestoneType,
                                          const AddMoreContext& addMoreContext) {
    auto map = GetBaseContext();
    map.Set("milestone_level", milestoneLevel);
    // An absent amount leaves its key out altogether, which keeps "not given" distinct from a real
    // 0. StreakUpdated treats its balance the same way.
    if (liveOpsCurrencyBalance) map.Set("liveops_currency_balance", *liveOpsCurrencyBalance);
    if (liveopsCurrencyCollected) map.Set("liveops_currency_collected", *liveopsCurrencyCollected);
    if (liveopsCurrencyUsed) map.Set("liveops_currency_used", *liveopsCurrencyUsed);
    map.Set("milestone_type", GetMilestoneType(milestoneType));
    Send("live_ops_milestonecompleted", std::move(map), addMoreContext);
}

void LiveOpsAnalytics::EventCompleted(int maxMilestoneLevel, int maxWinStreak, const AddMoreContext& addMoreContext) {
    auto map = GetBaseContext();
    map.Set("max_milestone_level", maxMilestoneLevel);
    map.Set("max_win_streak", maxWinStreak);
    Send("live_ops_eventcompleted", std::move(map), addMoreContext);
}

void LiveOpsAnalytics::StreakUpdated(int currentWinStreak, int maxWinStreak, std::optional<int> liveOpsCurrencyBalance,
                                     const AddMoreContext& addMoreContext) {
    auto map = GetBaseContext();
    map.Set("current_win_streak", currentWinStreak);
    map.Set("max_win_streak", maxWinStreak);
    if (liveOpsCurrencyBalance) map.Set("liveops_currency_balance", *liveOpsCurrencyBalance);
    Send("live_ops_streakupdated", std::move(map), addMoreContext);
}

void LiveOpsAnalytics::ItemTransaction(int milestoneLevel, const std::string& itemName, int nbUnits, bool isIncoming,
                                       const std::string& milestoneType, const AddMoreContext& addMoreContext) {
    auto map = GetBaseContext();
    map.Set("milestone_level", milestoneLevel);
    map.Set("item_name", itemName);
    map.Set("nb_units", nbUnits);
    // The direction comes from the flag alone; nb_units is sent as the caller gave it, whatever
    // its sign.
    map.Set("transaction_type", isIncoming ? "in" : "out");
    map.Set("milestone_type", GetMilestoneType(milestoneType));
    Send("live_ops_itemtransaction", std::move(map), addMoreContext);
}

} // namespace liveevents

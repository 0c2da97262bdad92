/*
 * Numbers and reports the screens and the player's acts of one loss as custom events.
 * StartNewLoseFlowAnalytics opens a flow with a new id; each step call then raises the index and
 * sends an impression, and an act is sent under the screen named last. The flow id doubles as the
 * switch: while it is empty nothing is sent, though the step calls still change the shared state.
 */
#include "shell/lose/LoseFlowAnalytics.h"

#include "levels/loader/LevelLoader.h"
#include "persistence/settings/Progression.h"
#include "platform/core/Find.h"
#include "platform/crypto/Guid.h"
#include "platform/sdk/TolmicBrask.h"

namespace shell {

using platform::sdk::ContextMap;

void LoseFlowAnalytics::StartNewLoseFlowAnalytics() {
    flowId = platform::NewGuid();
    // Zero, because TriggerNextStep adds one before sending: the first screen is reported as step
    // 1.
    stepIndex = 0;
    isReturnView = false;
}

void LoseFlowAnalytics::TriggerNextStep(const std::string& name) {
    // Has to come before screenName is overwritten; only one screen back is remembered.
    previousScreenName = screenName;
    ++stepIndex;
    screenName = name;
    isReturnView = false;
    LoseFlowImpression();
}

void LoseFlowAnalytics::ReturnToPreviousScreenStep() {
    // Going back counts as a new step: A is 1, B is 2, and the return shows A as 3.
    // previousScreenName stays as it is, so a second return in a row reports A again.
    screenName = previousScreenName;
    ++stepIndex;
    isReturnView = true;
    LoseFlowImpression();
}

std::string LoseFlowAnalytics::GetLevelDifficultyString() {
    const auto* loader = platform::FindObjectOfType<levels::LevelLoader>();
    if (loader && loader->IsHardLevel) return "Hard";
    if (loader && loader->IsVeryHardLevel) return "VeryHard";
    return "Easy";
}

void LoseFlowAnalytics::LoseFlowImpression() {
    if (!LoseFlowAnalyticsStarted()) return;
    ContextMap context{{"flow_id", flowId},
                       {"step_index", stepIndex},
                       {"screen_name", screenName},
                       {"is_return_view", isReturnView},
                       {"game_level", persistence::Progression::Load()->CurrentLevel + 1},
                       {"level_difficulty", GetLevelDifficultyString()}};
    platform::sdk::TolmicBrask::TrackCustomEventWithContext("lose_flow_impression", context);
}

void LoseFlowAnalytics::LoseFlowAction(const std::string& actionDetail, const std::vector<std::string>& args) {
    if (!LoseFlowAnalyticsStarted()) return;
    // The arguments are joined on with underscores: "buy" with "coins" and "5" is sent as
    // "buy_coins_5".
    std::string detail = actionDetail;
    for (const std::string& arg : args)
        detail += "_" + arg;
    ContextMap context{
        {"flow_id", flowId}, {"step_index", stepIndex}, {"screen_name", screenName}, {"action_detail", detail}};
    platform::sdk::TolmicBrask::TrackCustomEventWithContext("lose_flow_action", context);
}

void LoseFlowAnalytics::Reset() {
    flowId.clear();
    stepIndex = 1;
    screenName.clear();
    isReturnView = false;
    previousScreenName.clear();
}

} // namespace shell

// The analytics trail of one loss: a flow id shared by every screen of the lose flow (soft revive, revive pages,
// level failed, shop), the screens shown in turn and the player's acts on them. Process-wide, surviving scene loads.
#pragma once

#include <string>
#include <vector>

namespace shell {

class LoseFlowAnalytics {
public:
    static inline std::string flowId;
    static inline int stepIndex = 1;
    static inline std::string screenName;
    static inline bool isReturnView = false;
    static inline std::string previousScreenName;

    static void StartNewLoseFlowAnalytics();
    static void EndLoseFlowAnalytics() { flowId.clear(); }
    static bool LoseFlowAnalyticsStarted() { return !flowId.empty(); }
    static void TriggerNextLoseFlowStep(const std::string& name) { TriggerNextStep(name); }
    static void TriggerNextStep(const std::string& name);
    static void ReturnToPreviousScreenStep();
    static void LoseFlowAction(const std::string& actionDetail, const std::vector<std::string>& args = {});
    static void LoseFlowImpression();
    // "Hard", else "VeryHard", else "Easy" from the scene's level loader ("Easy" without one).
    static std::string GetLevelDifficultyString();

    static void Reset();
};

} // namespace shell

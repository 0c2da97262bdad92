// The page of the revive and quit screens that warns of a streak quest run about to be lost, with how far the
// player has come in it ("3/7").
#pragma once

#include "platform/core/Handle.h"
#include "shell/lose/LoseFlowStep.h"

#include <string>

namespace platform::ui {
class Text;
}

namespace liveevents {

class StreakQuestManager;

class LoseFlowStepStreakQuest : public shell::LoseFlowStep {
public:
    platform::Handle<platform::ui::Text> progress;

    void Construct(const StreakQuestManager* manager) { _manager = manager; }

    std::string AnalyticsName() const override { return "LoseFlow_lava_quest"; }
    // Read at every ask, so a configuration change applies at the next loss.
    int Priority() const override;
    bool ReserveAdditionalStep() const override { return false; }
    bool IsActive() const override;
    void Show() override;

private:
    const StreakQuestManager* _manager = nullptr;
};

} // namespace liveevents

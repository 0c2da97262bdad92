// Watches the game played by the autoplay from a fresh data folder and checks the main road: every window and pop-up
// has a way out that closes it, a win goes on to the next level (into the main menu from the lobby flow's unlock
// level on), a loss costs one life and replays the level, a win pays the level's coins (times the win streak's
// multiplier) and costs no life, and the core streak's onboarding pop-up, once met, is marked shown. The run quits
// once `levels` levels are won; every breach is logged as an error and fails the run.
#pragma once

#include "platform/core/Engine.h"

#include <memory>
#include <string>
#include <vector>

namespace content::shell {

class AutoplayTrackCheck {
public:
    AutoplayTrackCheck(platform::Engine& engine, int levels);
    ~AutoplayTrackCheck();
    AutoplayTrackCheck(const AutoplayTrackCheck&) = delete;
    AutoplayTrackCheck& operator=(const AutoplayTrackCheck&) = delete;

    // 0 when the levels were won and nothing broke the rules; 1 otherwise (the problems are logged).
    int Result() const;
    const std::vector<std::string>& Problems() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace content::shell

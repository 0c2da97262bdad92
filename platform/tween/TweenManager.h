// Plays every live tween once per frame: scaled ones on Time::deltaTime, unscaled ones on Time::unscaledDeltaTime.
// The frame loop calls Update(); tweens made during an update start moving at the next one.
#pragma once

#include "platform/tween/detail/TweenCore.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class TweenManager {
public:
    static void Update();
    // Each returns how many tweens it ended. Killing without completing runs only the kill callbacks.
    static int KillAll(bool complete = false);
    static int KillById(const std::string& id, bool complete = false);
    static int KillByTarget(const void* target, bool complete = false);
    static std::size_t ActiveCount();
    // Tests: drops every tween with no callback at all.
    static void Reset();

    static void Add(std::shared_ptr<detail::TweenCore> tween);

private:
    template <typename Match> static int KillWhere(Match match, bool complete);
    static void Sweep();
    static inline std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
    static inline bool updating_ = false;
};

} // namespace platform

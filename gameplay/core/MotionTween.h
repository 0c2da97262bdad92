// A position animation of one board object (a ball's seat flight, a customer's step along its lane), advanced by
// its owner's per-frame hook on scaled time. World or local space is the owner's choice; the tween only computes.
#pragma once

#include "platform/math/Vector3.h"

#include <functional>

namespace gameplay {

enum class MotionEase { Linear, OutQuad, InCubic, OutCubic, InOutCubic };

float EvaluateMotionEase(MotionEase ease, float t);

class MotionTween {
public:
    void Start(platform::Vector3 from, platform::Vector3 to, float duration, float delay, MotionEase ease,
               std::function<void()> onComplete = {});
    // Stops without running the completion.
    void Kill() { active_ = false; }
    // Jumps to the end and runs the completion.
    void Complete();
    bool Active() const { return active_; }
    // Advances; answers the current value (the start value while the delay runs).
    platform::Vector3 Advance(float deltaSeconds);
    platform::Vector3 Target() const { return to_; }

private:
    platform::Vector3 from_, to_;
    float duration_ = 0, delay_ = 0, elapsed_ = 0;
    MotionEase ease_ = MotionEase::Linear;
    std::function<void()> onComplete_;
    bool active_ = false;
};

} // namespace gameplay

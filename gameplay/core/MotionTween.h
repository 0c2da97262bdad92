// A position animation of one board object (a ball's seat flight, a customer's step along its lane) in world or
// local space: a platform tween on the frame clock, so a test clock drives it. It starts moving at the next update
// (the frame that starts it does not count), dies with its transform, and a copy starts idle.
#pragma once

#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Tween.h"

#include <functional>

namespace gameplay {

enum class MotionEase { Linear, OutQuad, InCubic, OutCubic, InOutCubic };

float EvaluateMotionEase(MotionEase ease, float t);

class MotionTween {
public:
    MotionTween() = default;
    MotionTween(const MotionTween&) : MotionTween() {}
    MotionTween& operator=(const MotionTween& other);
    ~MotionTween() { Kill(); }

    // Moves `target` from where it stands now to `to` in `duration` seconds after `delay` seconds of scaled time,
    // then runs the completion. A running motion is replaced without its completion.
    void Start(platform::Transform& target, bool localSpace, platform::Vector3 to, float duration, float delay,
               MotionEase ease, std::function<void()> onComplete = {});
    // Stops without running the completion.
    void Kill() { tween_.Kill(); }
    // Jumps to the end and runs the completion.
    void Complete() { tween_.Complete(); }
    bool Active() const { return tween_.IsActive(); }
    platform::Vector3 Target() const { return to_; }

private:
    platform::Tween tween_;
    platform::Vector3 to_;
};

} // namespace gameplay

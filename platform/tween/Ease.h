// Easing curves of tweens by kind, numbered as the game's data stores them. Unset means the tween library's default,
// OutQuad. Flash and the other exotic kinds are not provided.
#pragma once

#include <functional>

namespace platform {

enum class Ease {
    Unset = 0,
    Linear = 1,
    InSine = 2,
    OutSine = 3,
    InOutSine = 4,
    InQuad = 5,
    OutQuad = 6,
    InOutQuad = 7,
    InCubic = 8,
    OutCubic = 9,
    InOutCubic = 10,
    InQuart = 11,
    OutQuart = 12,
    InOutQuart = 13,
    InQuint = 14,
    OutQuint = 15,
    InOutQuint = 16,
    InExpo = 17,
    OutExpo = 18,
    InOutExpo = 19,
    InCirc = 20,
    OutCirc = 21,
    InOutCirc = 22,
    InElastic = 23,
    OutElastic = 24,
    InOutElastic = 25,
    InBack = 26,
    OutBack = 27,
    InOutBack = 28,
    InBounce = 29,
    OutBounce = 30,
    InOutBounce = 31,
};

inline constexpr Ease DefaultEase = Ease::OutQuad;

// A custom curve from normalised time to eased progress (an animation curve, for instance).
using EaseFunction = std::function<float(float)>;

// Eased progress at normalised time t (clamped to 0..1). Unset gives the default ease; a number outside the
// enumeration (bad data) gives Linear. Back and Elastic overshoot 0..1 by design.
float EaseEvaluate(Ease ease, float t);

} // namespace platform

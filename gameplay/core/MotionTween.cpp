#include "gameplay/core/MotionTween.h"

#include <algorithm>

namespace gameplay {

float EvaluateMotionEase(MotionEase ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case MotionEase::OutQuad:
        return 1 - (1 - t) * (1 - t);
    case MotionEase::InCubic:
        return t * t * t;
    case MotionEase::OutCubic: {
        float u = 1 - t;
        return 1 - u * u * u;
    }
    case MotionEase::InOutCubic:
        if (t < 0.5f) return 4 * t * t * t;
        {
            float u = -2 * t + 2;
            return 1 - u * u * u / 2;
        }
    case MotionEase::Linear:
    default:
        return t;
    }
}

void MotionTween::Start(platform::Vector3 from, platform::Vector3 to, float duration, float delay, MotionEase ease,
                        std::function<void()> onComplete) {
    from_ = from;
    to_ = to;
    duration_ = std::max(0.0f, duration);
    delay_ = std::max(0.0f, delay);
    elapsed_ = 0;
    ease_ = ease;
    onComplete_ = std::move(onComplete);
    active_ = true;
}

void MotionTween::Complete() {
    if (!active_) return;
    active_ = false;
    auto done = std::move(onComplete_);
    if (done) done();
}

platform::Vector3 MotionTween::Advance(float deltaSeconds) {
    if (!active_) return to_;
    elapsed_ += std::max(0.0f, deltaSeconds);
    float t = elapsed_ - delay_;
    if (t < 0) return from_;
    if (duration_ <= 0 || t >= duration_) {
        active_ = false;
        auto done = std::move(onComplete_);
        if (done) done();
        return to_;
    }
    return platform::Vector3::LerpUnclamped(from_, to_, EvaluateMotionEase(ease_, t / duration_));
}

} // namespace gameplay

/*
 * Moves a transform along an eased path from the position read at Start to a fixed goal, holding
 * the target by handle so that its destruction ends the motion.
 */
#include "gameplay/core/MotionTween.h"

#include "platform/tween/Tweens.h"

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
        // Both halves meet at 0.5: t = 0.25 gives 0.0625, t = 0.75 gives u = 0.5 and 0.9375.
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

MotionTween& MotionTween::operator=(const MotionTween& other) {
    if (this != &other) Kill();
    return *this;
}

void MotionTween::Start(platform::Transform& target, bool localSpace, platform::Vector3 to, float duration, float delay,
                        MotionEase ease, std::function<void()> onComplete) {
    Kill();
    to_ = to;
    platform::Handle<platform::Transform> handle(&target);
    // Read once, before the delay: if something else moves the target meanwhile, the motion still
    // sets out from here.
    const platform::Vector3 from = localSpace ? target.localPosition() : target.position();
    auto apply = [handle, localSpace](platform::Vector3 p) {
        if (platform::Transform* t = handle.Get()) localSpace ? t->SetLocalPosition(p) : t->SetPosition(p);
    };
    // A negative duration or delay counts as zero.
    tween_ = platform::Tweens::To<platform::Vector3>([from]() { return from; }, apply, to, std::max(0.0f, duration));
    tween_.SetDelay(std::max(0.0f, delay))
        .SetEase([ease](float t) { return EvaluateMotionEase(ease, t); })
        .SetLink([handle]() { return handle.Alive(); });
    if (onComplete) tween_.OnComplete(std::move(onComplete));
}

} // namespace gameplay

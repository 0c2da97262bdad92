/*
 * Places and tweens scene objects for windows that animate along a path. PointOf and MoveTo agree
 * on one measure, the pivot for an object with a rectangle and the world position for the rest, so
 * MoveTween can take its start from one and hand each interpolated point to the other.
 */
#include "liveevents/ui/UILiveOpsMotion.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Animator.h"
#include "platform/tween/TweenExtensions.h"
#include "platform/ui/RectTransform.h"

#include <memory>

namespace liveevents {

using platform::Handle;

void PlayState(const Handle<platform::render::Animator>& animator, const char* state) {
    platform::render::Animator* a = animator.Get();
    if (!a) return;
    const int hash = platform::render::Animator::StringToHash(state);
    if (a->HasState(0, hash)) a->Play(hash, 0, 0.0f);
}

platform::Vector3 PointOf(platform::Transform* t) {
    if (auto* rect = t->gameObject()->GetComponent<platform::ui::RectTransform>()) {
        const platform::Vector2 pivot = rect->worldPivot();
        return {pivot.x, pivot.y, 0};
    }
    return t->position();
}

void MoveTo(platform::Transform* t, platform::Vector3 point) {
    auto* rect = t->gameObject()->GetComponent<platform::ui::RectTransform>();
    if (!rect) {
        t->SetPosition(point);
        return;
    }
    const platform::Vector2 scale = rect->worldScale();
    const platform::Vector2 pivot = rect->worldPivot();
    platform::Vector2 anchored = rect->anchoredPosition();
    // The offset is divided by the world scale because the anchored position is counted in
    // unscaled units: at scale 2, a point 100 to the right of the pivot adds 50. An axis scaled to
    // zero keeps its value, as no division is possible.
    if (scale.x != 0) anchored.x += (point.x - pivot.x) / scale.x;
    if (scale.y != 0) anchored.y += (point.y - pivot.y) / scale.y;
    rect->SetAnchoredPosition(anchored);
}

platform::Tween MoveTween(platform::Transform* t, platform::Vector3 to, float duration) {
    const platform::Vector3 from = PointOf(t);
    // Getter and setter share this value, so the tween reads back what it last wrote, and it lives
    // as long as either lambda.
    auto progress = std::make_shared<float>(0.0f);
    // A handle instead of the raw pointer lets a step skip the move once the object is gone.
    Handle<platform::Transform> target(t);
    return platform::TweenExtensions::DOFloat(
        t, [progress] { return *progress; },
        [progress, target, from, to](float v) {
            *progress = v;
            if (platform::Transform* moved = target.Get()) MoveTo(moved, from + (to - from) * v);
        },
        1.0f, duration);
}

void StopAnimation(std::shared_ptr<platform::CancellationTokenSource>& cts, std::vector<platform::Tween>& tweens) {
    if (cts) {
        cts->Cancel();
        cts->Dispose();
        cts.reset();
    }
    for (auto& tween : tweens)
        if (tween.IsActive()) tween.Kill();
    tweens.clear();
}

} // namespace liveevents

// The shared pieces of the events' path windows: playing an animator state by name, where an object stands (the
// pivot in screen pixels for an interface object, whose rectangle places it, else its world position), the move
// that puts it there and a tween between the two, stopping a window's running animation, and picking the layout
// of a path by its platform count.
#pragma once

#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tween/Tween.h"

#include <memory>
#include <vector>

namespace platform::render {
class Animator;
}

namespace liveevents {

// Plays a named state from its start on layer 0 when the animator has it.
void PlayState(const platform::Handle<platform::render::Animator>& animator, const char* state);
platform::Vector3 PointOf(platform::Transform* t);
void MoveTo(platform::Transform* t, platform::Vector3 point);
platform::Tween MoveTween(platform::Transform* t, platform::Vector3 to, float duration);
// Cancels and drops the animation's source and stops the tweens still running without completing them.
void StopAnimation(std::shared_ptr<platform::CancellationTokenSource>& cts, std::vector<platform::Tween>& tweens);

// The layout of exactly `wanted` platforms; else the smallest larger one; else the largest (the earliest of
// equals); none without a layout that has platforms.
template <typename TLayout> TLayout* PickLayout(const std::vector<platform::Handle<TLayout>>& layouts, int wanted) {
    TLayout* larger = nullptr;
    TLayout* largest = nullptr;
    for (const auto& h : layouts) {
        TLayout* layout = h.Get();
        if (!layout || layout->PlatformsCount() == 0) continue;
        const int count = layout->PlatformsCount();
        if (count == wanted) return layout;
        if (count > wanted && (!larger || count < larger->PlatformsCount())) larger = layout;
        if (!largest || count > largest->PlatformsCount()) largest = layout;
    }
    return larger ? larger : largest;
}

} // namespace liveevents

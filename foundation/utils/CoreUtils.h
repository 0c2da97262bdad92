// The foundation's static toolbox: delays in minutes, seconds and milliseconds of scaled time, a wait for the next
// tap, playing an animation state to its end, tying a tween to a token, input switches of canvas groups, one click
// handler for many buttons, process-wide root objects, and acting on or destroying all children of an object.
#pragma once

#include "foundation/Essentials.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector2.h"
#include "platform/render/Animator.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tasks/Task.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Kettlevane::Essentials {

class CoreUtils {
public:
    // The value is turned into whole milliseconds (halves away from zero). A negative span fails with
    // ArgumentOutOfRangeException, NaN with ArgumentException; a cancelled token ends the wait as cancelled at the
    // next frame check.
    static platform::Task<void> Minutes(float value, platform::CancellationToken cancellationToken = {});
    static platform::Task<void> Minutes(std::int32_t value, platform::CancellationToken cancellationToken = {});
    static platform::Task<void> Seconds(float value, platform::CancellationToken cancellationToken = {});
    static platform::Task<void> Seconds(std::int32_t value, platform::CancellationToken cancellationToken = {});
    static platform::Task<void> Milliseconds(float value, platform::CancellationToken cancellationToken = {});
    static platform::Task<void> Milliseconds(std::int32_t value, platform::CancellationToken cancellationToken = {});

    // The screen position of the next touch that begins, or else of the next primary click; checked at once and
    // then once per frame. Touches already held and buttons already down do not count.
    static platform::Task<platform::Vector2> WaitForTapAsync(platform::CancellationToken token);

    // Plays the state from its start on layer 0, waits two frames, then waits the length the animator reports. A
    // missing animator fails with ArgumentNullException; one destroyed meanwhile ends the wait as cancelled.
    static platform::Task<void> PlayAndWaitForCompletion(platform::Handle<platform::render::Animator> animator,
                                                         std::int32_t hash, platform::CancellationToken ctoken = {});

    // Kills the tween (without completing it) when the token is cancelled. Replaces the tween's completion and
    // kill callbacks: add your own after this call.
    static platform::Tween WithCancellation(platform::Tween tween, platform::CancellationToken token);

    // Whether the shortest angle from yA to yB (degrees) is at most `tolerance`.
    static bool AreRotationsClose(float yA, float yB, float tolerance);

    // Switches the group's interactable and raycast blocking together; nothing without a group.
    static void CanvasGroupActivate(platform::ui::CanvasGroup* canvasGroup, bool active);
    // Adds the action to every button's click listeners (the ones bound before stay). Absent and destroyed entries
    // are skipped.
    static void SetActionToButtons(const std::vector<platform::ui::Button*>* buttons,
                                   const std::function<void()>& action);

    // The root kept in `rootTransform` while it exists; else a new surviving object named name + "_Root".
    static platform::Transform* GetOrCreateRootTransform(const std::string& name,
                                                         platform::Handle<platform::Transform>& rootTransform);
    // Children from the last index down to 0; an absent transform does nothing.
    static void ActionOnChildren(platform::Transform* transform,
                                 const std::function<void(platform::SceneObject*)>& action);
    // Deferred: the children go at the end of the frame.
    static void DestroyChildren(platform::Transform* transform);
    static void DestroyEditorFriendly(platform::SceneObject* go);

    // Whole milliseconds of `milliseconds`, halves away from zero, saturated to the 64-bit range.
    static std::int64_t RoundMilliseconds(double milliseconds);
};

} // namespace Kettlevane::Essentials

/*
 * Gathers awaitable delays, waits for taps and animations, tween cancellation, and helpers for
 * interface and scene objects. Minutes, Seconds and Milliseconds scale their value to milliseconds
 * and share WaitMilliseconds, which checks and rounds it. DestroyChildren is ActionOnChildren with
 * DestroyEditorFriendly as its action. Nothing is kept between calls here: the cached root of
 * GetOrCreateRootTransform lives in the caller's handle.
 */
#include "foundation/utils/CoreUtils.h"

#include "platform/core/Exceptions.h"
#include "platform/input/Input.h"
#include "platform/tasks/Waits.h"
#include "platform/text/TimeSpan.h"

#include <cmath>
#include <limits>
#include <memory>

namespace Kettlevane::Essentials {

namespace {

// Delivers the cancellation one frame later rather than during the call. The wait takes no token,
// so it is the throw below that ends the task.
platform::Task<void> CancelledAtNextFrame() {
    co_await platform::NextFrame();
    throw platform::OperationCanceledException("The operation was canceled.");
}

// This is no coroutine: bad values come back as failed tasks instead of being thrown at the call.
// The value is checked before the token, so a negative delay is reported even when the token is
// already cancelled.
platform::Task<void> WaitMilliseconds(double milliseconds, platform::CancellationToken token) {
    if (std::isnan(milliseconds))
        return platform::Task<void>::FromException(
            std::make_exception_ptr(platform::ArgumentException("A delay cannot be NaN.")));
    // Rounding comes before the sign test, so -0.4 becomes 0 and is accepted, while -0.5 becomes
    // -1 and is refused.
    const std::int64_t ms = CoreUtils::RoundMilliseconds(milliseconds);
    if (ms < 0) {
        // Clamped before the multiplication, because signed 64-bit overflow is undefined.
        const auto span = platform::TimeSpan::FromTicks(ms < std::numeric_limits<std::int64_t>::min() /
                                                                    platform::TimeSpan::TicksPerMillisecond
                                                            ? std::numeric_limits<std::int64_t>::min()
                                                            : ms * platform::TimeSpan::TicksPerMillisecond);
        return platform::Task<void>::FromException(std::make_exception_ptr(platform::ArgumentOutOfRangeException(
            "Delay does not allow minus delayTimeSpan. delayTimeSpan:" + span.ToString())));
    }
    if (token.IsCancellationRequested()) return CancelledAtNextFrame();
    return platform::DelayMs(ms, token);
}

bool IsGone(const void* object, const platform::Object* asObject) {
    return !object || (asObject && asObject->IsDestroyed());
}

} // namespace

std::int64_t CoreUtils::RoundMilliseconds(double milliseconds) {
    if (std::isnan(milliseconds)) return 0;
    const double rounded = std::round(milliseconds);
    // The cut-offs lie just inside the 64-bit limits of about 9.22e18, so the cast below stays in
    // range. Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
    if (rounded >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
    if (rounded <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(rounded);
}

platform::Task<void> CoreUtils::Minutes(float value, platform::CancellationToken t) {
    return WaitMilliseconds(static_cast<double>(value) * 60000.0, t);
}
// Widened to double first: 40000 minutes are 2400000000 milliseconds, more than a 32-bit int
// holds.
platform::Task<void> CoreUtils::Minutes(std::int32_t value, platform::CancellationToken t) {
    return WaitMilliseconds(static_cast<double>(value) * 60000.0, t);
}
platform::Task<void> CoreUtils::Seconds(float value, platform::CancellationToken t) {
    return WaitMilliseconds(static_cast<double>(value) * 1000.0, t);
}
platform::Task<void> CoreUtils::Seconds(std::int32_t value, platform::CancellationToken t) {
    return WaitMilliseconds(static_cast<double>(value) * 1000.0, t);
}
platform::Task<void> CoreUtils::Milliseconds(float value, platform::CancellationToken t) {
    return WaitMilliseconds(static_cast<double>(value), t);
}
platform::Task<void> CoreUtils::Milliseconds(std::int32_t value, platform::CancellationToken t) {
    return WaitMilliseconds(static_cast<double>(value), t);
}

platform::Task<platform::Vector2> CoreUtils::WaitForTapAsync(platform::CancellationToken token) {
    using platform::input::Input;
    // Input is polled once per frame, beginning before the first wait, so a tap that starts in the
    // current frame counts. Touch is asked before the mouse, so its position wins when both report
    // a press.
    for (;;) {
        token.ThrowIfCancellationRequested();
        if (Input::touchCount() > 0 && Input::GetTouch(0).phase == platform::input::TouchPhase::Began)
            co_return Input::GetTouch(0).position;
        if (Input::GetMouseButtonDown(0)) {
            const auto mouse = Input::mousePosition();
            co_return platform::Vector2{mouse.x, mouse.y};
        }
        co_await platform::NextFrame(token);
    }
}

platform::Task<void> CoreUtils::PlayAndWaitForCompletion(platform::Handle<platform::render::Animator> animator,
                                                         std::int32_t hash, platform::CancellationToken ctoken) {
    if (!animator.Alive()) throw platform::ArgumentNullException("animator");
    animator->Play(hash, 0, 0.0f);
    // The length is read two frames after Play so that it belongs to the state now playing. The
    // animator may be destroyed meanwhile, so the handle is tested again before use; the final
    // delay no longer needs it.
    co_await platform::Frames(2, ctoken);
    if (!animator.Alive()) throw platform::OperationCanceledException("The animator was destroyed.");
    const float length = animator->GetCurrentAnimatorStateInfo(0).length;
    co_await platform::DelayMs(platform::SecondsToMilliseconds(length, platform::DelayRounding::ToEven), ctoken);
}

// Ties the tween to the token: cancelling kills the tween where it stands, and the end of the
// tween drops the registration. Without a core, a cancellable token or an active tween there is
// nothing to tie, and the tween is returned as it came.
platform::Tween CoreUtils::WithCancellation(platform::Tween tween, platform::CancellationToken token) {
    if (!tween.Core() || !token.CanBeCanceled() || !tween.IsActive()) return tween;
    // Shared by the token callback and both tween callbacks. Whichever comes first disposes the
    // registration, and `released` turns later calls into no-ops.
    struct Registration {
        platform::CancellationTokenRegistration registration;
        bool released = false;
        void Release() {
            if (released) return;
            released = true;
            registration.Dispose();
        }
    };
    auto state = std::make_shared<Registration>();
    state->registration = token.Register([state, tween]() mutable {
        if (tween.IsActive()) tween.Kill(false);
        state->Release();
    });
    // In that case Release ran while `registration` was still empty, so the one assigned
    // afterwards has to be disposed here.
    if (state->released) state->registration.Dispose(); // an already cancelled token ran the callback at once
    tween.OnComplete([state] { state->Release(); });
    tween.OnKill([state] { state->Release(); });
    return tween;
}

bool CoreUtils::AreRotationsClose(float yA, float yB, float tolerance) {
    float d = yB - yA;
    // Wraps the difference into 0 to 360, then takes the shorter way round: 350 to 10 is -340,
    // wraps to 20 and stays 20; 10 to 350 is 340 and becomes -20. The clamp below absorbs float
    // rounding at the ends.
    d = d - std::floor(d / 360.0f) * 360.0f;
    d = d < 0.0f ? 0.0f : (d > 360.0f ? 360.0f : d);
    if (d > 180.0f) d -= 360.0f;
    return std::fabs(d) <= tolerance;
}

void CoreUtils::CanvasGroupActivate(platform::ui::CanvasGroup* canvasGroup, bool active) {
    if (!canvasGroup || canvasGroup->IsDestroyed()) return;
    canvasGroup->interactable = active;
    canvasGroup->blocksRaycasts = active;
}

void CoreUtils::SetActionToButtons(const std::vector<platform::ui::Button*>* buttons,
                                   const std::function<void()>& action) {
    if (!buttons) return;
    // The list may hold null or destroyed buttons, which are passed over.
    for (platform::ui::Button* button : *buttons)
        if (!IsGone(button, button)) button->onClick.Subscribe(action);
}

// The handle is both input and output. While its transform lives, that one is returned and `name`
// is ignored; otherwise a new root is made and written back for the next call.
platform::Transform* CoreUtils::GetOrCreateRootTransform(const std::string& name,
                                                         platform::Handle<platform::Transform>& rootTransform) {
    if (auto* existing = rootTransform.Get()) return existing;
    auto* root = platform::SceneObject::Create(name + "_Root");
    platform::Object::DontDestroyOnLoad(root);
    auto* transform = root->transform();
    transform->SetLocalScale({1, 1, 1});
    transform->SetLocalPosition({0, 0, 0});
    transform->SetLocalRotation(platform::Quaternion::Identity());
    rootTransform = platform::Handle<platform::Transform>(transform);
    return transform;
}

void CoreUtils::ActionOnChildren(platform::Transform* transform,
                                 const std::function<void(platform::SceneObject*)>& action) {
    if (!transform || transform->IsDestroyed() || !action) return;
    // Goes from last to first, so removing the current child does not shift those still to be
    // visited. If the action at index 2 of three leaves one child, index 1 is skipped and index 0
    // is still visited.
    for (int i = transform->childCount() - 1; i >= 0; --i) {
        if (i >= transform->childCount()) continue; // the action may take children away
        auto* child = transform->GetChild(i)->gameObject();
        if (child && !child->IsDestroyed()) action(child);
    }
}

void CoreUtils::DestroyChildren(platform::Transform* transform) {
    ActionOnChildren(transform, [](platform::SceneObject* child) { DestroyEditorFriendly(child); });
}

void CoreUtils::DestroyEditorFriendly(platform::SceneObject* go) {
    if (go && !go->IsDestroyed()) platform::Object::Destroy(go);
}

} // namespace Kettlevane::Essentials

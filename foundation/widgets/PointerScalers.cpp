/*
 * Both scalers subscribe to the press, release and exit events of their target when enabled and
 * pass them to their own ScaleFeedback, which starts and kills the scale tweens. Release and exit
 * share one handler, so a pointer that leaves while pressed also restores the widget. Disabling
 * unsubscribes with the stored tokens and kills the running tweens.
 */
#include "foundation/widgets/PointerScalers.h"

#include "platform/core/Exceptions.h"
#include "platform/tween/TweenExtensions.h"
#include "platform/tween/TweenManager.h"

#include <atomic>

namespace Kettlevane::Essentials {

namespace {
// The counter gives every scaler its own id, such as ScaleFeedback#1, so killing one group leaves
// the tweens of other widgets running. Being atomic, it hands out distinct numbers across threads
// too.
std::string NewGroup() {
    static std::atomic<std::uint64_t> next{0};
    return "ScaleFeedback#" + std::to_string(++next);
}
} // namespace

void ScaleFeedback::Tween(const std::vector<platform::Handle<platform::Transform>>& transforms, platform::Vector3 to,
                          float duration) const {
    // Transforms that no longer exist are skipped. The group must be set before this call, as its
    // id is read without a check.
    for (const auto& handle : transforms)
        if (auto* t = handle.Get()) platform::TweenExtensions::DOScale(t, to, duration).SetId(*_tweenGroup);
}

void ScaleFeedback::Down(const std::vector<platform::Handle<platform::Transform>>& transforms, platform::Vector3 scale,
                         float duration) {
    if (!_tweenGroup) _tweenGroup = NewGroup();
    Tween(transforms, scale, duration);
}

void ScaleFeedback::Up(const std::vector<platform::Handle<platform::Transform>>& transforms, float duration) {

    // A pointer can leave without having pressed, so this may be the first call that needs a
    // group.
    if (!_tweenGroup) _tweenGroup = NewGroup();
    // A press tween still running would otherwise pull the same transforms towards the pressed
    // scale while this one grows them.
    Kill();
    Tween(transforms, platform::Vector3{1, 1, 1}, duration);
}

void ScaleFeedback::Kill() const {
    if (_tweenGroup) platform::TweenManager::KillById(*_tweenGroup);
}

void ExtendedButtonScaler::OnEnable() {
    auto* button = enhancedButton.Get();
    if (!button) return;
    _down = button->onPointerDown.Subscribe([this] { OnDown(); });
    _up = button->onPointerUp.Subscribe([this] { OnUp(); });
    _exit = button->onPointerExit.Subscribe([this] { OnUp(); });
}

void ExtendedButtonScaler::OnDisable() {
    // Comes before the button check, so the tweens are stopped even when the button is already
    // gone.
    _feedback.Kill();
    auto* button = enhancedButton.Get();
    if (!button) return;
    button->onPointerDown.Unsubscribe(_down);
    button->onPointerUp.Unsubscribe(_up);
    button->onPointerExit.Unsubscribe(_exit);
}

void ExtendedButtonScaler::OnDown() {
    if (transforms.empty()) return;
    _feedback.Down(transforms, scale, duration);
}

void ExtendedButtonScaler::OnUp() {
    _feedback.Up(transforms, duration);
}

void OnPointerScaler::OnEnable() {
    auto* target = onPointer.Get();
    // The target is required here, while ExtendedButtonScaler without a button simply stays idle.
    if (!target) throw platform::NullReferenceException("OnPointerScaler has no OnPointer to follow");
    _down = target->onPointerDown.Subscribe([this] { OnDown(); });
    _up = target->onPointerUp.Subscribe([this] { OnUp(); });
    _exit = target->onPointerExit.Subscribe([this] { OnUp(); });
}

void OnPointerScaler::OnDisable() {
    if (auto* target = onPointer.Get()) {
        target->onPointerDown.Unsubscribe(_down);
        target->onPointerUp.Unsubscribe(_up);
        target->onPointerExit.Unsubscribe(_exit);
    }
    _feedback.Kill();
}

void OnPointerScaler::OnDown() {
    _feedback.Down(transforms, scale, duration);
}

void OnPointerScaler::OnUp() {
    _feedback.Up(transforms, duration);
}

} // namespace Kettlevane::Essentials

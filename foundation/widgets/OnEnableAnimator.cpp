/*
 * Looks the animator up once in Awake and starts the named state on each enable; with no animator
 * or an empty state name, enabling does nothing.
 */
#include "foundation/widgets/OnEnableAnimator.h"

#include "platform/core/SceneObject.h"

namespace Kettlevane::Essentials {

void OnEnableAnimator::Awake() {
    _animator = platform::Handle<platform::render::Animator>(gameObject()->GetComponent<platform::render::Animator>());
}

void OnEnableAnimator::OnEnable() {
    auto* animator = _animator.Get();
    if (!animator || showStateName.empty()) return;
    if (resetToStart)
        animator->Play(showStateName, 0, 0.0f);
    else
        animator->Play(showStateName);
}

} // namespace Kettlevane::Essentials

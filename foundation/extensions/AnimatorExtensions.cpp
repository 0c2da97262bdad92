/*
 * Guards animator calls so that a null or destroyed animator, or a parameter or state it lacks,
 * usually turns the call into a no-op. The setters and PlayAnimation check first, then make their
 * change through one shared wrapper that can clear triggers before it and evaluate after it. The
 * layer queries double as the guard for playing a state.
 */
#include "foundation/extensions/AnimatorExtensions.h"

namespace Kettlevane::Essentials {

namespace {

using platform::render::AnimatorControllerParameterType;

// A non-null pointer may still refer to a destroyed object, so both tests are needed, the null
// test first.
bool Exists(const platform::render::Animator* animator) {
    return animator && !animator->IsDestroyed();
}

// Runs `change` on an existing animator, resetting the triggers before and evaluating at zero time after on request.
template <typename F> void Around(platform::render::Animator* animator, bool resetAllTriggers, F change) {
    // The reset has to come before the change: done afterwards, it would clear the very trigger
    // that SetTriggerParameter has just set.
    if (resetAllTriggers) animator->ResetAllTriggers();
    change();
    // A zero time step lets the animator act on the change within this call without moving any
    // animation forward.
    if (resetAllTriggers) animator->Update(0.0f);
}

} // namespace

void AnimatorExtensions::SetTriggerParameter(Animator* animator, std::int32_t triggerHash, bool resetAllTriggers) {
    // Checks the type as well as the hash, so a bool parameter with this hash is not treated as a
    // trigger.
    if (!Exists(animator) || !animator->HasParameterOfType(triggerHash, AnimatorControllerParameterType::Trigger))
        return;
    Around(animator, resetAllTriggers, [&] { animator->SetTrigger(triggerHash); });
}

void AnimatorExtensions::SetBoolParameter(Animator* animator, std::int32_t boolHash, bool value,
                                          bool resetAllTriggers) {
    if (!Exists(animator) || !animator->HasParameterOfType(boolHash, AnimatorControllerParameterType::Bool)) return;
    Around(animator, resetAllTriggers, [&] { animator->SetBool(boolHash, value); });
}

void AnimatorExtensions::PlayAnimation(Animator* animator, std::int32_t animationHash, int layerIndex,
                                       bool resetAllTriggers) {
    // This also covers a null or destroyed animator. The layer index only decides whether to play;
    // it is not passed on to Play.
    if (!HasStateOnLayer(animator, animationHash, layerIndex)) return;
    Around(animator, resetAllTriggers, [&] { animator->Play(animationHash); });
}

void AnimatorExtensions::EndAnimation(Animator* animator, std::int32_t animationHash) {
    // Unlike PlayAnimation, this does not check that layer 0 has the state. The 1.0 is normalized
    // time, where 1 is the end of the state.
    if (Exists(animator)) animator->Play(animationHash, 0, 1.0f);
}

void AnimatorExtensions::ResetAllTriggers(Animator* animator) {
    if (Exists(animator)) animator->ResetAllTriggers();
}

void AnimatorExtensions::EvaluateAnimator(Animator* animator, float deltaTime) {
    if (Exists(animator)) animator->Update(deltaTime);
}

bool AnimatorExtensions::HasStateOnLayer(const Animator* animator, std::int32_t animationHash, int layerIndex) {
    if (!Exists(animator)) return false;
    // Only -1 means any layer; other negative values fall through to the range test. With two
    // layers, 0 and 1 are looked up, while 2 and -2 give false.
    if (layerIndex == -1) return HasStateOnAnyLayer(animator, animationHash);
    return layerIndex >= 0 && layerIndex < animator->layerCount() && animator->HasState(layerIndex, animationHash);
}

bool AnimatorExtensions::HasStateOnAnyLayer(const Animator* animator, std::int32_t animationHash) {
    if (!Exists(animator)) return false;
    for (int layer = 0; layer < animator->layerCount(); ++layer)
        if (animator->HasState(layer, animationHash)) return true;
    return false;
}

bool AnimatorExtensions::ContainsParameter(const Animator* animator, std::string_view paramName) {
    // The parameter list is read from the controller, so an animator without one has no parameters
    // to match.
    if (!Exists(animator) || !animator->runtimeAnimatorController()) return false;
    for (const auto& parameter : animator->runtimeAnimatorController()->parameters)
        if (parameter.name == paramName) return true;
    return false;
}

} // namespace Kettlevane::Essentials

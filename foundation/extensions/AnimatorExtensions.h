// Null-safe helpers over animators: parameters set only when a parameter of that type and name exists, states played
// only when a layer has them, and optional trigger resets with a zero-time evaluation after.
#pragma once

#include "foundation/Essentials.h"
#include "platform/render/Animator.h"

#include <cstdint>
#include <string_view>

namespace Kettlevane::Essentials {

class AnimatorExtensions {
public:
    using Animator = platform::render::Animator;

    static void SetTriggerParameter(Animator* animator, std::int32_t triggerHash, bool resetAllTriggers = false);
    static void SetTriggerParameter(Animator* animator, std::string_view parameterName, bool resetAllTriggers = false) {
        SetTriggerParameter(animator, GetHash(parameterName), resetAllTriggers);
    }
    static void SetBoolParameter(Animator* animator, std::int32_t boolHash, bool value, bool resetAllTriggers = false);
    static void SetBoolParameter(Animator* animator, std::string_view parameterName, bool value,
                                 bool resetAllTriggers = false) {
        SetBoolParameter(animator, GetHash(parameterName), value, resetAllTriggers);
    }
    // Plays the state when HasStateOnLayer finds it (the animator then picks the first layer that has it).
    static void PlayAnimation(Animator* animator, std::int32_t animationHash, int layerIndex = -1,
                              bool resetAllTriggers = false);
    static void PlayAnimation(Animator* animator, std::string_view animationName, int layerIndex = -1,
                              bool resetAllTriggers = false) {
        PlayAnimation(animator, GetHash(animationName), layerIndex, resetAllTriggers);
    }
    // Jumps to the end of the state on layer 0.
    static void EndAnimation(Animator* animator, std::int32_t animationHash);
    static void ResetAllTriggers(Animator* animator);
    static void EvaluateAnimator(Animator* animator, float deltaTime);
    static std::int32_t GetHash(std::string_view parameterName) { return Animator::StringToHash(parameterName); }
    // layerIndex -1: any layer.
    static bool HasStateOnLayer(const Animator* animator, std::int32_t animationHash, int layerIndex);
    static bool HasStateOnAnyLayer(const Animator* animator, std::int32_t animationHash);
    // Whether the animator has a parameter of any type named exactly so.
    static bool ContainsParameter(const Animator* animator, std::string_view paramName);
};

} // namespace Kettlevane::Essentials

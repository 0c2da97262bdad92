// An animator's state machine as data: parameters, and layers of states with what each state does to its object
// over its time (tracks of local position/scale/rotation, colour, alpha or active flag, sampled at normalised time;
// visibility on entry; events at normalised times) and the transitions out of it. Transitions are instant: the next
// state starts at its time zero in the frame the transition fires.
#pragma once

#include "platform/math/detail/Vector4.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::render {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Trigger;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

// If/IfNot test a bool or trigger; Greater/Less test a float or int; Equals/NotEqual an int.
struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

// A transition needs conditions, an exit time, or both; one with neither never fires.
struct AnimatorStateTransition {
    std::string destinationState;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f; // normalised time of the source state
};

enum class AnimatedProperty { LocalPosition, LocalScale, LocalEulerAngles, Color, ColorAlpha, Active };

struct AnimationKey {
    float time = 0; // normalised time of the state
    Vector4 value;  // xyz for vectors, rgba for colours, x for alpha and active (> 0.5 is active)
};

// Animates the object itself (empty path) or a descendant found by a path of child names.
struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalScale;
    std::vector<AnimationKey> keys; // sorted by time; linear between keys
};

struct AnimationEvent {
    float time = 0; // normalised time of the state
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
};

struct AnimatorState {
    std::string name;
    std::string tag;
    float length = 1.0f; // seconds; zero or less ends at once
    float speed = 1.0f;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;
    std::optional<bool> visible; // on entry, enables or disables the renderers of the object and its children
    std::vector<AnimatorStateTransition> transitions;
};

struct AnimatorControllerLayer {
    std::string name = "Base Layer";
    std::vector<AnimatorState> states;
    std::string defaultState; // empty: the first state
    std::vector<AnimatorStateTransition> anyStateTransitions;
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;
};

} // namespace platform::render

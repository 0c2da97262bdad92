/*
 * Builds in code the two animator controllers of the profile screens: the look of an avatar cell
 * and the shake of the message label. Each is put together on the first call and kept in a
 * function-local static, so later calls hand out the same const object. The widgets drive them
 * only through parameters, whose names come from constants of those widgets; states refer to each
 * other by plain name, so a renamed state needs its transitions and default state changed too.
 */
#include "shell/profile/UserProfileAnimations.h"

#include "shell/profile/UserProfileWindows.h"

namespace shell {

using namespace platform::render;

namespace {

// A scale track passes x and y and keeps the third component at 1; an Active track passes its
// flag, 0 or 1, in x.
AnimationKey Key(float time, float x, float y = 0) {
    return {time, {x, y, 1, 0}};
}

AnimatorStateTransition When(std::string to, AnimatorConditionMode mode, const char* parameter) {
    AnimatorStateTransition t;
    t.destinationState = std::move(to);
    t.conditions.push_back({mode, parameter, 0});
    return t;
}

// The selected cell: its frame shown and its picture a little larger.
AnimatorState CellState(const char* name, bool selected) {
    AnimatorState s;
    s.name = name;
    s.loop = true;
    // Both states write both properties with two equal keys, so each holds a still pose and
    // returning to Normal hides the frame and takes the scale from 1.04 back to 1.
    const float frame = selected ? 1.0f : 0.0f, scale = selected ? 1.04f : 1.0f;
    s.tracks = {{"Frame", AnimatedProperty::Active, {Key(0, frame), Key(1, frame)}},
                {"Picture", AnimatedProperty::LocalScale, {Key(0, scale, scale), Key(1, scale, scale)}}};
    // One way out per state: Normal leaves when the bool is true, Selected when it is false.
    s.transitions = {When(selected ? "Normal" : "Selected",
                          selected ? AnimatorConditionMode::IfNot : AnimatorConditionMode::If,
                          UIAvatarButton::ANIM_PARAM_SELECTED)};
    return s;
}

} // namespace

std::shared_ptr<const AnimatorController> UserProfileAnimations::AvatarCell() {
    static const auto controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->name = "UserAvatarCell";
        c->parameters.push_back({UIAvatarButton::ANIM_PARAM_SELECTED, AnimatorControllerParameterType::Bool});
        AnimatorControllerLayer layer;
        layer.states = {CellState("Normal", false), CellState("Selected", true)};
        layer.defaultState = "Normal";
        c->layers.push_back(std::move(layer));
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return controller;
}

std::shared_ptr<const AnimatorController> UserProfileAnimations::ValidationMessage() {
    static const auto controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->name = "UserProfileValidationMessage";
        c->parameters.push_back({UIValidationMessage::ANIM_TRIGGER_FEEDBACK, AnimatorControllerParameterType::Trigger});
        AnimatorState idle;
        idle.name = "Idle";
        idle.loop = true;
        idle.tracks = {{"Label", AnimatedProperty::LocalScale, {Key(0, 1, 1), Key(1, 1, 1)}}};
        AnimatorState shake;
        shake.name = "Feedback";
        shake.length = 0.35f;
        // Squeezed one way, then the other, settling back: the label shakes without leaving its place.
        shake.tracks = {
            {"Label",
             AnimatedProperty::LocalScale,
             {Key(0, 1, 1), Key(0.2f, 1.12f, 0.92f), Key(0.45f, 0.92f, 1.06f), Key(0.7f, 1.05f, 0.97f), Key(1, 1, 1)}}};
        // No condition, only an exit time: the shake ends by itself, and its last key already has
        // the idle scale, so the return does not jump.
        AnimatorStateTransition back;
        back.destinationState = "Idle";
        back.hasExitTime = true;
        shake.transitions = {back};
        AnimatorControllerLayer layer;
        layer.states = {idle, shake};
        layer.defaultState = "Idle";
        layer.anyStateTransitions.push_back(
            When("Feedback", AnimatorConditionMode::If, UIValidationMessage::ANIM_TRIGGER_FEEDBACK));
        c->layers.push_back(std::move(layer));
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return controller;
}

} // namespace shell

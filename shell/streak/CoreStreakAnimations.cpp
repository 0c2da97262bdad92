/*
 * Builds the streak views' animator controllers in code, from small helpers that make tracks,
 * transitions and states. A controller is built on the first call and kept in a function static,
 * so callers share one read-only instance. The views drive it by setting parameters, which lets
 * the transitions play, or by jumping straight to an idle state. Such a jump skips the pop states,
 * so each idle state sets the visibility of its child itself. Key times run from 0 to 1 in all
 * states, whatever their length.
 */
#include "shell/streak/CoreStreakAnimations.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace shell {

using namespace platform::render;

namespace {

// The flag is keyed as 1 or 0 in the first component, with the same value at both ends so it holds
// for the whole state.
AnimationTrack Shown(std::string path, bool shown) {
    const float v = shown ? 1.0f : 0.0f;
    return {std::move(path), AnimatedProperty::Active, {{0, {v, 0, 0, 0}}, {1, {v, 0, 0, 0}}}};
}

// Scales x and y alike and keeps z at 1.
AnimationTrack Scale(std::string path, std::initializer_list<std::pair<float, float>> keys) {
    AnimationTrack t{std::move(path), AnimatedProperty::LocalScale, {}};
    for (const auto& [time, s] : keys)
        t.keys.push_back({time, {s, s, 1, 0}});
    return t;
}

AnimatorStateTransition OnBool(std::string to, const char* parameter, bool value) {
    AnimatorStateTransition t;
    t.destinationState = std::move(to);
    t.conditions.push_back({value ? AnimatorConditionMode::If : AnimatorConditionMode::IfNot, parameter, 0});
    return t;
}

AnimatorStateTransition OnTrigger(std::string to, const char* trigger) {
    AnimatorStateTransition t;
    t.destinationState = std::move(to);
    t.conditions.push_back({AnimatorConditionMode::If, trigger, 0});
    return t;
}

// Has no condition: the state is left by exit time alone, so a parameter changed in mid-clip takes
// effect only in the state that follows.
AnimatorStateTransition AtEnd(std::string to) {
    AnimatorStateTransition t;
    t.destinationState = std::move(to);
    t.hasExitTime = true;
    return t;
}

AnimatorState State(std::string name, float length, bool loop, std::vector<AnimationTrack> tracks,
                    std::vector<AnimatorStateTransition> transitions) {
    AnimatorState s;
    s.name = std::move(name);
    s.length = length;
    s.loop = loop;
    s.tracks = std::move(tracks);
    s.transitions = std::move(transitions);
    return s;
}

} // namespace

std::shared_ptr<const AnimatorController> CoreStreakAnimations::Step() {
    static const auto controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->name = "CoreStreakStep";
        c->parameters.push_back({StepOn, AnimatorControllerParameterType::Bool});
        AnimatorControllerLayer layer;
        // TurnOn activates "Fill" as well as scaling it, because OffIdle left it inactive. TurnOff
        // keeps it active while it shrinks to 0, and only OffIdle then hides it. OnIdle keys the
        // scale at 1, so a jump into it does not depend on the size an earlier shrink left behind.
        layer.states = {
            State(StepOffIdle, 1, true, {Shown("Fill", false)}, {OnBool("TurnOn", StepOn, true)}),
            State("TurnOn", 0.3f, false, {Shown("Fill", true), Scale("Fill", {{0, 0.2f}, {0.6f, 1.25f}, {1, 1}})},
                  {AtEnd(StepOnIdle)}),
            State(StepOnIdle, 1, true, {Shown("Fill", true), Scale("Fill", {{0, 1}, {1, 1}})},
                  {OnBool("TurnOff", StepOn, false)}),
            State("TurnOff", 0.2f, false, {Shown("Fill", true), Scale("Fill", {{0, 1}, {1, 0}})}, {AtEnd(StepOffIdle)}),
        };
        layer.defaultState = StepOffIdle;
        c->layers.push_back(std::move(layer));
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return controller;
}

std::shared_ptr<const AnimatorController> CoreStreakAnimations::Bar() {
    static const auto controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->name = "CoreStreakBar";
        c->parameters.push_back({OnFire, AnimatorControllerParameterType::Bool});
        c->parameters.push_back({Win, AnimatorControllerParameterType::Trigger});
        AnimatorControllerLayer layer;
        layer.states = {
            State("Idle", 1, true, {Shown("Fire", false)}, {OnBool(FireIdle, OnFire, true)}),
            State(FireIdle, 0.9f, true, {Shown("Fire", true), Scale("Fire", {{0, 1}, {0.5f, 1.06f}, {1, 1}})},
                  {OnBool("Idle", OnFire, false)}),
            State(Win, 0.35f, false, {Scale("", {{0, 1}, {0.4f, 1.08f}, {1, 1}})}, {AtEnd("Idle")}),
        };
        // Win can interrupt either idle state. It ends in "Idle" even for a full streak; with
        // "OnFire" set, Idle then moves on to FireIdle.
        layer.anyStateTransitions.push_back(OnTrigger(Win, Win));
        layer.defaultState = "Idle";
        c->layers.push_back(std::move(layer));
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return controller;
}

std::shared_ptr<const AnimatorController> CoreStreakAnimations::PlayButton() {
    static const auto controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->name = "CoreStreakPlayButton";
        c->parameters.push_back({OnFire, AnimatorControllerParameterType::Bool});
        AnimatorControllerLayer base;
        base.states = {State("Idle", 1, true, {}, {})};
        AnimatorControllerLayer fire;
        fire.name = "Fire";
        fire.states = {
            State("OffFireIdle", 1, true, {Shown("Flame", false)}, {OnBool(OnFireIdle, OnFire, true)}),
            State(OnFireIdle, 0.8f, true, {Shown("Flame", true), Scale("Flame", {{0, 1}, {0.5f, 1.04f}, {1, 1}})},
                  {OnBool("OffFireIdle", OnFire, false)}),
        };
        fire.defaultState = "OffFireIdle";
        c->layers.push_back(std::move(base));
        // The order of the layers matters: CoreStreakPlayButton::RepaintImmediate plays OnFireIdle
        // on layer 1, so this layer has to stay second, behind the base layer without tracks.
        c->layers.push_back(std::move(fire));
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return controller;
}

std::shared_ptr<const AnimatorController> CoreStreakAnimations::Coins() {
    static const auto controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->name = "CoreStreakCoins";
        c->parameters.push_back({CoinsTrigger, AnimatorControllerParameterType::Trigger});
        AnimatorControllerLayer layer;
        AnimatorState pop = State(CoinsTrigger, 0.8f, false,
                                  {Shown("Badge", true), Scale("Badge", {{0, 0.2f}, {0.45f, 1.2f}, {0.7f, 1}, {1, 1}})},
                                  {AtEnd("Shown")});
        // The event time equals the 0.7 key at which the badge is back at scale 1 after its
        // overshoot to 1.2; move both together.
        pop.events.push_back({0.7f, "OnAnimationEvent", "", 0, 0});
        layer.states = {
            State("Hidden", 1, true, {Shown("Badge", false)}, {}),
            std::move(pop),
            State("Shown", 1, true, {Shown("Badge", true)}, {}),
        };
        // The only way out of "Hidden", which has no transitions of its own. "Shown" has none
        // either, so the badge stays until the trigger pops it again.
        layer.anyStateTransitions.push_back(OnTrigger(CoinsTrigger, CoinsTrigger));
        layer.defaultState = "Hidden";
        c->layers.push_back(std::move(layer));
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return controller;
}

} // namespace shell

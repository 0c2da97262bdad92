/*
 * Runs a controller's layers as state machines. SetController turns names into hashes and indices
 * once, so that the per-frame work compares integers. Update then takes each layer in turn: it
 * advances the time, fires the events passed, applies the tracks and tries transitions, evaluating
 * again after each one taken. Parameter setters only store values and clear the settled flags; the
 * next Update acts on them. Event handlers may call back into the animator, so code that runs
 * after events checks the controller, and where needed the state, again before going on.
 */
#include "platform/render/Animator.h"

#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/render/detail/AnimationEvents.h"
#include "platform/render/detail/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::render {

namespace {
// Two states whose transitions both hold would otherwise swap for ever within one update; after
// eight hops the layer waits for the next one.
constexpr int kMaxTransitionsPerUpdate = 8;
constexpr int kMaxEventLoops = 64;

// Expects keys in ascending time and holds the first and last values outside their range. Keys at
// 0 and 0.5 with x values 2 and 6, sampled at 0.125, give u = 0.25 and x = 3.
Vector4 Sample(const std::vector<AnimationKey>& keys, float t) {
    if (keys.empty()) return {};
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const AnimationKey &a = keys[i - 1], &b = keys[i];
        if (t > b.time) continue;
        float span = b.time - a.time;
        // Keys that share a time form a step: the later value is taken and the division by a span
        // near zero is avoided.
        float u = span > 1e-6f ? (t - a.time) / span : 1.0f;
        return {Mathf::LerpUnclamped(a.value.x, b.value.x, u), Mathf::LerpUnclamped(a.value.y, b.value.y, u),
                Mathf::LerpUnclamped(a.value.z, b.value.z, u), Mathf::LerpUnclamped(a.value.w, b.value.w, u)};
    }
    return keys.back().value;
}

// With whole set, full replaces the colour; otherwise only the alpha changes and the current red,
// green and blue stay. A sprite renderer takes precedence over a plain one, while a text mesh is
// coloured in addition to either.
void SetAlpha(SceneObject& o, float alpha, bool whole, Color full) {
    auto apply = [&](Color c) { return whole ? full : c.WithAlpha(alpha); };
    if (auto* s = o.GetComponent<SpriteRenderer>())
        s->color = apply(s->color);
    else if (auto* r = o.GetComponent<Renderer>())
        r->material()->SetColor(apply(r->material()->color()));
    if (auto* t = o.GetComponent<TextMesh>()) t->color = apply(t->color);
}
} // namespace

// Both forms match, so a state Run on layer Base answers to "Run" and to "Base.Run".
bool AnimatorStateInfo::IsName(std::string_view name) const {
    int h = Animator::StringToHash(name);
    return h == shortNameHash || h == fullPathHash;
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const {
    return Animator::StringToHash(tag) == tagHash;
}

int Animator::StringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    // Reading bytes as unsigned keeps non-ASCII names from hashing differently where char is
    // signed.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    int out;
    // Copies the bits unchanged, so hashes above INT_MAX become negative ids.
    std::memcpy(&out, &h, sizeof out);
    return out;
}

// The order matters: parameters and state hashes are rebuilt first, then the transition keys, and
// the layers are reset last to match the new layer count. A null controller leaves all of these
// empty.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    params_.clear();
    stateHashes_.clear();
    transitionKeys_.clear();
    if (controller_) {
        for (const auto& p : controller_->parameters) {
            const Param value{p.type, p.defaultFloat, p.defaultInt, p.defaultBool};
            if (Param* known = Lookup(StringToHash(p.name)))
                *known = value; // a name given twice: the last one holds
            else
                params_.emplace_back(StringToHash(p.name), value);
        }
        for (const auto& layer : controller_->layers) {
            auto& hashes = stateHashes_.emplace_back();
            for (const auto& state : layer.states)
                hashes.emplace_back(StringToHash(state.name), StringToHash(layer.name + "." + state.name));
        }
        // After the state hashes, which the destinations are looked up in.
        for (int l = 0; l < static_cast<int>(controller_->layers.size()); ++l) {
            const auto& layer = controller_->layers[static_cast<size_t>(l)];
            LayerTransitionKeys keys;
            for (const auto& t : layer.anyStateTransitions)
                keys.any.push_back(KeysOf(l, t));
            // One entry is added per state, even for a state without transitions, because
            // TryTransitions indexes byState by state index.
            for (const auto& state : layer.states) {
                auto& out = keys.byState.emplace_back();
                for (const auto& t : state.transitions)
                    out.push_back(KeysOf(l, t));
            }
            transitionKeys_.push_back(std::move(keys));
        }
    }
    ResetLayers();
}

// The params list runs parallel to the transition's conditions. A destination may be given by
// short or full name; one that is not found gives -1, and such a transition is not taken.
Animator::TransitionKeys Animator::KeysOf(int layer, const AnimatorStateTransition& t) const {
    TransitionKeys keys;
    keys.to = FindStateIndex(layer, StringToHash(t.destinationState));
    for (const AnimatorCondition& c : t.conditions)
        keys.params.push_back(StringToHash(c.parameter));
    return keys;
}

// A state of -1 means not started: Update enters the default state when it next reaches the layer.
void Animator::ResetLayers() {
    layers_.assign(controller_ ? controller_->layers.size() : 0, LayerRun{});
}

// Lookup for the setters. It clears the settled flags before the caller writes, so layers that had
// stopped trying transitions look at the new value. An unknown id is logged and gives null, which
// the callers ignore.
Animator::Param* Animator::FindParam(int id, const char* what) {
    if (Param* p = Lookup(id)) {
        Unsettle();
        return p;
    }
    Log::Warning(std::string("Animator: ") + what + " parameter with hash " + std::to_string(id) +
                 " does not exist on '" + name() + "'");
    return nullptr;
}

void Animator::SetTrigger(int id) {
    Param* p = FindParam(id, "trigger");
    if (!p || !gameObject()->activeInHierarchy()) return;
    // A Bool parameter can be set this way too, but ConsumeTriggers will not clear it afterwards.
    // Int and float parameters are left alone.
    if (p->type == AnimatorControllerParameterType::Trigger || p->type == AnimatorControllerParameterType::Bool)
        p->b = true;
}

void Animator::ResetTrigger(int id) {
    if (Param* p = FindParam(id, "trigger")) p->b = false;
}

void Animator::ResetAllTriggers() {
    Unsettle();
    // Only Trigger parameters are cleared; bools keep their value.
    for (auto& [id, p] : params_)
        if (p.type == AnimatorControllerParameterType::Trigger) p.b = false;
}

void Animator::SetBool(int id, bool v) {
    if (Param* p = FindParam(id, "bool")) p->b = v;
}

// The getters are quiet about an unknown id: they return false or zero without a warning and do
// not disturb settled layers.
bool Animator::GetBool(int id) const {
    const Param* p = Lookup(id);
    return p && p->b;
}

void Animator::SetInteger(int id, int v) {
    if (Param* p = FindParam(id, "int")) p->i = v;
}

int Animator::GetInteger(int id) const {
    const Param* p = Lookup(id);
    return p ? p->i : 0;
}

void Animator::SetFloat(int id, float v) {
    if (Param* p = FindParam(id, "float")) p->f = v;
}

float Animator::GetFloat(int id) const {
    const Param* p = Lookup(id);
    return p ? p->f : 0.0f;
}

bool Animator::HasParameterOfType(int id, AnimatorControllerParameterType type) const {
    const Param* p = Lookup(id);
    return p && p->type == type;
}

// Finds a state by either hash; the first match wins. Returns -1 for a bad layer, a missing
// controller or an unknown state, so callers can pass the layer unchecked.
int Animator::FindStateIndex(int layer, int hash) const {
    if (!controller_ || layer < 0 || layer >= layerCount()) return -1;
    const auto& hashes = stateHashes_[static_cast<size_t>(layer)];
    for (size_t i = 0; i < hashes.size(); ++i)
        if (hashes[i].first == hash || hashes[i].second == hash) return static_cast<int>(i);
    return -1;
}

bool Animator::HasState(int layer, int stateHash) const {
    return FindStateIndex(layer, stateHash) >= 0;
}

std::string Animator::GetLayerName(int layer) const {
    if (!controller_ || layer < 0 || layer >= layerCount()) return {};
    return controller_->layers[static_cast<size_t>(layer)].name;
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    for (int i = 0; i < layerCount(); ++i)
        if (controller_->layers[static_cast<size_t>(i)].name == layerName) return i;
    return -1;
}

// Enters the state at once, including its visibility, but its tracks and events wait for the next
// evaluation. Because the layer then has a state, Update does not replace it with the default one.
void Animator::Play(int stateHash, int layer, float normalizedTime) {
    int found = -1, state = -1;
    for (int l = layer < 0 ? 0 : layer; l < layerCount() && found < 0; ++l) {
        state = FindStateIndex(l, stateHash);
        if (state >= 0) found = l;
        // A layer given by number is the only one tried; the search goes on only for a negative
        // layer.
        if (layer >= 0) break;
    }
    if (found < 0) {
        Log::Warning("Animator.GotoState: State could not be found on '" + name() + "'");
        return;
    }
    if (!std::isfinite(normalizedTime)) normalizedTime = 0;
    EnterState(found, state, normalizedTime);
}

// Null while the layer has not started. The layer index itself is not checked, so callers must
// pass one below layerCount.
const AnimatorState* Animator::StateOf(int layer) const {
    const LayerRun& run = layers_[static_cast<size_t>(layer)];
    if (run.state < 0) return nullptr;
    return &controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(run.state)];
}

float Animator::NormalizedOf(int layer) const {
    const AnimatorState* s = StateOf(layer);
    if (!s) return 0;
    const LayerRun& run = layers_[static_cast<size_t>(layer)];
    // A state without length counts as finished, so an exit time of 1 or less is met immediately.
    // Otherwise 0.5 seconds into a 2-second state gives 0.25.
    return s->length > 0 ? run.time / s->length : 1.0f;
}

// Shared by Play, transitions and the default start. The state index must be valid, as the state
// is dereferenced without a check.
void Animator::EnterState(int layer, int state, float normalizedTime) {
    LayerRun& run = layers_[static_cast<size_t>(layer)];
    run.state = state;
    // The flag described the state being left; the new one has to be tried afresh.
    run.settled = false;
    const AnimatorState* s = StateOf(layer);
    run.time = normalizedTime * std::max(s->length, 0.0f);
    // Events exactly at the start time still fire on the next evaluation.
    run.evaluated = normalizedTime - 1e-6f;
    // A state that does not specify visibility leaves the renderers as they are.
    if (s->visible) ApplyVisibility(*s->visible);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!controller_ || layer < 0 || layer >= layerCount()) return info;
    int index = layers_[static_cast<size_t>(layer)].state;
    const auto& l = controller_->layers[static_cast<size_t>(layer)];
    // Before the first update no state has been entered, so the one that would start is reported
    // at time 0: the default state, or the first state when the default is not found. Nothing is
    // entered by asking.
    if (index < 0) index = FindStateIndex(layer, StringToHash(l.defaultState));
    if (index < 0 && !l.states.empty()) index = 0;
    if (index < 0) return info;
    const AnimatorState& s = l.states[static_cast<size_t>(index)];
    info.shortNameHash = StringToHash(s.name);
    info.fullPathHash = StringToHash(l.name + "." + s.name);
    info.tagHash = StringToHash(s.tag);
    info.length = s.length;
    info.speed = s.speed;
    info.loop = s.loop;
    info.normalizedTime = layers_[static_cast<size_t>(layer)].state < 0 ? 0 : NormalizedOf(layer);
    return info;
}

// A layer that has not started yet gives false, even if its default state has no length.
bool Animator::HasCurrentStateEnded(int layer) const {
    if (!controller_ || layer < 0 || layer >= layerCount()) return false;
    const AnimatorState* s = StateOf(layer);
    return s && !s->loop && NormalizedOf(layer) >= 1.0f;
}

void Animator::Update(float deltaTime) {
    if (!controller_ || !gameObject()) return;
    // Written as a negation so that NaN is caught along with negative steps; both become 0.
    if (!(deltaTime >= 0)) deltaTime = 0;
    // An event may replace the controller: keep the one being evaluated alive and stop once it changed.
    const std::shared_ptr<const AnimatorController> evaluating = controller_;
    for (int l = 0; l < layerCount() && controller_ == evaluating; ++l) {
        LayerRun& run = layers_[static_cast<size_t>(l)];
        const auto& layer = controller_->layers[static_cast<size_t>(l)];
        if (layer.states.empty()) continue;
        // The default state is entered here rather than in ResetLayers, so a Play made before the
        // first update takes its place.
        if (run.state < 0) {
            int def = layer.defaultState.empty() ? 0 : FindStateIndex(l, StringToHash(layer.defaultState));
            EnterState(l, def < 0 ? 0 : def, 0);
        }
        run.time += deltaTime * speed * StateOf(l)->speed;
        if (!std::isfinite(run.time)) run.time = 0; // a speed of NaN or infinity does not poison the state
        if (run.settled) {
            run.evaluated = NormalizedOf(l); // what evaluating it would do: nothing to fire or apply
            continue;
        }
        EvaluateLayer(l);
        // Stays true if an event replaced the controller before any transition was tried, which
        // keeps the layer from being marked settled.
        bool moved = true;
        for (int hop = 0; hop < kMaxTransitionsPerUpdate && controller_ == evaluating; ++hop) {
            moved = TryTransitions(l);
            if (!moved) break;
            // Evaluating again applies the new state's first pose and fires its events at time 0
            // in this same update, so no frame shows the old state after the change. Time left
            // over from the old state is not carried across.
            EvaluateLayer(l);
        }
        // Indexes layers_ again instead of using run, because an event may have replaced the
        // vector's contents. A layer that used up all its hops has moved still true and is tried
        // again next time.
        if (!moved && controller_ == evaluating && !IsDestroyed()) layers_[static_cast<size_t>(l)].settled = Settles(l);
    }
}

// Tells whether skipping evaluation would lose anything. Tracks, events and exit times depend on
// time, so a single one of them keeps the layer evaluated every update.
bool Animator::Settles(int layer) const {
    const AnimatorState* s = StateOf(layer);
    if (!s || !s->tracks.empty() || !s->events.empty()) return false;
    for (const AnimatorStateTransition& t : s->transitions)
        if (t.hasExitTime) return false;
    // Transitions from any state that wait on time are never taken; the others wait on parameters only.
    return true;
}

void Animator::EvaluateLayer(int layer) {
    const AnimatorState* s = StateOf(layer);
    LayerRun& run = layers_[static_cast<size_t>(layer)];
    float n = NormalizedOf(layer);
    float from = run.evaluated;
    // Stored before the events fire: a Play inside a handler sets evaluated for the state it
    // enters, and a later write here would overwrite that.
    run.evaluated = n;
    std::shared_ptr<const AnimatorController> evaluating = controller_;
    FireEvents(*s, from, n);
    // An event may have changed the state (Play), the controller, or destroyed the object.
    if (controller_ == evaluating && StateOf(layer) == s && !IsDestroyed()) ApplyTracks(*s, n);
}

// Fires the events in the half-open span (from, to], so an event that falls exactly on an update's
// end fires once and not again in the next. For a looping state with an event at 0.25, going from
// 0.9 to 2.3 scans cycles 0 to 2: 0.25 is already past, while 1.25 and 2.25 fire. Standing still
// or moving backwards fires nothing.
void Animator::FireEvents(const AnimatorState& s, float from, float to) {
    if (s.events.empty() || !(to > from) || !std::isfinite(from) || !std::isfinite(to)) return;
    int firstCycle = s.loop ? static_cast<int>(std::floor(std::max(from, 0.0f))) : 0;
    // The cap keeps the conversion to int in range for a huge normalised time.
    int lastCycle = s.loop ? static_cast<int>(std::floor(std::min(to, 1e6f))) : 0;
    // A very large step scans at most the first cycle and the 64 after it. Events in later cycles
    // are dropped, since EvaluateLayer has already moved evaluated to the end of the step.
    lastCycle = std::min(lastCycle, firstCycle + kMaxEventLoops);
    const auto evaluating = controller_;
    for (int cycle = firstCycle; cycle <= lastCycle && controller_ == evaluating; ++cycle) {
        for (const AnimationEvent& e : s.events) {
            if (controller_ != evaluating) break;
            float at = static_cast<float>(cycle) + e.time;
            if (at <= from || at > to) continue;
            bool handled = false;
            // Dispatch comes before the test of handled, so each component is offered the event
            // even after another has handled it.
            for (Component* c : gameObject()->GetComponents<Component>())
                handled = AnimationEventRegistry::Dispatch(*c, e) || handled;
            if (!handled) Log::Warning("AnimationEvent '" + e.functionName + "' has no receiver on '" + name() + "'");
        }
    }
}

void Animator::ApplyTracks(const AnimatorState& s, float normalized) {
    // Looping states use the fractional part, so 2.25 samples at 0.25; others hold their last pose
    // once past 1.
    float t = s.loop ? normalized - std::floor(normalized) : Mathf::Clamp01(normalized);
    // Landing exactly on the end of a loop, such as 2.0, shows the last key rather than jumping to
    // the first.
    if (s.loop && normalized > 0 && t == 0.0f) t = 1.0f;
    for (const AnimationTrack& track : s.tracks) {
        Transform* target = track.path.empty() ? transform() : transform()->Find(track.path);
        // A track whose path finds no object is skipped and the others still apply.
        if (!target) continue;
        Vector4 v = Sample(track.keys, t);
        Vector3 v3{v.x, v.y, v.z};
        switch (track.property) {
        case AnimatedProperty::LocalPosition:
            target->SetLocalPosition(v3);
            break;
        case AnimatedProperty::LocalScale:
            target->SetLocalScale(v3);
            break;
        case AnimatedProperty::LocalEulerAngles:
            target->SetLocalEulerAngles(v3);
            break;
        case AnimatedProperty::Color:
            SetAlpha(*target->gameObject(), v.w, true, {v.x, v.y, v.z, v.w});
            break;
        case AnimatedProperty::ColorAlpha:
            SetAlpha(*target->gameObject(), v.x, false, {});
            break;
        case AnimatedProperty::Active:
            // Active is keyed as a number and interpolated like the rest, so a ramp from 0 to 1
            // switches on just past its midpoint. SetActive is called only on a change.
            if (target->gameObject()->activeSelf() != (v.x > 0.5f)) target->gameObject()->SetActive(v.x > 0.5f);
            break;
        }
    }
}

bool Animator::ConditionsHold(const AnimatorStateTransition& t, const TransitionKeys& keys, float normalized) const {
    // A transition with neither conditions nor an exit time would hold at once, so it is treated
    // as one that is not taken.
    if (t.conditions.empty() && !t.hasExitTime) return false;
    // Normalised time keeps growing in a loop, so an exit time of 0.75 is met at 0.8 and still met
    // at 1.2.
    if (t.hasExitTime && normalized < t.exitTime) return false;
    for (size_t k = 0; k < t.conditions.size(); ++k) {
        const AnimatorCondition& c = t.conditions[k];
        // keys.params[k] belongs to conditions[k]; KeysOf builds them in the same order. A missing
        // parameter fails the whole transition, whatever the condition's mode.
        const Param* found = Lookup(keys.params[k]);
        if (!found) return false;
        const Param& p = *found;
        // Parameters that are not floats are compared through their int value; If and IfNot read
        // the bool instead.
        float value = p.type == AnimatorControllerParameterType::Float ? p.f : static_cast<float>(p.i);
        bool ok = false;
        switch (c.mode) {
        case AnimatorConditionMode::If:
            ok = p.b;
            break;
        case AnimatorConditionMode::IfNot:
            ok = !p.b;
            break;
        case AnimatorConditionMode::Greater:
            ok = value > c.threshold;
            break;
        case AnimatorConditionMode::Less:
            ok = value < c.threshold;
            break;
        case AnimatorConditionMode::Equals:
            ok = value == c.threshold;
            break;
        case AnimatorConditionMode::NotEqual:
            ok = value != c.threshold;
            break;
        }
        if (!ok) return false;
    }
    return true;
}

// Called only once a transition is certain to be taken, so a trigger stays pending while another
// condition still fails.
void Animator::ConsumeTriggers(const AnimatorStateTransition& t, const TransitionKeys& keys) {
    for (size_t k = 0; k < t.conditions.size(); ++k) {
        Param* p = Lookup(keys.params[k]);
        if (p && p->type == AnimatorControllerParameterType::Trigger) p->b = false;
    }
}

// Takes at most one transition and returns whether it did. Transitions from any state come before
// the state's own, and within each list the first that holds wins.
bool Animator::TryTransitions(int layer) {
    const auto& l = controller_->layers[static_cast<size_t>(layer)];
    const AnimatorState* current = StateOf(layer);
    float n = NormalizedOf(layer);
    const LayerTransitionKeys& keys = transitionKeys_[static_cast<size_t>(layer)];
    auto take = [&](const AnimatorStateTransition& t, const TransitionKeys& k, bool fromAny) {
        const int to = k.to;
        // A transition from any state may not lead back to the current one; a bool left true would
        // otherwise restart the state at every attempt. A state's own transition may target
        // itself.
        if (to < 0 || (fromAny && to == layers_[static_cast<size_t>(layer)].state)) return false;
        if (!ConditionsHold(t, k, fromAny ? 0.0f : n)) return false;
        ConsumeTriggers(t, k);
        EnterState(layer, to, 0);
        return true;
    };
    for (size_t i = 0; i < l.anyStateTransitions.size(); ++i)
        if (!l.anyStateTransitions[i].hasExitTime && take(l.anyStateTransitions[i], keys.any[i], true)) return true;
    const auto& own = keys.byState[static_cast<size_t>(layers_[static_cast<size_t>(layer)].state)];
    for (size_t i = 0; i < current->transitions.size(); ++i)
        if (take(current->transitions[i], own[i], false)) return true;
    return false;
}

void Animator::ApplyVisibility(bool visible) {
    for (Renderer* r : gameObject()->GetComponentsInChildren<Renderer>(true))
        if (r->enabled() != visible) r->SetEnabled(visible);
}

// Parameters survive re-enabling; only the layers start over, and the default state is entered by
// the next Update.
void Animator::OnEnable() {
    if (!keepAnimatorStateOnDisable) ResetLayers();
}

void Animator::OnDisable() {
    ResetAllTriggers();
}

void Animator::UpdateAll() {
    static std::vector<Handle<Animator>> running;
    // Works on a snapshot of handles because an update can run event handlers that destroy or
    // disable other animators. Each one is therefore resolved and checked again just before its
    // turn.
    EnabledComponents<Animator>::Snapshot(running);
    for (const Handle<Animator>& h : running) {
        Animator* a = h.Get();
        if (!a || !a->enabled()) continue;
        a->Update(a->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    }
}

} // namespace platform::render

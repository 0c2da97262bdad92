// Plays an AnimatorController on its object: per layer a current state advanced by time, its tracks applied, its
// events fired, and transitions taken when their conditions hold. The render systems tick every enabled animator
// on an active object once a frame (after Update); Update(dt) evaluates one by hand, Update(0) at zero time.
//
// Parameters are found by name or by StringToHash id. Inactive objects: bool, int and float values set while the
// object is inactive are kept and seen once it is active again; a trigger set while the object is inactive is
// dropped, as is every pending trigger when the object is deactivated. Deactivation also returns each layer to its
// default state unless keepAnimatorStateOnDisable is set.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/AnimatorController.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::render {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorStateInfo {
    int shortNameHash = 0;
    int fullPathHash = 0; // of "<layer name>.<state name>"
    int tagHash = 0;
    float normalizedTime = 0; // grows past 1: the integer part counts completed loops
    float length = 0;
    float speed = 1;
    bool loop = false;
    bool IsName(std::string_view name) const;
    bool IsTag(std::string_view tag) const;
};

class Animator : public Component {
public:
    Animator() { ListWhileEnabled(EnabledComponents<Animator>::List()); }
    explicit Animator(std::shared_ptr<const AnimatorController> controller) : Animator() {
        SetController(std::move(controller));
    }

    // A stable 32-bit hash of the name (FNV-1a), as a signed id.
    static int StringToHash(std::string_view name);

    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller_; }
    // Resets the parameters to the controller's defaults and every layer to its default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);

    float speed = 1.0f;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    bool keepAnimatorStateOnDisable = false;

    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    void ResetAllTriggers();
    void SetBool(std::string_view name, bool v) { SetBool(StringToHash(name), v); }
    void SetBool(int id, bool v);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;
    void SetInteger(std::string_view name, int v) { SetInteger(StringToHash(name), v); }
    void SetInteger(int id, int v);
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int id) const;
    void SetFloat(std::string_view name, float v) { SetFloat(StringToHash(name), v); }
    void SetFloat(int id, float v);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int id) const;
    bool HasParameter(std::string_view name) const { return HasParameter(StringToHash(name)); }
    bool HasParameter(int id) const { return Lookup(id) != nullptr; }
    bool HasParameterOfType(int id, AnimatorControllerParameterType type) const;
    int parameterCount() const { return controller_ ? static_cast<int>(controller_->parameters.size()) : 0; }

    // Starts a state by short-name or full-path hash at a normalised time. Layer -1 is the first layer that has it.
    // An unknown state is reported and changes nothing.
    void Play(int stateHash, int layer = -1, float normalizedTime = 0.0f);
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f) {
        Play(StringToHash(stateName), layer, normalizedTime);
    }
    bool HasState(int layer, int stateHash) const;
    int layerCount() const { return controller_ ? static_cast<int>(controller_->layers.size()) : 0; }
    std::string GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view layerName) const;
    // A default info outside [0, layerCount).
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // Current state of a layer has run to its end (never for looping states).
    bool HasCurrentStateEnded(int layer) const;

    // Advances every layer by dt seconds (times speed) and applies the result.
    void Update(float deltaTime);
    // Ticks every enabled animator on an active object by the frame's time.
    static void UpdateAll();

protected:
    using Component::Update;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Param {
        AnimatorControllerParameterType type;
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct LayerRun {
        int state = -1;
        float time = 0;       // seconds in the state
        float evaluated = -1; // normalised time already applied (events up to it have fired)
        // The state has nothing to play (no tracks, no events) and no transition out of it that waits on time, and
        // none of its transitions held when last tried: until a parameter or the state changes, an update only
        // advances its time.
        bool settled = false;
    };
    // A parameter changed: transitions are worth trying again.
    void Unsettle() {
        for (LayerRun& run : layers_)
            run.settled = false;
    }
    bool Settles(int layer) const;

    Param* FindParam(int id, const char* what);
    const AnimatorState* StateOf(int layer) const;
    float NormalizedOf(int layer) const;
    void EnterState(int layer, int state, float normalizedTime);
    void EvaluateLayer(int layer);
    bool TryTransitions(int layer);
    // A transition's destination state index and its conditions' parameter hashes, worked out with the controller.
    struct TransitionKeys {
        int to = -1;
        std::vector<int> params;
    };
    struct LayerTransitionKeys {
        std::vector<TransitionKeys> any;
        std::vector<std::vector<TransitionKeys>> byState;
    };
    TransitionKeys KeysOf(int layer, const AnimatorStateTransition& t) const;
    bool ConditionsHold(const AnimatorStateTransition& t, const TransitionKeys& keys, float normalized) const;
    void ConsumeTriggers(const AnimatorStateTransition& t, const TransitionKeys& keys);
    void ApplyTracks(const AnimatorState& s, float normalized);
    void FireEvents(const AnimatorState& s, float from, float to);
    void ApplyVisibility(bool visible);
    void ResetLayers();
    int FindStateIndex(int layer, int hash) const;

    std::shared_ptr<const AnimatorController> controller_;
    // By name hash, in the controller's order: a controller has a few, and every frame's transitions look them up.
    std::vector<std::pair<int, Param>> params_;
    Param* Lookup(int id) {
        for (auto& entry : params_)
            if (entry.first == id) return &entry.second;
        return nullptr;
    }
    const Param* Lookup(int id) const { return const_cast<Animator*>(this)->Lookup(id); }
    std::vector<LayerRun> layers_;
    // Per layer, per state: hashes of the short name and of "<layer>.<state>", made once per controller.
    std::vector<std::vector<std::pair<int, int>>> stateHashes_;
    std::vector<LayerTransitionKeys> transitionKeys_;
};

} // namespace platform::render

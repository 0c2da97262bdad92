// A small particle emitter: bursts and a steady rate over a duration, particles with a lifetime, start colour,
// size and speed, pulled by gravity, drawn as small circles. Particles live in world space. The render systems step
// every playing system once a frame; a system whose stop action is Destroy destroys its object when it is done.
//
// Stop(StopEmitting) lets the live particles finish; Stop(StopEmittingAndClear) removes them at once. With
// children, Play/Stop/Clear also act on the particle systems of the child objects.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Material.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::render {

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
enum class ParticleSystemStopAction { None, Disable, Destroy, Callback };

struct ParticleBurst {
    float time = 0; // seconds into the cycle
    int count = 10; // clamped to [0, 100000]
    int cycles = 1; // how many times it fires per cycle, `interval` apart; 0 repeats for the whole duration
    float interval = 0.01f;
};

struct Particle {
    Vector3 position, velocity;
    Color color;
    float size = 0.1f;
    float age = 0, lifetime = 1;
};

class ParticleSystem : public Component {
public:
    ParticleSystem() { ListWhileEnabled(EnabledComponents<ParticleSystem>::List()); }

    // Main settings.
    float duration = 1.0f;
    bool looping = false;
    bool playOnAwake = true;
    float startLifetime = 1.0f;
    float startSpeed = 5.0f;
    float startSize = 0.2f;
    Color startColor = Color::White();
    float gravityModifier = 0.0f; // times 9.81 down
    float simulationSpeed = 1.0f;
    bool useUnscaledTime = false;
    int maxParticles = 1000;
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
    // Emission.
    float rateOverTime = 0.0f;
    std::vector<ParticleBurst> bursts;
    // Spread: particles leave within this cone (degrees) around the object's up axis; 180 is every direction.
    float spreadAngle = 25.0f;
    bool fadeOut = true;
    std::uint32_t randomSeed = 0; // 0: a fresh seed per system
    int sortingOrder = 0;
    std::shared_ptr<Material> sharedMaterial;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Emits `count` particles now (also when not playing).
    void Emit(int count);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    // Playing or with live particles (children included when asked).
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }

    // Advances by `seconds` of simulation (before simulationSpeed).
    void Simulate(float seconds);
    // Steps every active system by the frame's time; the render systems call it.
    static void StepAll();
    // Restarts the sequence of fresh seeds, so that a run gives the same particles every time.
    static void ResetSeeds();

protected:
    void Awake() override;
    void OnDisable() override;

private:
    template <typename Fn> void ForEach(bool withChildren, Fn fn);
    void EmitBursts(float from, float to);
    void EmitOne();
    float Random01();
    void Finish();

    std::vector<Particle> particles_;
    float time_ = 0, rateCarry_ = 0;
    int cycle_ = 0;
    std::uint32_t rng_ = 0;
    bool playing_ = false, emitting_ = false;
    bool finished_ = true; // not playing and nothing left since the last Play (the stop action has run)
};

} // namespace platform::render

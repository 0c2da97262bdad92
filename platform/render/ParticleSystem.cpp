/*
 * Emits, moves and retires particles for each emitter. Play starts the clock and fires the bursts
 * due at time zero; StepAll then calls Simulate, which emits what falls due, moves and ages the
 * particles, and runs Finish once emission has ended and the last particle is gone. The finished_
 * flag ties these together: Play clears it, Finish sets it, and StepAll passes over systems that
 * have it set. Fresh random seeds come from one counter shared by all systems.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>

namespace platform::render {

namespace {
constexpr std::uint32_t kFirstSeed = 0x9E3779B9u;
std::uint32_t g_seedCounter = kFirstSeed;
constexpr int kMaxBurst = 100000;
} // namespace

template <typename Fn> void ParticleSystem::ForEach(bool withChildren, Fn fn) {
    if (!withChildren || !gameObject()) {
        fn(*this);
        return;
    }
    for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
        fn(*ps);
}

void ParticleSystem::Awake() {
    // Children are left out because each child system follows its own playOnAwake.
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    Clear(false);
    playing_ = emitting_ = false;
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& ps) {
        if (!ps.playing_ || !ps.emitting_) {
            // A system that was stopped starts again from time zero, but particles still alive
            // from the earlier run are kept.
            if (!ps.playing_) ps.time_ = 0, ps.cycle_ = 0, ps.rateCarry_ = 0;
            ps.playing_ = ps.emitting_ = true;
            ps.finished_ = false;
            // Burst windows exclude their start, so a start of -1 is what lets a burst at time 0
            // fire here; the first Simulate begins at 0 and does not fire it again.
            if (ps.time_ == 0) ps.EmitBursts(-1.0f, 0.0f);
        }
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForEach(withChildren, [behavior](ParticleSystem& ps) {
        ps.emitting_ = false;
        ps.playing_ = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps.particles_.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (playing_ || !particles_.empty()) return true;
    if (!withChildren || !gameObject()) return false;
    for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
        if (ps != this && ps->IsAlive(false)) return true;
    return false;
}

float ParticleSystem::Random01() {
    // Seeding waits for the first draw, so a randomSeed set after construction still counts, while
    // one set after that draw has no effect. Zero marks "not seeded" and is also a state the
    // xorshift below could never leave, hence the fallback to 1.
    if (rng_ == 0) {
        rng_ = randomSeed != 0 ? randomSeed : (g_seedCounter += 0x6D2B79F5u);
        if (rng_ == 0) rng_ = 1;
    }
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // Keeping the top 24 bits makes the value exact in a float and below 1: the largest is
    // 16777215 / 16777216.
    return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

void ParticleSystem::EmitOne() {
    // A full system returns before drawing random numbers, so the cap also affects the sequence
    // later particles get.
    if (static_cast<int>(particles_.size()) >= std::max(0, maxParticles)) return;
    float spread = std::clamp(spreadAngle, 0.0f, 180.0f) * Mathf::Deg2Rad;
    float angle = (Random01() * 2.0f - 1.0f) * spread;
    Transform* t = transform();
    Vector3 up = t->up(), right = t->right();
    // Directions fan out in the plane of the object's up and right axes, up to spread on either
    // side of up.
    Vector3 dir = up * std::cos(angle) + right * std::sin(angle);
    Particle p;
    p.position = t->position();
    p.velocity = dir * startSpeed * (0.7f + 0.3f * Random01());
    p.color = startColor;
    p.size = std::max(0.0f, startSize);
    p.lifetime = std::max(1e-3f, startLifetime);
    particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
    count = std::clamp(count, 0, kMaxBurst);
    for (int i = 0; i < count; ++i)
        EmitOne();
}

// Fires the bursts whose time lies in (from, to], so adjoining windows neither miss nor repeat
// one. With time 0.5, interval 0.25 and 3 cycles the firings are at 0.5, 0.75 and 1.0, and the
// window (0.5, 0.75] fires only the second.
void ParticleSystem::EmitBursts(float from, float to) {
    for (const ParticleBurst& b : bursts) {
        int cycles = b.cycles <= 0 ? kMaxBurst : b.cycles;
        float interval = std::max(b.interval, 1e-3f);
        for (int i = 0; i < cycles; ++i) {
            float at = b.time + interval * static_cast<float>(i);
            if (at > to || at > duration) break;
            if (at > from) Emit(b.count);
        }
    }
}

void ParticleSystem::Simulate(float seconds) {
    float dt = seconds * std::max(0.0f, simulationSpeed);
    // Written this way round so that a NaN step is refused along with zero and negative ones.
    if (!(dt > 0)) return;
    if (emitting_) {
        float from = time_, to = time_ + dt;
        EmitBursts(from, std::min(to, duration));
        // The fraction of a particle left over is carried to the next step: at rate 10 and steps
        // of 0.25 the first gives 2.5, emitting 2 and keeping 0.5, and the second reaches 3.0 and
        // emits 3.
        rateCarry_ += std::max(0.0f, rateOverTime) * (std::min(to, duration) - from);
        int n = static_cast<int>(std::min(rateCarry_, static_cast<float>(kMaxBurst)));
        rateCarry_ -= static_cast<float>(n);
        Emit(n);
        time_ = to;
        if (time_ >= duration) {
            if (looping && duration > 0) {
                // With duration 1, a step from 0.75 to 1.25 wraps to 0.25, and the call below
                // fires the new cycle's bursts up to there, including those at 0.
                time_ = std::fmod(time_, duration);
                ++cycle_;
                EmitBursts(-1.0f, time_);
            } else {
                emitting_ = false;
                playing_ = false;
            }
        }
    }
    Vector3 gravity{0, -9.81f * gravityModifier, 0};
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    particles_.erase(
        std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
        particles_.end());
    if (!playing_ && particles_.empty() && !finished_) Finish();
}

void ParticleSystem::Finish() {
    // Set before the stop action, so the action runs at most once per Play.
    finished_ = true;
    if (stopAction == ParticleSystemStopAction::Destroy) Object::Destroy(gameObject());
    if (stopAction == ParticleSystemStopAction::Disable) gameObject()->SetActive(false);
}

void ParticleSystem::ResetSeeds() {
    // Systems that have already drawn a number keep their own state, so this has to run before
    // they first emit to affect them.
    g_seedCounter = kFirstSeed;
}

void ParticleSystem::StepAll() {
    static std::vector<Handle<ParticleSystem>> running;
    EnabledComponents<ParticleSystem>::Snapshot(running);
    // Finish can destroy or deactivate objects during the loop, so it walks a snapshot of handles
    // and resolves each one just before use.
    for (const Handle<ParticleSystem>& h : running) {
        ParticleSystem* ps = h.Get();
        if (!ps || !ps->enabled() || ps->finished_) continue;
        ps->Simulate(ps->useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    }
}

} // namespace platform::render

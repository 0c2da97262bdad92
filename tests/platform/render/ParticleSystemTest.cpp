// Particle systems: how many particles bursts and rates give, lifetimes, stopping, children and auto-destroy.
#include "platform/render/ParticleSystem.h"

#include "RenderFixture.h"

using namespace platform;
using namespace platform::render;

namespace {
// Runs particle systems through set amounts of time and checks how many particles remain and
// whether the system still plays, emits or lives. Make hands out a stopped, empty system, a test
// then sets its fields, and Play starts it. Time passes either through Simulate, which steps a
// system directly, or through the harness, which advances the running scene and so also lets a
// finished object be destroyed.
class ParticleSystemTest : public rendertest::RenderFixture {
protected:
    // Clearing drops what was emitted on awake with default settings, which would otherwise add to
    // the counts. The fixed seed keeps runs repeatable.
    ParticleSystem* Make(const char* name = "FX", Transform* parent = nullptr) {
        auto* ps = SceneObject::Create(name, parent)->AddComponent<ParticleSystem>();
        ps->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear); // it played on awake
        ps->randomSeed = 7;
        return ps;
    }
};
} // namespace

TEST_F(ParticleSystemTest, BurstsAndRatesEmitTheExpectedCounts) {
    struct Case {
        const char* what;
        std::vector<ParticleBurst> bursts;
        float rate;
        int maxParticles;
        float after;
        int expected;
    };
    // A burst reads as time, count, cycles, interval: {0, 3, 3, 0.1} emits 3 at 0, 0.1 and 0.2 s,
    // 9 in all. The rate case gives 20 * 0.5 = 10.
    const Case cases[] = {
        {"burst at start", {{0, 12, 1, 0.01f}}, 0, 1000, 0.0f, 12},
        {"two bursts, second not reached", {{0, 5, 1, 0.01f}, {0.5f, 7, 1, 0.01f}}, 0, 1000, 0.25f, 5},
        {"two bursts", {{0, 5, 1, 0.01f}, {0.5f, 7, 1, 0.01f}}, 0, 1000, 0.6f, 12},
        {"repeating burst", {{0, 3, 3, 0.1f}}, 0, 1000, 0.5f, 9},
        {"rate over time", {}, 20, 1000, 0.5f, 10},
        {"capped", {{0, 50, 1, 0.01f}}, 0, 20, 0.0f, 20},
        {"negative count", {{0, -5, 1, 0.01f}}, 0, 1000, 0.0f, 0},
    };
    for (const Case& c : cases) {
        ParticleSystem* ps = Make();
        ps->bursts = c.bursts;
        ps->rateOverTime = c.rate;
        ps->maxParticles = c.maxParticles;
        ps->duration = 1.0f;
        // Longer than the longest case, 0.6 s, so no particle expires before the count.
        ps->startLifetime = 5.0f;
        ps->Play();
        // The small slack stops rounding in t from adding a step: 0.25 s takes five. With after at
        // 0 the loop never runs, so a burst at time 0 must come from Play itself.
        for (float t = 0; t + 1e-4f < c.after; t += 0.05f)
            ps->Simulate(0.05f);
        EXPECT_EQ(ps->particleCount(), c.expected) << c.what;
        Object::DestroyImmediate(ps->gameObject());
    }
}

TEST_F(ParticleSystemTest, ParticlesExpireAndANonLoopingSystemStopsAfterItsDuration) {
    ParticleSystem* ps = Make();
    ps->bursts = {{0, 4, 1, 0.01f}};
    ps->duration = 0.5f;
    ps->startLifetime = 1.0f;
    ps->gravityModifier = 1.0f;
    ps->Play();
    Vector3 start = ps->particles()[0].position;
    // 0.6 s is past the duration of 0.5 but short of the lifetime of 1.0, so the system has
    // stopped while its particles live on.
    harness.AdvanceSeconds(0.6);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive());
    EXPECT_LT(ps->particles()[0].velocity.y, ps->startSpeed); // gravity pulls
    EXPECT_NE(ps->particles()[0].position, start);
    // The total is now 1.1 s, beyond the lifetime of the particles born at 0.
    harness.AdvanceSeconds(0.5);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, SimulationSpeedAndLoopingRepeatTheCycle) {
    ParticleSystem* ps = Make();
    ps->bursts = {{0, 2, 1, 0.01f}};
    ps->duration = 1.0f;
    ps->looping = true;
    ps->startLifetime = 10.0f;
    ps->simulationSpeed = 2.0f;
    ps->Play();
    for (int i = 0; i < 11; ++i)
        ps->Simulate(0.1f); // 2.2 s of simulation: bursts at 0, 1 and 2
    // Three cycles of 2 particles each; the lifetime of 10 s keeps them all in the count.
    EXPECT_EQ(ps->particleCount(), 6);
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, StopEmittingKeepsParticlesStopAndClearRemovesThemWithChildren) {
    ParticleSystem* parent = Make("Parent");
    ParticleSystem* child = Make("Child", parent->transform());
    for (ParticleSystem* ps : {parent, child}) {
        ps->bursts = {{0, 3, 1, 0.01f}};
        ps->rateOverTime = 100;
        ps->startLifetime = 5;
    }
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    parent->Stop(true, ParticleSystemStopBehavior::StopEmitting);
    child->Simulate(0.5f);
    EXPECT_FALSE(child->isEmitting());
    // Had emission gone on, the rate of 100 would have added about 50 in that half second.
    EXPECT_EQ(child->particleCount(), 3);
    EXPECT_TRUE(parent->IsAlive());

    parent->Play();
    // False limits the stop to the parent, so the child that Play restarted keeps playing.
    parent->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(parent->particleCount(), 0);
    EXPECT_TRUE(child->isPlaying());
    // Without an argument, Clear reaches the children too.
    parent->Clear();
    EXPECT_EQ(child->particleCount(), 0);
}

TEST_F(ParticleSystemTest, AutoDestroyRemovesTheObjectOnceEverythingIsDone) {
    ParticleSystem* ps = Make("Burst");
    ps->bursts = {{0, 5, 1, 0.01f}};
    ps->duration = 0.2f;
    ps->startLifetime = 0.5f;
    ps->stopAction = ParticleSystemStopAction::Destroy;
    ps->Play();
    // The handle can still be asked after the object is gone, when ps would dangle.
    Handle<SceneObject> handle = ps->gameObject()->GetHandle();
    // Emission ended at 0.2 s, but the particles last until 0.5, so the object has to remain.
    harness.AdvanceSeconds(0.4);
    EXPECT_TRUE(handle.Alive());
    harness.AdvanceSeconds(0.5);
    EXPECT_FALSE(handle.Alive());
}

// Fixture for foundation code that needs the engine: a headless harness with 0.1 s frames and clean statics.
#pragma once

#include "FoundationFixture.h"
#include "platform/render/AnimatorController.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/testing/EngineHarness.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"

namespace fixture {

inline platform::render::AnimatorState MakeState(std::string name, float length = 1.0f, bool loop = false) {
    platform::render::AnimatorState state;
    state.name = std::move(name);
    state.length = length;
    state.loop = loop;
    return state;
}

// Time scale, scheduler and tweens outlive a single test, so they are reset here. The harness is a
// member and is destroyed after TearDown, so it still exists while the resets run.
class EngineTest : public FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        // Runs after the base reset; TearDown does the reverse and drops engine work before the
        // services go.
        platform::TaskScheduler::Reset();
        platform::Time::SetTimeScale(1.0f);
    }
    void TearDown() override {
        platform::TaskScheduler::Reset();
        platform::TweenManager::Reset();
        platform::Time::SetTimeScale(1.0f);
        FoundationTest::TearDown();
    }
    // Step(5) advances 0.5 s of unscaled time.
    void Step(int frames = 1) { harness.StepFrames(frames); }

    platform::EngineHarness harness{0.1f};
};

} // namespace fixture

/*
 * Drives an Engine by hand for tests: the stepping and loading calls boot the engine first, so a
 * test needs no setup, and then run whole frames. Application is reset on construction and
 * destruction, so state does not carry over between harnesses.
 */
#include "platform/testing/EngineHarness.h"

#include "platform/core/Application.h"
#include "platform/core/SceneManager.h"

#include <cmath>

namespace platform {

EngineHarness::EngineHarness(float fixedDeltaTime)
    : engine_(EngineOptions{fixedDeltaTime, 8, true}), delta_(fixedDeltaTime) {
    Application::Reset();
    Application::SetHeadless(true);
}

EngineHarness::~EngineHarness() {
    SceneManager::Reset();
    Application::Reset();
}

void EngineHarness::StepFrames(int frames) {
    engine_.Boot();
    for (int i = 0; i < frames; ++i)
        engine_.Step(delta_);
}

void EngineHarness::StepFrame(double seconds) {
    engine_.Boot();
    engine_.Step(seconds);
}

void EngineHarness::AdvanceSeconds(double seconds) {
    // The small tolerance absorbs float error in the step: 0.1 s at 0.02f divides to about
    // 5.0000001 and still gives 5 frames.
    double frames = std::ceil(seconds / delta_ - 1e-6);
    int n = frames < 1 ? 1 : (frames > 1e7 ? 10000000 : static_cast<int>(frames));
    StepFrames(n);
}

bool EngineHarness::LoadScene(std::string_view name) {
    engine_.Boot();
    if (!SceneManager::LoadSceneAsync(name)) return false;
    engine_.Step(delta_);
    return true;
}

} // namespace platform

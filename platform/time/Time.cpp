#include "platform/time/Time.h"

#include <cmath>

namespace platform {

void Time::BeginFrame(double unscaledSeconds) {
    if (!(unscaledSeconds > 0) || !std::isfinite(unscaledSeconds)) unscaledSeconds = 0;
    // A stall (debugger, window drag) must not turn into a burst of physics steps.
    if (unscaledSeconds > 0.25) unscaledSeconds = 0.25;
    s.unscaledDeltaTime = static_cast<float>(unscaledSeconds);
    s.deltaTime = static_cast<float>(unscaledSeconds * s.timeScale);
    s.unscaledTime += unscaledSeconds;
    s.time += s.deltaTime;
    s.accumulator += s.deltaTime;
    ++s.frameCount;
}

int Time::TakeFixedSteps(int maxSteps) {
    int steps = 0;
    // A small tolerance keeps a frame of exactly one step from being lost to rounding.
    while (s.accumulator + 1e-9 >= s.fixedDeltaTime && steps < maxSteps) {
        s.accumulator -= s.fixedDeltaTime;
        ++steps;
    }
    if (steps == maxSteps && s.accumulator > s.fixedDeltaTime) s.accumulator = 0;
    if (s.accumulator < 0) s.accumulator = 0;
    return steps;
}

void Time::BeginFixedStep() {
    s.inFixedStep = true;
    s.fixedTime += s.fixedDeltaTime;
}

} // namespace platform

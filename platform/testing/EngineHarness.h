// A headless engine for tests: fixed-step frames, time advanced by seconds, scene loads that finish at once, and the
// log captured. Destroying the harness destroys every object and resets the process-wide statics.
#pragma once

#include "platform/core/Engine.h"
#include "platform/log/LogCapture.h"

#include <string_view>

namespace platform {

class EngineHarness {
public:
    explicit EngineHarness(float fixedDeltaTime = 1.0f / 60.0f);
    ~EngineHarness();

    Engine& engine() { return engine_; }
    LogCapture& log() { return log_; }
    float frameDelta() const { return delta_; }

    // Boots if needed (empty "Main" scene), then runs `frames` frames of `frameDelta()` seconds each.
    void StepFrames(int frames = 1);
    // One frame of the given length.
    void StepFrame(double seconds);
    // Frames of `frameDelta()` until `seconds` of unscaled time have passed (at least one frame).
    void AdvanceSeconds(double seconds);
    // Loads a registered scene and steps one frame so that the load has taken effect; false if unknown.
    bool LoadScene(std::string_view name);

private:
    LogCapture log_;
    Engine engine_;
    float delta_;
};

} // namespace platform

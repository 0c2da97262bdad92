// The process-wide frame clock. The engine loop advances it once per frame (BeginFrame) and around each physics
// step; game code reads it. Tests drive it through the engine's test harness or directly with BeginFrame.
#pragma once

#include <cstdint>

namespace platform {

namespace detail {
struct TimeState {
    float deltaTime = 0, unscaledDeltaTime = 0, fixedDeltaTime = 1.0f / 60.0f, timeScale = 1;
    double time = 0, unscaledTime = 0, fixedTime = 0, levelLoadTime = 0, accumulator = 0;
    std::int64_t frameCount = 0;
    int targetFrameRate = 60;
    bool inFixedStep = false;
};
} // namespace detail

class Time {
public:
    // Scaled seconds of the current frame (0 while the time scale is 0).
    static float deltaTime() { return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime; }
    static float unscaledDeltaTime() { return s.unscaledDeltaTime; }
    static float fixedDeltaTime() { return s.fixedDeltaTime; }
    static void SetFixedDeltaTime(float seconds) { s.fixedDeltaTime = seconds > 0 ? seconds : s.fixedDeltaTime; }
    static float timeScale() { return s.timeScale; }
    // Negative scales are refused (kept as they were).
    static void SetTimeScale(float scale) {
        if (scale >= 0) s.timeScale = scale;
    }
    // Scaled seconds since start, unscaled seconds since start, and scaled seconds since the last scene load.
    static double time() { return s.time; }
    static double unscaledTime() { return s.unscaledTime; }
    static double timeSinceLevelLoad() { return s.time - s.levelLoadTime; }
    static double realtimeSinceStartup() { return s.unscaledTime; }
    static double fixedTime() { return s.fixedTime; }
    static std::int64_t frameCount() { return s.frameCount; }
    static bool inFixedTimeStep() { return s.inFixedStep; }
    static int targetFrameRate() { return s.targetFrameRate; }
    static void SetTargetFrameRate(int fps) { s.targetFrameRate = fps; }

    // Engine side: start a frame that took `unscaledSeconds` of real time (negative or NaN counts as 0).
    static void BeginFrame(double unscaledSeconds);
    // Engine side: how many fixed steps this frame owes, from the accumulator (at most `maxSteps`).
    static int TakeFixedSteps(int maxSteps = 8);
    static void BeginFixedStep();
    static void EndFixedStep() { s.inFixedStep = false; }
    static void MarkLevelLoaded() { s.levelLoadTime = s.time; }
    static void Reset() { s = State{}; }

private:
    using State = detail::TimeState;
    static inline State s{};
};

} // namespace platform

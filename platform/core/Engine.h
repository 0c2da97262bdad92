// Owns the frame loop over the process-wide scene world. Step() runs one frame:
//   per physics step: BeforeFixed systems, FixedUpdate, Fixed systems, AfterFixed systems;
//   Start (components not started yet); Update; Update and AfterUpdate systems; LateUpdate; LateUpdate and
//   AfterLate systems; EndOfFrame systems; deferred destruction and scene loads; Render systems.
// Start also runs before the physics steps so that a new component starts before its first FixedUpdate.
// Only one engine exists at a time; destroying it destroys every object (hooks run), forgets the loaded scenes and
// resets the clock. Registries filled at start-up (scene builders, templates, static set-up hooks) are kept.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class Phase { BeforeFixed, Fixed, AfterFixed, Update, AfterUpdate, LateUpdate, AfterLate, EndOfFrame, Render };

struct EngineOptions {
    // Physics step in seconds.
    float fixedDeltaTime = 1.0f / 60.0f;
    // Upper bound of physics steps in one frame.
    int maxFixedStepsPerFrame = 8;
    bool headless = true;
};

class Engine {
public:
    using SystemId = std::uint64_t;

    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine or null.
    static Engine* Instance();

    // Runs the static set-up hooks and loads the first scene (by name; empty: an empty "Main" scene).
    void Boot(const std::string& firstScene = "");
    bool booted() const { return booted_; }

    // One frame that took `realSeconds` of wall time (headless: the fixed step).
    void Step(double realSeconds);

    // Systems run in their phase by increasing order, then in registration order. Removing one during a frame
    // takes effect at once.
    SystemId AddSystem(Phase phase, int order, std::function<void()> system);
    bool RemoveSystem(SystemId id);

    const EngineOptions& options() const { return options_; }

private:
    struct System {
        SystemId id;
        Phase phase;
        int order;
        std::function<void()> fn;
        bool removed = false;
    };
    void RunSystems(Phase phase);
    void RunStart();
    void RunFixed();
    void EndFrame();

    EngineOptions options_;
    std::vector<std::shared_ptr<System>> systems_;
    SystemId nextSystem_ = 0;
    // Changes whenever a system is added or removed.
    std::uint64_t systemsVersion_ = 0;
    bool booted_ = false;
};

} // namespace platform

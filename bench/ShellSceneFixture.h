// The executable's shell scenes for the benchmarks, in process: a temporary data folder with the storage writer
// running, the shipped items and remote configuration, an in-memory publisher SDK with the store's shipped
// catalogue, the live-operations client started over the shipped shop, the rewarded-video tracker, the core streak,
// the real text measurer and the interface laid out at 540 x 960. The boot, gameplay and main-menu scenes are registered; nothing is loaded yet.
#pragma once

#include "platform/render/detail/DrawList.h"
#include "platform/testing/EngineHarness.h"

#include <memory>
#include <string>

namespace liveevents {
class LiveOpsOrchestrator;
}

namespace bench {

class ShellScene {
public:
    ShellScene(int width = 540, int height = 960);
    ~ShellScene();
    ShellScene(const ShellScene&) = delete;
    ShellScene& operator=(const ShellScene&) = delete;

    platform::EngineHarness& harness() { return *harness_; }
    // Frames as the game runs them: the SDK's queued work first, then the engine's frame.
    void Step(int frames = 1);
    // The frame a player sees: the scene and the interface over it.
    void Draw(platform::DrawList& frame);
    // Loads the main menu and steps until its opening flow has freed the input; false if it did not load.
    bool LoadMainMenu();
    bool ready() const { return ready_; }
    // The session's live events built from the events' table over the shipped records, for a player at `level`,
    // started and ticked once at the clock's time; false when they did not start.
    bool StartLiveEvents(int level);
    liveevents::LiveOpsOrchestrator* events();
    // A level won, as the game screen reports it to the live events.
    void WinLevel();

private:
    struct State;
    std::unique_ptr<State> state_;
    std::unique_ptr<platform::EngineHarness> harness_;
    bool ready_ = false;
};

} // namespace bench

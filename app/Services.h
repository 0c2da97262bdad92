// The process-wide services the executable starts before the engine boots and stops after it: the data folder, the
// settings store, the publisher SDK stand-in, and the engine systems that drive them each frame.
#pragma once

#include "Options.h"

#include <functional>
#include <string>

namespace platform {
class Engine;
}

namespace app {

// Why the data folder cannot hold the saves (created when missing), or nothing when it can.
std::string DataFolderProblem(const std::string& folder);
void StartServices(const Options& options);
// Per-frame work of the services (the SDK's main-thread queue).
void InstallServiceSystems(platform::Engine& engine);
// The ordered session start, once the engine has booted; `started` runs on the frame loop once every start-up
// service is ready (the inventory, the remote configuration).
void StartSession(std::function<void()> started = {});
// The game itself: the boot scene runs the session start and chooses the first scene.
void BootGame();
// Saves what is unsaved and waits for every pending write; called once at quit.
void StopServices();

} // namespace app

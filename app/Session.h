// The game's composition root: the project container with the installers that exist, the SDK as the foundation
// sees it, and the ordered session start of every start-up service bound there.
#pragma once

#include <functional>
#include <string>

namespace app {

// Registers the SDK's exception reporting for the foundation's logging; first of all, before anything can log.
void RegisterReportingBridge();
// Builds and starts the project container, then starts the session (asynchronously, on the frame loop); `started`
// runs once it has.
void StartGameSession(std::function<void()> started = {});
// Builds and starts the project container, then loads the boot scene, whose handler runs the session start, the
// first-launch check and loads the first real scene.
void BootGameSession();
// The link the process was opened with, handed to the deep-link service when the container starts.
void SetLaunchDeeplink(std::string url);
// Disposes the container (its disposables run newest first).
void StopGameSession();

} // namespace app

// The executable's frame loop. Each frame: input (SDL events, or scripted steps headless), the interface's text and
// pointers, the engine step, then the frame drawn: the world, the interface over it, and in the window the
// debugger over everything. --screenshot draws the last frame with the software renderer.
#pragma once

#include "app/Options.h"
#include "platform/core/Engine.h"
#include "platform/input/ScriptedInput.h"

namespace app {

// The window, showing its frames on its own surface (through the SDL renderer with --dev-tools), paced to the
// target frame rate; the debugger overlay opens with F1 or the backquote key when --dev-tools granted debug access.
int RunWindow(platform::Engine& engine, const Options& options);
// The fixed-step clock with the recording renderer; `script` feeds the frames' input. --dump prints the last
// frame's draw commands.
int RunHeadless(platform::Engine& engine, const Options& options, platform::input::ScriptedInput& script);

} // namespace app

// The interface toolkit's demo in the executable (--demo ui): the demo screen, its Play and Shop buttons wired to
// the SDK stand-in (a rewarded video, a purchase), and a debugger page that drives the screen and the SDK panels.
#pragma once

namespace app {

// Builds the screen in the active scene and registers the debugger page.
void BuildDemoUi();

} // namespace app

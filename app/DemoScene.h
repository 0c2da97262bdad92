// The demo scene shown until the game's own scenes exist: a 7x7 board of boxes, each holding a bobbing ball.
#pragma once

namespace app {

// Registers the "Demo" scene and its "Demo/Box" template.
void RegisterDemoScene();

} // namespace app

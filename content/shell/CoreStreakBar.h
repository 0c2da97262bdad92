// The core streak's bar as the screens lay it out: a plate with its steps and the fire behind it.
#pragma once

#include "platform/core/SceneObject.h"
#include "platform/math/Vector2.h"

#include <functional>

namespace shell {
class CoreStreakModule;
class CoreStreakService;
} // namespace shell

namespace content {

// The session's core streak service as the project's container binds it; none while no project container is set
// (or it binds none).
::shell::CoreStreakService* ProjectCoreStreak();

// A bar `y` above the centre of `parent`, its steps at `steps` from its own centre, with the bar component that `add`
// puts on it, given `service` (none: a locked streak). Left inactive: the caller switches it on once its fields are set.
platform::SceneObject* BuildCoreStreakBar(platform::SceneObject* parent, float y, float width, float height,
                                          platform::Vector2 steps,
                                          const std::function<::shell::CoreStreakModule*(platform::SceneObject&)>& add,
                                          ::shell::CoreStreakService* service);

} // namespace content
